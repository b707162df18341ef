#pragma once
// The connection window: one named connection's server address, user name,
// password and protocol (read from its profile files and editable), a
// Connect/Disconnect button, a Submit Log button, a Close button and the
// connection log. Connect checks the input, writes the profile files and
// starts the OpenVPN child through an OpenVpnRunner; the child's output
// lines fill the log and move the connection's state, which the title, the
// window icons and the notification-area icon show. Once connected the
// window hides to the notification area; Disconnect stops the child through
// its exit event.
//
// The reader thread of the runner reaches the window only through the two
// messages it sends (WM_RUNNER_LINE, WM_RUNNER_ENDED), each handled here on
// the window's thread while the reader waits. Submit Log runs its upload on
// a thread of its own (BackgroundUpload), which only posts WM_LOG_UPLOADED
// when it has ended: nothing the upload does holds up the reader.
#include <memory>
#include <string>
#include <string_view>

#include "app/InstanceMarker.h"
#include "connection/BackgroundUpload.h"
#include "connection/LogBox.h"
#include "connection/OpenVpnRunner.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditControl.h"
#include "profiles/ConnectionProfile.h"
#include "text/DialogFontScaler.h"
#include "text/StringIds.h"

class COrvexGUIDlg : public platform::ui::Dialog {
 public:
  // The window of connection `connectionName`, whose files and OpenVPN
  // executable lie in the program's folder. `marker`, when given, learns
  // the window's handle as soon as the window exists.
  COrvexGUIDlg(std::u16string connectionName, InstanceMarker* marker);
  // The same with the files and the executable in `programFolder`.
  COrvexGUIDlg(std::u16string connectionName, InstanceMarker* marker, std::u16string programFolder);
  ~COrvexGUIDlg() override;

 protected:
  void DoDataExchange(platform::ui::DataExchange& exchange) override;
  bool OnInitDialog() override;
  void OnDestroy() override;

 private:
  using WParam = platform::ui::WParam;
  using LParam = platform::ui::LParam;
  using MessageResult = platform::ui::MessageResult;

  void OnConnectButton();
  void OnSubmitLog();
  void OnClose();
  MessageResult OnRunnerLine(WParam line, LParam);
  MessageResult OnRunnerEnded(WParam, LParam);
  MessageResult OnTrayNotify(WParam, LParam event);
  MessageResult OnShowRunning(WParam, LParam lParam);
  MessageResult OnNotificationAreaCreated(WParam, LParam);
  MessageResult OnTimer(WParam id, LParam);
  MessageResult OnLogUploaded(WParam, LParam);

  void Connect();
  void Disconnect();
  // Shows `state` (the id of its title text) in the title, the window
  // icons and the notification-area icon, which `action` adds, modifies or
  // removes.
  void SetState(StringId state, bool balloon, platform::ui::NotifyIconAction action);
  const platform::ui::IconImages& IconOf(StringId state) const;
  // The log holds exactly `text` afterwards.
  void ResetLog(std::u16string_view text);
  void AppendLog(std::u16string_view text);
  // The whole text of the log, every line handled so far included.
  std::u16string LogText();

  static const platform::ui::HandlerTable<COrvexGUIDlg> kHandlers;

  const std::u16string connectionName_;
  const std::u16string connectText_;
  const std::u16string disconnectText_;
  StringId state_ = TextId::TitleIdle;
  // The runner of the running child; shared with its reader thread, which
  // releases it when it lets go last.
  std::shared_ptr<OpenVpnRunner> runner_;
  // Set while the window is being destroyed: what the reader still sends
  // then is answered and dropped.
  bool closing_ = false;
  ConnectionProfile profile_;
  const platform::ui::IconImages idleIcon_;
  const platform::ui::IconImages busyIcon_;
  const platform::ui::IconImages connectedIcon_;
  DialogFontScaler fontScaler_;
  InstanceMarker* const marker_;

  platform::ui::ComboBox protocolBox_;
  std::u16string serverText_;
  std::u16string userText_;
  std::u16string passwordText_;
  platform::ui::Window connectButton_;
  platform::ui::Window submitLogButton_;
  platform::ui::EditControl logBox_;
  // The child's output lines reach logBox_ in batches through it.
  LogBox log_{*this, logBox_};
  // The Submit Log that runs, if one does; Submit Log is disabled meanwhile.
  std::unique_ptr<BackgroundUpload> upload_;
};
