// The connection window's Connect and Disconnect, and what the runner's
// reader thread sends it: the child's output lines and the end of them.
#include <memory>
#include <string_view>

#include "connection/COrvexGUIDlg.h"
#include "connection/WindowRunnerSink.h"
#include "platform/CodePage.h"
#include "platform/ScopeExit.h"
#include "platform/SystemError.h"
#include "platform/ui/MessageBoxes.h"
#include "text/Texts.h"

using namespace platform::ui;

namespace {

constexpr std::string_view kConnectedPhrase = "Initialization Sequence Completed";
constexpr std::string_view kRestartingPhrase = "process restarting";

bool ChildRuns(StringId state) {
  return state == TextId::TitleConnecting || state == TextId::TitleReconnecting || state == TextId::TitleConnected;
}

}  // namespace

void COrvexGUIDlg::OnConnectButton() {
  if (state_ == TextId::TitleIdle || state_ == TextId::TitleDisconnected) {
    Connect();
  } else if (ChildRuns(state_)) {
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
  std::shared_ptr<OpenVpnRunner> runner =
      OpenVpnRunner::Create(std::make_shared<WindowRunnerSink>(Self()), exitEvent);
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
      state_ = TextId::TitleConnecting;
      connectButton_.SetText(disconnectText_);
      connectButton_.Enable(true);
      SetState(TextId::TitleConnecting, false, NotifyIconAction::Modify);
      return;
    }
    error = started.error;
  }
  AppendLog(FormatText(TextId::LogRunFailed, static_cast<std::int32_t>(error), platform::SystemErrorText(error)));
}

void COrvexGUIDlg::Disconnect() {
  connectButton_.Enable(false);
  AppendLog(LoadText(TextId::LogDisconnectClicked));
  SetState(TextId::TitleDisconnecting, false, NotifyIconAction::Modify);
  if (runner_) {
    // The button stays disabled until the child has ended.
    runner_->SetExitEvent();
  } else {
    connectButton_.Enable(true);
  }
}

MessageResult COrvexGUIDlg::OnRunnerLine(WParam line, LParam) {
  if (closing_) return 1;
  const std::string_view bytes(reinterpret_cast<const char*>(line));
  // The line joins the log box with the next batch; the state it brings
  // is shown now.
  log_.AppendLater(platform::NarrowToWide(bytes) + u"\r\n");
  // The phrases are looked for in the child's own bytes.
  if (bytes.find(kConnectedPhrase) != bytes.npos) {
    SetState(TextId::TitleConnected, true, NotifyIconAction::Modify);
    Self().Hide();
  } else if (bytes.find(kRestartingPhrase) != bytes.npos) {
    SetState(TextId::TitleReconnecting, true, NotifyIconAction::Modify);
  }
  return 1;
}

MessageResult COrvexGUIDlg::OnRunnerEnded(WParam, LParam) {
  if (closing_) return 1;
  // The reader thread still holds the runner and releases it after this.
  runner_.reset();
  AppendLog(LoadText(TextId::LogDisconnected));
  connectButton_.SetText(connectText_);
  connectButton_.Enable(true);
  SetState(TextId::TitleDisconnected, true, NotifyIconAction::Modify);
  Self().ShowInFront();
  return 1;
}
