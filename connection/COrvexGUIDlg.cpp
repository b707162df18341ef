// The connection window's life: construction, data exchange, initialisation,
// Close, destruction and the log box.
#include "connection/COrvexGUIDlg.h"

#include <utility>

#include "connection/WindowNotices.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WindowSystem.h"
#include "resources/resource.h"
#include "text/Texts.h"

namespace orvex {

namespace ui = platform::ui;

namespace {

// The longest server address, user name and password the edit controls take.
constexpr int kMaxFieldChars = 64;

// The title shows the state (ShowState), not a fixed caption.
constexpr DialogText kTexts[] = {
    {IDC_SERVER_LABEL, TextId::AddressLabel},     {IDC_USER_LABEL, TextId::UserNameLabel},
    {IDC_PASSWORD_LABEL, TextId::PasswordLabel},  {IDC_SUBMIT_LOG, TextId::SubmitLogButton},
    {ui::CommandId::Cancel, TextId::CloseButton},
};

}  // namespace

const ui::HandlerTable<COrvexGUIDlg> COrvexGUIDlg::kHandlers = {
    OnCommand(ui::CommandId::Ok, &COrvexGUIDlg::OnConnectButton),
    OnCommand(ui::CommandId::Cancel, &COrvexGUIDlg::OnClose),
    OnCommand(IDC_SUBMIT_LOG, &COrvexGUIDlg::OnSubmitLog),
    OnNotice(kShowRunningNotice, &COrvexGUIDlg::OnShowRunning),
    OnNotice(kLogUploadedNotice, &COrvexGUIDlg::OnLogUploaded),
};

COrvexGUIDlg::COrvexGUIDlg(std::u16string connectionName, WindowOpened opened)
    : COrvexGUIDlg(std::move(connectionName), std::move(opened), platform::ProgramFolder()) {}

COrvexGUIDlg::COrvexGUIDlg(std::u16string connectionName, WindowOpened opened, std::u16string programFolder)
    : ProgramDialog(IDD_ORVEXGUI_DIALOG, &kHandlers, 0, kTexts),
      connectionName_(std::move(connectionName)),
      connectText_(LoadText(TextId::ConnectButton)),
      disconnectText_(LoadText(TextId::DisconnectButton)),
      profile_(std::move(programFolder)),
      opened_(std::move(opened)) {}

// The runner, if the window ever had one, was let go of when the window
// was destroyed.
COrvexGUIDlg::~COrvexGUIDlg() = default;

void COrvexGUIDlg::DoDataExchange(ui::DataExchange& exchange) {
  exchange.Control(IDC_PROTOCOL, protocolBox_);
  exchange.Text(IDC_SERVER, serverText_, kMaxFieldChars);
  exchange.Text(IDC_USER, userText_, kMaxFieldChars);
  exchange.Text(IDC_PASSWORD, passwordText_, kMaxFieldChars);
  exchange.Control(ui::CommandId::Ok, connectButton_);
  exchange.Control(IDC_SUBMIT_LOG, submitLogButton_);
  exchange.Control(IDC_LOG, logBox_);
}

bool COrvexGUIDlg::OnInitDialog() {
  ProgramDialog::OnInitDialog();
  if (opened_) opened_(Handle());
  // An edit control stops taking text at a default size (about 30,000
  // characters) unless told otherwise; the log must hold a whole session.
  // 0 lifts the limit.
  logBox_.LimitText(0);

  Apply(ConnectionEvent::WindowOpened);

  const StoredConnection stored = profile_.ReadFiles(connectionName_);
  serverText_ = stored.serverText;
  userText_ = stored.userName;
  passwordText_ = stored.password;
  profile_.FillProtocolBox(stored.protocol, protocolBox_);
  UpdateData(false);
  return true;
}

void COrvexGUIDlg::OnClose() {
  // While a child runs the connection goes on in the notification area.
  if (runner_) {
    HideToIcon();
    return;
  }
  EndDialog(ui::CommandId::Cancel);
}

void COrvexGUIDlg::OnDestroy() {
  // An upload still running is cancelled; its outcome has nobody to see it.
  upload_.reset();
  // The log box is whole until the window's very end.
  log_.Flush();
  // The child does not outlive the program unnoticed.
  EndChild(OpenVpnRunner::kChildEndWaitMs);
  Apply(ConnectionEvent::WindowDestroyed);
}

void COrvexGUIDlg::OnSessionEnd() { Apply(ConnectionEvent::SessionEnded); }

void COrvexGUIDlg::EndChild(std::uint32_t waitMs) {
  if (!runner_) return;
  // Nothing reaches this window any more; the child is asked to end and
  // given time to. A line or end that the reader was already handing over
  // is taken (and dropped) meanwhile: the reader then drains the pipe, and
  // a child that is still printing can see its exit event and end.
  closing_ = true;
  runner_->Detach();
  runner_->SetExitEvent();
  const std::shared_ptr<OpenVpnRunner> runner = runner_;
  // A child that has not ended in time is left to the reader, which lets go
  // of it when it ends, and to the job that ends it with the program.
  static_cast<void>(
      ui::CurrentWindowSystem().WaitAnsweringSentMessages([&runner, waitMs] { return runner->WaitForChild(waitMs); }));
  runner_.reset();
}

void COrvexGUIDlg::ResetLog(std::u16string_view text) { log_.Reset(text); }

void COrvexGUIDlg::AppendLog(std::u16string_view text) { log_.Append(text); }

std::u16string COrvexGUIDlg::LogText() { return log_.Text(); }

void COrvexGUIDlg::OnTimer(ui::TimerId timer) {
  if (icon_.OnTimer(timer)) {
    AfterIconShown();
    return;
  }
  static_cast<void>(log_.OnTimer(timer));
}

}  // namespace orvex
