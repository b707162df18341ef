#include "profiles/COrvexCreateDlg.h"

#include <utility>

#include "platform/ProgramFolder.h"
#include "platform/Shortcuts.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBoxes.h"
#include "profiles/ConnectionName.h"
#include "resources/resource.h"
#include "text/Texts.h"

namespace orvex {

namespace ui = platform::ui;

namespace {

// The longest server address, user name and password the edits take.
constexpr int kMaxFieldChars = 64;

constexpr DialogText kTexts[] = {
    {IDC_CREATE_INTRO, TextId::CreateIntro},     {IDC_PROTOCOL_LABEL, TextId::ProtocolLabel},
    {IDC_SERVER_LABEL, TextId::AddressLabel},    {IDC_USER_LABEL, TextId::UserNameLabel},
    {IDC_PASSWORD_LABEL, TextId::PasswordLabel}, {IDC_DESKTOP_SHORTCUT, TextId::CreateDesktopShortcut},
    {ui::CommandId::Ok, TextId::CreateButton},   {ui::CommandId::Cancel, TextId::CreateQuit},
};

}  // namespace

const ui::HandlerTable<COrvexCreateDlg> COrvexCreateDlg::kHandlers = {
    OnCommand(ui::CommandId::Ok, &COrvexCreateDlg::OnCreate),
};

COrvexCreateDlg::COrvexCreateDlg() : COrvexCreateDlg(platform::ProgramFolder()) {}

COrvexCreateDlg::COrvexCreateDlg(std::u16string programFolder)
    : ProgramDialog(IDD_CREATE_DIALOG, &kHandlers, TextId::CreateTitle, kTexts), profile_(std::move(programFolder)) {}

void COrvexCreateDlg::DoDataExchange(ui::DataExchange& exchange) {
  exchange.Control(IDC_PROTOCOL, protocolBox_);
  exchange.Text(IDC_SERVER, serverText_, kMaxFieldChars);
  exchange.Text(IDC_USER, userText_, kMaxFieldChars);
  exchange.Text(IDC_PASSWORD, passwordText_, kMaxFieldChars);
  exchange.Check(IDC_DESKTOP_SHORTCUT, addDesktopShortcut_);
}

bool COrvexCreateDlg::OnInitDialog() {
  ProgramDialog::OnInitDialog();
  profile_.FillProtocolBox(u"", protocolBox_);
  // The platform puts the focus on the first tab stop: the server edit.
  return true;
}

void COrvexCreateDlg::OnCreate() {
  // A text over the limit has been reported already.
  if (!UpdateData(true)) return;
  // With nothing selected this is the first value, as the choices define.
  const std::u16string protocol = profile_.ProtocolAt(protocolBox_.Selected() + 1);
  serverText_ = ConnectionProfile::TrimText(serverText_);
  userText_ = ConnectionProfile::TrimText(userText_);
  passwordText_ = ConnectionProfile::TrimText(passwordText_);
  UpdateData(false);

  const std::u16string name = userText_;
  if (const StringId refused = profile_.Validate(serverText_, userText_, passwordText_)) {
    ShowFailure(LoadText(refused));
    return;
  }
  // A user name the checks accept can still be a name Windows keeps for a
  // device (CON, NUL, ...): no file or shortcut may be made for it.
  if (!IsPlainConnectionName(name)) {
    ShowFailure(FormatText(TextId::ConnectionNameInvalid, name));
    return;
  }
  // No shortcut may start a connection whose files were not written.
  if (const ProfileWriteResult written = profile_.WriteFiles(name, protocol); !written.Succeeded()) {
    ShowFailure(ProfileWriteFailureText(written));
    return;
  }

  const std::u16string description = FormatText(TextId::ShortcutDescription, name);
  if (!platform::CreateShortcut(name, platform::SpecialFolder::Programs,
                                FormatText(TextId::StartMenuShortcutPath, name), description)
           .Succeeded()) {
    ShowFailure(LoadText(TextId::StartMenuShortcutFailed));
    return;
  }
  if (addDesktopShortcut_ && !platform::CreateShortcut(name, platform::SpecialFolder::Desktop,
                                                       FormatText(TextId::DesktopShortcutPath, name), description)
                                  .Succeeded()) {
    ShowFailure(LoadText(TextId::DesktopShortcutFailed));
    return;
  }
  OnOK();
}

void COrvexCreateDlg::ShowFailure(const std::u16string& text) const {
  ShowError(Handle(), text, LoadText(TextId::CreateFailedCaption));
}

}  // namespace orvex
