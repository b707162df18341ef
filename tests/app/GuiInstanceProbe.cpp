// gui_instance_probe: OrvexGUI for the instance-control tests. It runs the
// program's application object with the whole command line after its name,
// on the window system the program has on this build, and reports on its
// standard output what its window does, one line each:
//   window <handle>      the connection window is up and has published
//                        itself in the instance marker
//   foreground <handle>  a window was brought to the front
//   box <text>           a message box (answered with OK, never shown)
//   ended                the application object is done
// Its window closes when the event named by ProbeCloseEventName is set.
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "app/COrvexGUIApp.h"
#include "platform/ArgumentText.h"
#include "platform/CodePage.h"
#include "platform/NamedEvent.h"
#include "platform/StandardOutput.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/app/ProbeProtocol.h"
#include "tests/app/ProbeWindowSystem.h"
#include "tests/support/ObservedWindowSystem.h"

namespace {

using namespace platform::ui;

void Report(const std::string& line) { platform::WriteStandardOutput(line + "\n"); }

std::string Number(WindowHandle window) { return std::to_string(static_cast<std::uintptr_t>(window)); }

class Reporter final : public WindowSystemObserver {
 public:
  void NotifyIconCalled(NotifyIconAction action, const NotifyIconRecord& record) override {
    if (action != NotifyIconAction::Add) return;
    {
      std::lock_guard lock(mutex_);
      window_ = record.owner;
    }
    Report("window " + Number(record.owner));
  }
  void BroughtToForeground(WindowHandle window) override { Report("foreground " + Number(window)); }
  std::optional<int> MessageBoxShown(WindowHandle, std::u16string_view text, std::u16string_view,
                                     std::uint32_t) override {
    Report("box " + platform::WideToNarrow(text));
    return CommandId::Ok;
  }

  // The Close button, pressed from another thread.
  void CloseWindow() {
    WindowHandle window;
    {
      std::lock_guard lock(mutex_);
      window = window_;
    }
    CurrentWindowSystem().Send(window, Msg::Command, CommandWParam(CommandId::Cancel), 0);
  }

 private:
  std::mutex mutex_;
  WindowHandle window_ = WindowHandle::None;
};

}  // namespace

int main(int argc, char** argv) {
  const std::u16string argumentText = platform::ArgumentText(argc, argv);
  Reporter reporter;
  ObservedWindowSystem windows(ProbeWindowSystem(), reporter);
  const UseWindowSystem use(windows);

  // Never destroyed: the thread may still wait on it when the probe ends.
  auto* close = new platform::NamedEvent(ProbeCloseEventName(argumentText));
  std::thread([close, &reporter] {
    close->Wait(platform::kWaitForever);
    reporter.CloseWindow();
  }).detach();

  COrvexGUIApp app;
  app.Run(argumentText);
  Report("ended");
  std::_Exit(0);
}
