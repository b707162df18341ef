#pragma once
// The connection window: one named connection's server address, user name,
// password and protocol (read from its profile files and editable), a
// Connect/Disconnect button, a Submit Log button, a Close button and the
// connection log. Connect checks the input, writes the profile files and
// starts the OpenVPN child through an OpenVpnRunner; the child's output
// lines fill the log and move the connection's state, which the title, the
// window icons and the notification-area icon show (ConnectionState.h).
// Every move of the state, and what the window does on it, comes from the
// transitions table (ConnectionTransitions.h): once connected the window
// hides to the notification area; Disconnect stops the child through its
// exit event. It hides only while the notification area has its icon,
// the one way back to a hidden window (TrayIcon.h). When the user's session
// ends, the child is told to end and given a few seconds, and the window
// closes.
//
// The reader thread of the runner reaches the window only through the sink
// that NewRunnerSink makes: each line, and the end, is handed over to the
// window's thread (Window::SendCall) and handled there while the reader
// waits. Submit Log runs its upload on a thread of its own
// (BackgroundUpload), which only posts kLogUploadedNotice when it has
// ended: nothing the upload does holds up the reader.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "connection/BackgroundUpload.h"
#include "connection/ConnectionState.h"
#include "connection/ConnectionTransitions.h"
#include "connection/LogBox.h"
#include "connection/OpenVpnRunner.h"
#include "connection/TrayIcon.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/EditControl.h"
#include "profiles/ConnectionProfile.h"
#include "text/ProgramDialog.h"

namespace orvex {

class COrvexGUIDlg : public ProgramDialog {
 public:
  // Told the window's handle as soon as the window exists (the program's
  // instance marker publishes it for a second start).
  using WindowOpened = std::function<void(platform::ui::WindowHandle)>;

  // How long the child gets to end when the session ends. Windows shows
  // its "apps are preventing shut-down" screen about 5 s after it asked
  // the programs, and the user then ends them; the wait stays well inside
  // that, with room for the rest of the program's end and a slow machine.
  // OpenVPN's own clean-up (routes and name servers put back, the server
  // told) takes a fraction of it.
  static constexpr std::uint32_t kSessionEndWaitMs = 3000;

  // The window of connection `connectionName`, whose files and OpenVPN
  // executable lie in the program's folder.
  COrvexGUIDlg(std::u16string connectionName, WindowOpened opened);
  // The same with the files and the executable in `programFolder`.
  COrvexGUIDlg(std::u16string connectionName, WindowOpened opened, std::u16string programFolder);
  ~COrvexGUIDlg() override;

  // A sink that hands a runner's output to this window: each line and the
  // end are handled on the window's thread before the sink returns, and
  // dropped once the window is gone. Any thread.
  std::shared_ptr<RunnerSink> NewRunnerSink();

 protected:
  void DoDataExchange(platform::ui::DataExchange& exchange) override;
  bool OnInitDialog() override;
  void OnDestroy() override;
  void OnTimer(platform::ui::TimerId timer) override;
  void OnTrayEvent(platform::ui::TrayEvent event) override;
  void OnNotificationAreaCreated() override;
  void OnSessionEnd() override;

 private:
  class Output;

  void OnConnectButton();
  void OnSubmitLog();
  void OnClose();
  void OnShowRunning();
  void OnLogUploaded();
  // The runner's output, on the window's thread.
  void OnRunnerLines(std::span<const std::string_view> lines);
  void OnRunnerEnded();

  // Moves the state as the transitions table says for `event` in the
  // current state, and does what the move does; no move changes nothing.
  void Apply(ConnectionEvent event);
  // Checks the input, writes the profile files and starts the child.
  void Connect();
  // Logs where a started child runs when it is not bound to end with the
  // program.
  void LogPlacement(const platform::ChildPlacement& placement);
  // Asks the child to end.
  void StopChild();
  // Takes nothing more from the child, asks it to end and waits for it at
  // most `waitMs` (answering what other threads send meanwhile), then lets
  // go of it; nothing without a child.
  void EndChild(std::uint32_t waitMs);
  // Hides the window to its notification-area icon, or, while there is
  // none, once the icon is there.
  void HideToIcon();
  // Shows the window in front, and keeps it shown.
  void BringForward();
  // The notification area may have the icon now: a hide waiting for it
  // happens.
  void AfterIconShown();
  // Shows the state `move` enters in the title, the window icons and the
  // notification-area icon.
  void ShowState(const ConnectionMove& move);
  // The notification-area icon of `shown`, which `action` adds, modifies or
  // removes, with or without a balloon.
  void ShowStateIcon(const ConnectionStateInfo& shown, platform::ui::NotifyIconAction action, bool balloon);
  // The log holds exactly `text` afterwards.
  void ResetLog(std::u16string_view text);
  void AppendLog(std::u16string_view text);
  // The whole text of the log, every line handled so far included.
  std::u16string LogText();

  static const platform::ui::HandlerTable<COrvexGUIDlg> kHandlers;

  const std::u16string connectionName_;
  const std::u16string connectText_;
  const std::u16string disconnectText_;
  ConnectionState state_ = ConnectionState::Idle;
  // The runner of the running child; shared with its reader thread, which
  // releases it when it lets go last.
  std::shared_ptr<OpenVpnRunner> runner_;
  // Set while the window is being destroyed, or once the session has ended:
  // what the reader still hands over then is dropped.
  bool closing_ = false;
  // Set once a move has closed the window: no event moves it any more.
  bool closed_ = false;
  // The window is to hide as soon as its icon is there.
  bool hideWithIcon_ = false;
  ConnectionProfile profile_;
  const WindowOpened opened_;

  platform::ui::ComboBox protocolBox_;
  std::u16string serverText_;
  std::u16string userText_;
  std::u16string passwordText_;
  platform::ui::Window connectButton_;
  platform::ui::Window submitLogButton_;
  platform::ui::EditControl logBox_;
  // The child's output lines reach logBox_ in batches through it.
  LogBox log_{*this, logBox_};
  TrayIcon icon_{*this};
  // The text of the lines of one read, narrow and wide, kept between reads
  // for their room: a flood converts into the same buffers again and again.
  std::string readText_;
  std::u16string readWideText_;
  // The Submit Log that runs, if one does; Submit Log is disabled meanwhile.
  std::unique_ptr<BackgroundUpload> upload_;
};

}  // namespace orvex
