// gui_instance_probe: OrvexGUI for the instance-control tests. It runs the
// program's application object with the whole command line after its name,
// on the window system the program has on this build, and reports on its
// standard output what its window does, one line each:
//   window <handle>      the connection window is up and has published
//                        itself in the instance marker
//   dialog <template> <handle>
//                        a dialog of that template is up
//   foreground <handle>  a window was brought to the front
//   box <text>           a message box (answered with OK, never shown)
//   ended                the application object is done
// Its window closes when the event named by ProbeCloseEventName is set.
// With ORVEX_PROBE_CREATE set to "server user password", the probe fills
// the create wizard with these three words and presses Create.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/COrvexGUIApp.h"
#include "platform/ArgumentText.h"
#include "platform/CodePage.h"
#include "platform/Environment.h"
#include "platform/NamedEvent.h"
#include "platform/StandardOutput.h"
#include "platform/ui/MessageBoxes.h"
#include "resources/resource.h"
#include "tests/app/ProbeProtocol.h"
#include "tests/app/ProbeWindowSystem.h"
#include "tests/support/ObservedWindowSystem.h"

namespace {

namespace ui = platform::ui;

void Report(const std::string& line) { platform::WriteStandardOutput(line + "\n"); }

std::string Number(ui::WindowHandle window) { return std::to_string(static_cast<std::uintptr_t>(window)); }

void FillCreateWizard(ObservedWindowSystem& windows, ui::WindowHandle dialog, const std::u16string& words) {
  // The texts are set on the dialog's thread, as typed input would be.
  windows.SendCall(dialog, [&] {
    std::size_t at = 0;
    for (const int edit : {IDC_SERVER, IDC_USER, IDC_PASSWORD}) {
      const std::size_t end = std::min(words.find(u' ', at), words.size());
      windows.SetText(windows.DialogItem(dialog, edit), words.substr(at, end - at));
      at = std::min(end + 1, words.size());
    }
  });
  windows.SendCommand(dialog, ui::CommandId::Ok, ui::CommandEvent::Clicked);
}

class Reporter final : public WindowSystemObserver {
 public:
  // The window system that reports here, through which the probe acts.
  void ActThrough(ObservedWindowSystem& windows) { windows_ = &windows; }

  void NotifyIconCalled(ui::NotifyIconAction action, const ui::NotifyIconRecord& record) override {
    if (action != ui::NotifyIconAction::Add) return;
    {
      std::lock_guard lock(mutex_);
      window_ = record.owner;
    }
    Report("window " + Number(record.owner));
  }
  void BroughtToForeground(ui::WindowHandle window, bool) override { Report("foreground " + Number(window)); }
  void DialogInitialised(int templateId, ui::WindowHandle dialog) override {
    {
      std::lock_guard lock(mutex_);
      window_ = dialog;
    }
    Report("dialog " + std::to_string(templateId) + " " + Number(dialog));
    const auto create = platform::ReadEnvironmentVariable(u"ORVEX_PROBE_CREATE");
    // Typed from another thread, as a user's input arrives once the
    // dialog's loop runs.
    if (templateId == IDD_CREATE_DIALOG && create) {
      std::thread(FillCreateWizard, std::ref(*windows_), dialog, *create).detach();
    }
  }
  std::optional<int> MessageBoxShown(ui::WindowHandle, std::u16string_view text, std::u16string_view,
                                     std::uint32_t) override {
    Report("box " + platform::WideToNarrow(text));
    return ui::CommandId::Ok;
  }

  // The Close button, pressed from another thread.
  void CloseWindow() {
    ui::WindowHandle window;
    {
      std::lock_guard lock(mutex_);
      window = window_;
    }
    windows_->SendCommand(window, ui::CommandId::Cancel, ui::CommandEvent::Clicked);
  }

 private:
  ObservedWindowSystem* windows_ = nullptr;
  std::mutex mutex_;
  ui::WindowHandle window_ = ui::WindowHandle::None;
};

}  // namespace

int main(int argc, char** argv) {
  const std::u16string argumentText = platform::ArgumentText(argc, argv);
  Reporter reporter;
  ObservedWindowSystem windows(orvex::ProbeWindowSystem(), reporter);
  reporter.ActThrough(windows);
  const ui::UseWindowSystem use(windows);

  // Never destroyed: the thread may still wait on it when the probe ends.
  auto* close = new platform::NamedEvent(orvex::ProbeCloseEventName(argumentText));
  std::thread([close, &reporter] {
    close->Wait(platform::kWaitForever);
    reporter.CloseWindow();
  }).detach();

  orvex::COrvexGUIApp app;
  app.Run(argumentText);
  Report("ended");
  std::_Exit(0);
}
