// The connection window's Connect and the stop of its child, and what the
// runner's reader thread sends it: the child's output lines and the end of
// them.
#include <memory>
#include <optional>
#include <string_view>

#include "connection/COrvexGUIDlg.h"
#include "platform/CodePage.h"
#include "platform/SystemErrorText.h"
#include "platform/base/ScopeExit.h"
#include "platform/ui/MessageBoxes.h"
#include "text/Texts.h"

namespace orvex {

namespace ui = platform::ui;

// Hands a runner's output over to the window's thread and waits there
// until the window has handled it.
class COrvexGUIDlg::Output final : public RunnerSink {
 public:
  explicit Output(COrvexGUIDlg& dialog) : dialog_(dialog), window_(dialog.Self()) {}

  // A window that is gone takes nothing more: what it is handed is dropped.
  void OnLines(std::span<const std::string_view> lines) override {
    [[maybe_unused]] const bool handled = window_.SendCall([&] { dialog_.OnRunnerLines(lines); });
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

void COrvexGUIDlg::OnConnectButton() { Apply(ConnectionEvent::ButtonClicked); }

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
  // Made before the button is disabled: when the exit event cannot be
  // made, the framework reports it and the user can try again.
  std::shared_ptr<OpenVpnRunner> runner =
      OpenVpnRunner::Create(NewRunnerSink(), FormatText(TextId::ExitEventName, connectionName_));
  // The event's name is text 210's unless another program had taken that.
  const std::u16string commandLine =
      FormatText(TextId::OpenVpnCommandLine, folder, runner->ExitEventName(), connectionName_);
  AppendLog(FormatText(TextId::LogRunCommand, commandLine));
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
      const platform::ChildPlacement placement = runner->ChildPlacement();
      // The runner, and with the move the state, are taken before anything
      // that can fail: whatever the window then fails to show, its button
      // disconnects.
      runner_ = std::move(runner);
      Apply(ConnectionEvent::ChildStarted);
      LogPlacement(placement);
      return;
    }
    error = started.error;
  }
  AppendLog(FormatText(TextId::LogRunFailed, static_cast<std::int32_t>(error), platform::SystemErrorText(error)));
}

// A child that does not run in the job of the program's children is told;
// one outside every job of the program's also outlives a program ended by
// force. It is stopped through its exit event all the same.
void COrvexGUIDlg::LogPlacement(const platform::ChildPlacement& placement) {
  if (placement.hold == platform::ChildHold::EndsWithProgram) return;
  const StringId line = placement.hold == platform::ChildHold::BrokeAwayFromProgramsJob ? TextId::LogRunBrokeAway
                                                                                        : TextId::LogRunOutsideJob;
  AppendLog(
      FormatText(line, static_cast<std::int32_t>(placement.refusal), platform::SystemErrorText(placement.refusal)));
}

void COrvexGUIDlg::StopChild() {
  if (runner_) {
    // The button stays disabled until the child has ended.
    runner_->SetExitEvent();
  } else {
    Apply(ConnectionEvent::NoChildToStop);
  }
}

namespace {

// The log is text: a line ends at a NUL byte the child may print, which
// would otherwise end the control's text, and every later line with it.
std::string_view UpToNul(std::string_view line) { return line.substr(0, line.find('\0')); }

}  // namespace

void COrvexGUIDlg::OnRunnerLines(std::span<const std::string_view> lines) {
  if (closing_) return;
  // The lines of one read join the log box together, with its next batch,
  // converted at once; the states they bring are shown now, line after
  // line, as if each had come alone.
  readText_.clear();
  for (const std::string_view line : lines) readText_.append(UpToNul(line)).append("\r\n");
  readWideText_.clear();
  platform::AppendNarrowToWide(readText_, readWideText_);
  log_.AppendLater(readWideText_);
  for (const std::string_view line : lines)
    if (const std::optional<ConnectionEvent> event = OutputEvent(UpToNul(line))) Apply(*event);
}

void COrvexGUIDlg::OnRunnerEnded() {
  if (closing_) return;
  // The reader thread still holds the runner and releases it after this.
  runner_.reset();
  Apply(ConnectionEvent::ChildEnded);
}

}  // namespace orvex
