// The connection window's Connect and Disconnect, and what the runner's
// reader thread sends it: the child's output lines and the end of them.
#include <memory>
#include <string_view>

#include "connection/COrvexGUIDlg.h"
#include "platform/CodePage.h"
#include "platform/base/ScopeExit.h"
#include "platform/SystemErrorText.h"
#include "platform/ui/MessageBoxes.h"
#include "text/Texts.h"

namespace orvex {

using namespace platform::ui;

namespace {

constexpr std::string_view kConnectedPhrase = "Initialization Sequence Completed";
constexpr std::string_view kRestartingPhrase = "process restarting";

}  // namespace

// Hands a runner's output over to the window's thread and waits there
// until the window has handled it.
class COrvexGUIDlg::Output final : public RunnerSink {
 public:
  explicit Output(COrvexGUIDlg& dialog) : dialog_(dialog), window_(dialog.Self()) {}

  // A window that is gone takes nothing more: what it is handed is dropped.
  void OnLine(std::string_view line) override {
    [[maybe_unused]] const bool handled = window_.SendCall([&] { dialog_.OnRunnerLine(line); });
  }

  void OnEnded() override {
    [[maybe_unused]] const bool handled = window_.SendCall([this] { dialog_.OnRunnerEnded(); });
  }

 private:
  // Reached only from a call that the window's thread runs while the
  // window exists, and so while the dialog object does.
  COrvexGUIDlg& dialog_;
  const platform::ui::Window window_;
};

std::shared_ptr<RunnerSink> COrvexGUIDlg::NewRunnerSink() { return std::make_shared<Output>(*this); }

void COrvexGUIDlg::OnConnectButton() {
  if (!StateInfo(state_).childRuns) {
    Connect();
  } else if (state_ != ConnectionState::Disconnecting) {
    Disconnect();
  }
  // Disconnecting: the button waits for the child to end.
}

void COrvexGUIDlg::Connect() {
  // A value over the fields' limit has been warned about; the values taken
  // so far are used.
  UpdateData(true);
  // A box filled for a Customized connection holds that one choice; any
  // other box leaves out the first choice of the profile's list.
  const int protocolIndex = protocolBox_.Count() == 1 ? 0 : protocolBox_.Selected() + 1;
  const std::u16string protocol = profile_.ProtocolAt(protocolIndex);
  serverText_ = ConnectionProfile::TrimText(serverText_);
  userText_ = ConnectionProfile::TrimText(userText_);
  passwordText_ = ConnectionProfile::TrimText(passwordText_);
  UpdateData(false);

  if (const StringId refused = profile_.Validate(serverText_, userText_, passwordText_); refused != 0) {
    ShowError(Handle(), LoadText(refused), FormatText(TextId::ConnectFailedCaption, connectionName_));
    return;
  }
  // Nothing runs with files other than the ones the user just asked for.
  if (const ProfileWriteResult written = profile_.WriteFiles(connectionName_, protocol); !written.Succeeded()) {
    ShowError(Handle(), ProfileWriteFailureText(written), FormatText(TextId::ConnectFailedCaption, connectionName_));
    return;
  }
  // The password is never written to the log.
  ResetLog(FormatText(TextId::LogConnectClicked, connectionName_, protocol, serverText_, userText_));
  submitLogButton_.Enable(true);

  const std::u16string folder = profile_.Folder();
  const std::u16string exitEvent = FormatText(TextId::ExitEventName, connectionName_);
  const std::u16string commandLine = FormatText(TextId::OpenVpnCommandLine, folder, exitEvent, connectionName_);
  AppendLog(FormatText(TextId::LogRunCommand, commandLine));
  // Made before the button is disabled: when the exit event cannot be
  // made, the framework reports it and the user can try again.
  std::shared_ptr<OpenVpnRunner> runner = OpenVpnRunner::Create(NewRunnerSink(), exitEvent);
  connectButton_.Enable(false);
  platform::SystemErrorCode error = 0;
  {
    // However the start ends, also with a platform exception that the
    // framework reports, the button comes back; the window holds the
    // runner only once its child runs, so that Close still ends an idle
    // window.
    const ScopeExit enableAgain([this] { connectButton_.Enable(true); });
    const RunnerStartResult started = runner->Start(commandLine, folder);
    if (started.Succeeded()) {
      // The runner and the state are taken before anything that can fail:
      // whatever the window then fails to show, its button disconnects.
      runner_ = std::move(runner);
      state_ = ConnectionState::Connecting;
      connectButton_.SetText(disconnectText_);
      connectButton_.Enable(true);
      SetState(ConnectionState::Connecting, NotifyIconAction::Modify);
      return;
    }
    error = started.error;
  }
  AppendLog(FormatText(TextId::LogRunFailed, static_cast<std::int32_t>(error), platform::SystemErrorText(error)));
}

void COrvexGUIDlg::Disconnect() {
  connectButton_.Enable(false);
  AppendLog(LoadText(TextId::LogDisconnectClicked));
  SetState(ConnectionState::Disconnecting, NotifyIconAction::Modify);
  if (runner_) {
    // The button stays disabled until the child has ended.
    runner_->SetExitEvent();
  } else {
    connectButton_.Enable(true);
  }
}

void COrvexGUIDlg::OnRunnerLine(std::string_view line) {
  if (closing_) return;
  // The log is text: a line ends at a NUL byte the child may print, which
  // would otherwise end the control's text, and every later line with it.
  line = line.substr(0, line.find('\0'));
  // The line joins the log box with the next batch; the state it brings
  // is shown now.
  log_.AppendLater(platform::NarrowToWide(line) + u"\r\n");
  // The phrases are looked for in the child's own bytes.
  if (line.find(kConnectedPhrase) != line.npos) {
    SetState(ConnectionState::Connected, NotifyIconAction::Modify);
    Self().Hide();
  } else if (line.find(kRestartingPhrase) != line.npos) {
    SetState(ConnectionState::Reconnecting, NotifyIconAction::Modify);
  }
}

void COrvexGUIDlg::OnRunnerEnded() {
  if (closing_) return;
  // The reader thread still holds the runner and releases it after this.
  runner_.reset();
  AppendLog(LoadText(TextId::LogDisconnected));
  connectButton_.SetText(connectText_);
  connectButton_.Enable(true);
  SetState(ConnectionState::Disconnected, NotifyIconAction::Modify);
  Self().ShowInFront();
}

}  // namespace orvex
