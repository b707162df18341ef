// The connection window's Submit Log: the whole log goes to the site's log
// server, with the user name and server address of the last Connect in the
// request path, and a message box tells how it went.
#include "connection/COrvexGUIDlg.h"
#include "logsubmit/LogUpload.h"
#include "logsubmit/QueryValue.h"
#include "platform/ui/MessageBoxes.h"
#include "text/Texts.h"

using namespace platform::ui;

void COrvexGUIDlg::OnSubmitLog() {
  const std::u16string log = LogText();
  // The fields as the last Connect left them, even a refused one: each is
  // one query value whatever it holds.
  const std::u16string path =
      FormatText(TextId::LogSubmitPath, PercentEncodeQueryValue(userText_), PercentEncodeQueryValue(serverText_));
  // The window waits for the upload: it takes until the server answers.
  const StringId result = UploadLog(LoadText(TextId::LogServerHost), path, log);
  if (result != 0) {
    ShowError(Handle(), LoadText(result), LoadText(TextId::LogSubmitFailedCaption));
    return;
  }
  ShowInformation(Handle(), LoadText(TextId::LogSubmitted), LoadText(TextId::LogSubmittedCaption));
}
