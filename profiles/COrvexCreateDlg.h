#pragma once
// The create-connection wizard: a protocol, a server address, a user name
// and a password, and whether a desktop shortcut is wanted. Create checks
// the input, writes the connection's files, places its start-menu shortcut
// (and the desktop one) and ends with OK; the connection is named after
// the user name. A failure is shown and the wizard stays open with the
// input in place; nothing done before it is undone. Quit writes nothing.
#include <string>

#include "platform/ui/ComboBox.h"
#include "profiles/ConnectionProfile.h"
#include "text/ProgramDialog.h"

namespace orvex {

class COrvexCreateDlg : public ProgramDialog {
 public:
  // Writes the connection's files into the running program's folder.
  COrvexCreateDlg();
  // Writes them into `programFolder`.
  explicit COrvexCreateDlg(std::u16string programFolder);

  // The name of the connection just created: the trimmed user name.
  std::u16string GetConnectionName() const { return userText_; }

 protected:
  void DoDataExchange(platform::ui::DataExchange& exchange) override;
  bool OnInitDialog() override;

 private:
  void OnCreate();
  void ShowFailure(const std::u16string& text) const;

  static const platform::ui::HandlerTable<COrvexCreateDlg> kHandlers;

  ConnectionProfile profile_;
  platform::ui::ComboBox protocolBox_;
  std::u16string serverText_;
  std::u16string userText_;
  std::u16string passwordText_;
  int addDesktopShortcut_ = 1;
};

}  // namespace orvex
