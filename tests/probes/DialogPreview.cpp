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

namespace orvex {

namespace {

namespace ui = platform::ui;

constexpr ui::NoticeId kPaint = 1;
constexpr ui::NoticeId kReady = 2;

class PreviewDialog : public ui::Dialog {
 public:
  explicit PreviewDialog(int templateId) : ui::Dialog(templateId, &kHandlers) {}
  ~PreviewDialog() override {
    if (closer_.joinable()) closer_.join();
  }

 private:
  bool OnInitDialog() override {
    ui::Dialog::OnInitDialog();
    scaler_.Attach(ui::CurrentWindowSystem().ProgramResources(), Handle(), TemplateId(), 96.0);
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
      [[maybe_unused]] const bool closed = window.SendCall([this] { EndDialog(ui::CommandId::Cancel); });
    });
  }

  static const ui::HandlerTable<PreviewDialog> kHandlers;
  DialogFontScaler scaler_;
  std::thread closer_;
};

const ui::HandlerTable<PreviewDialog> PreviewDialog::kHandlers = {
    ui::OnNotice(kPaint, &PreviewDialog::OnPaint),
    ui::OnNotice(kReady, &PreviewDialog::OnReady),
};

}  // namespace

int Main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: dialog_preview <template id>\n";
    return 2;
  }
  ui::UseWindowSystem windows(ui::NativeWindowSystem());
  PreviewDialog dialog(std::atoi(argv[1]));
  return dialog.DoModal() == -1 ? 1 : 0;
}

}  // namespace orvex

int main(int argc, char** argv) { return orvex::Main(argc, argv); }
