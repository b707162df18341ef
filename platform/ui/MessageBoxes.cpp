#include "platform/ui/MessageBoxes.h"

#include "platform/ui/WindowSystem.h"

namespace platform::ui {

void ShowError(WindowHandle owner, std::u16string_view text, std::u16string_view caption) {
  CurrentWindowSystem().ShowMessageBox(owner, text, caption, MessageBoxStyle::Ok | MessageBoxStyle::IconError);
}

void ShowInformation(WindowHandle owner, std::u16string_view text, std::u16string_view caption) {
  CurrentWindowSystem().ShowMessageBox(owner, text, caption, MessageBoxStyle::Ok | MessageBoxStyle::IconInformation);
}

// The icon bits form one value under IconMask, not separate flags: 0x30 here contains the 0x10 of
// IconError.
void ShowWarning(WindowHandle owner, std::u16string_view text, std::u16string_view caption) {
  CurrentWindowSystem().ShowMessageBox(owner, text, caption, MessageBoxStyle::Ok | MessageBoxStyle::IconWarning);
}

bool AskYesNo(WindowHandle owner, std::u16string_view text, std::u16string_view caption) {
  return CurrentWindowSystem().ShowMessageBox(owner, text, caption,
                                              MessageBoxStyle::YesNo | MessageBoxStyle::IconWarning) == CommandId::Yes;
}

}  // namespace platform::ui
