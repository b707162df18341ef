// The connection window's Submit Log: the whole log goes to the site's log
// server, with the user name and server address of the last Connect in the
// request path, and a message box tells how it went. The upload runs on a
// thread of its own: the child's output, the state and the user go on
// meanwhile, and Submit Log stays disabled until the upload has ended.
#include "connection/COrvexGUIDlg.h"
#include "logsubmit/LogCompression.h"
#include "logsubmit/QueryValue.h"
#include "platform/ui/MessageBoxes.h"
#include "text/Texts.h"

namespace orvex {

namespace ui = platform::ui;

void COrvexGUIDlg::OnSubmitLog() {
  if (upload_) return;
  // The log as it is at the click; lines that come later are not sent.
  std::u16string log = LogText();
  // The fields as the last Connect left them, even a refused one: each is
  // one query value whatever it holds.
  std::u16string path =
      FormatText(TextId::LogSubmitPath, PercentEncodeQueryValue(userText_), PercentEncodeQueryValue(serverText_));
  upload_ = std::make_unique<BackgroundUpload>(Self(), UploadServices{&CompressLog, platform::kDefaultHttpPort},
                                               LoadText(TextId::LogServerHost), std::move(path), std::move(log));
  submitLogButton_.Enable(false);
}

void COrvexGUIDlg::OnLogUploaded() {
  const auto outcome = upload_ ? upload_->Finished() : std::nullopt;
  if (!outcome) return;
  upload_.reset();
  submitLogButton_.Enable(true);
  if (outcome->failure) std::rethrow_exception(outcome->failure);
  if (outcome->result != 0) {
    ShowError(Handle(), LoadText(outcome->result), LoadText(TextId::LogSubmitFailedCaption));
  } else {
    ShowInformation(Handle(), LoadText(TextId::LogSubmitted), LoadText(TextId::LogSubmittedCaption));
  }
}

}  // namespace orvex
