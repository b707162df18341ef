// dialog_preview <template id> (Windows build): opens one of the program's
// dialogs through the dialog framework with its font scaler attached, as
// the program will, without the dialog's own logic. Prints "ready" once the
// dialog has been painted and closes it when its standard input ends, so a
// script can take a screenshot in between
// (tools/sessions/dialog-screenshots.sh).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "platform/ui/Dialog.h"
#include "platform/ui/NativeWindowSystem.h"
#include "platform/ui/win32/Handles.h"
#include "text/DialogFontScaler.h"

namespace {

using namespace platform::ui;

constexpr NoticeId kPaint = 1;
constexpr NoticeId kReady = 2;

class PreviewDialog : public Dialog {
 public:
  explicit PreviewDialog(int templateId) : Dialog(templateId, &kHandlers) {}
  ~PreviewDialog() override {
    if (closer_.joinable()) closer_.join();
  }

 private:
  bool OnInitDialog() override {
    Dialog::OnInitDialog();
    scaler_.Attach(CurrentWindowSystem().ProgramResources(), Handle(), TemplateId(), 96.0);
    [[maybe_unused]] const bool posted = Self().PostNotice(kPaint);
    return true;
  }

  // Runs once the dialog is on the screen: paint it completely now, then
  // report after one more turn of the message loop, which hands the
  // painted window to the display.
  void OnPaint() {
    RedrawWindow(platform::win32::ToHwnd(Handle()), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    // Waiting for nothing, without blocking, is the moment the window
    // system hands painted windows to the display.
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
    [[maybe_unused]] const bool posted = Self().PostNotice(kReady);
  }

  void OnReady() {
    std::cout << "ready" << std::endl;
    // Closing comes from another thread, as the program's reader thread
    // talks to its window.
    closer_ = std::thread([this, window = Self()] {
      std::string ignored;
      while (std::getline(std::cin, ignored)) {
      }
      // What the Cancel button does, on the dialog's thread.
      [[maybe_unused]] const bool closed = window.SendCall([this] { EndDialog(CommandId::Cancel); });
    });
  }

  static const HandlerTable<PreviewDialog> kHandlers;
  DialogFontScaler scaler_;
  std::thread closer_;
};

const HandlerTable<PreviewDialog> PreviewDialog::kHandlers = {
    OnNotice(kPaint, &PreviewDialog::OnPaint),
    OnNotice(kReady, &PreviewDialog::OnReady),
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: dialog_preview <template id>\n";
    return 2;
  }
  UseWindowSystem windows(NativeWindowSystem());
  PreviewDialog dialog(std::atoi(argv[1]));
  return dialog.DoModal() == -1 ? 1 : 0;
}
