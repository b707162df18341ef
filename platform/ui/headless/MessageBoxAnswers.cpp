// The message boxes of the in-memory window system: recorded for the test,
// and answered with what the test queued, else with the default button.
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"

namespace platform::headless {

int HeadlessWindowSystem::ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption,
                                         std::uint32_t style) {
  std::lock_guard lock(mutex_);
  messageBoxes_.push_back({owner, std::u16string(text), std::u16string(caption), style});
  if (!messageBoxAnswers_.empty()) {
    const int answer = messageBoxAnswers_.front();
    messageBoxAnswers_.pop_front();
    return answer;
  }
  const bool yesNo = (style & ui::MessageBoxStyle::ButtonsMask) == ui::MessageBoxStyle::YesNo;
  return yesNo ? ui::CommandId::Yes : ui::CommandId::Ok;
}

void HeadlessWindowSystem::QueueMessageBoxAnswer(int commandId) {
  std::lock_guard lock(mutex_);
  messageBoxAnswers_.push_back(commandId);
}

std::vector<MessageBoxRecord> HeadlessWindowSystem::MessageBoxes() const {
  std::lock_guard lock(mutex_);
  return messageBoxes_;
}

}  // namespace platform::headless
