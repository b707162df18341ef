#include "text/DefaultTexts.h"

#include <algorithm>
#include <array>

namespace orvex {

namespace {

using namespace TextId;

constexpr std::array kDefaultTexts = {
    DefaultTextEntry{MarkerName, u"Orvex - %s"},
    DefaultTextEntry{ConnectionNameInvalid,
                     u"\"%s\" is not a valid connection name.\r\n\r\nA connection name is a plain file name: it may "
                     u"not be empty or dots only, hold \\ / : * ? \" < > |, control characters or characters that the system's "
                     u"code page cannot write, or be a name Windows keeps for devices, such as CON or NUL."},
    DefaultTextEntry{TitleIdle, u"Orvex - %s"},
    DefaultTextEntry{TitleConnecting, u"Orvex - %s is Connecting"},
    DefaultTextEntry{TitleReconnecting, u"Orvex - %s is Reconnecting"},
    DefaultTextEntry{TitleConnected, u"Orvex - %s is Connected"},
    DefaultTextEntry{TitleDisconnecting, u"Orvex - %s is Disconnecting"},
    DefaultTextEntry{TitleDisconnected, u"Orvex - %s is Disconnected"},
    DefaultTextEntry{ExitEventName, u"Orvex.%s.Exit"},
    DefaultTextEntry{OpenVpnCommandLine, u"\"%s\\openorvex.exe\" --service \"%s\" 0 --config \"%s.ovpn\""},
    DefaultTextEntry{ConfigPath, u"%s\\%s.ovpn"},
    DefaultTextEntry{CredentialsPath, u"%s\\%s.pass"},
    DefaultTextEntry{TemplatePath, u"%s\\OrvexGUI.tpl%s"},
    DefaultTextEntry{ProtocolLabel, u"Protocol:"},
    DefaultTextEntry{ProtocolChoices, u"Customized=Customized,Auto=Auto,UDP=UDP,TCP=TCP"},
    DefaultTextEntry{AddressLabel, u"IP address:"},
    DefaultTextEntry{AddressPattern, u"^(\\w[\\w\\.\\-]*)(?:\\:(\\d+)|)$"},
    DefaultTextEntry{AddressInvalid, u"You must enter valid IP Address!"},
    DefaultTextEntry{UserNameLabel, u"Username:"},
    DefaultTextEntry{UserNamePattern, u"^\\w[\\w\\.\\-]*(?:\\@\\w[\\w\\.\\-]*|)$"},
    DefaultTextEntry{UserNameInvalid, u"You must enter valid User Name!"},
    DefaultTextEntry{PasswordLabel, u"Password:"},
    DefaultTextEntry{PasswordPattern, u"^[\\w\\.\\-\\@]+$"},
    DefaultTextEntry{PasswordInvalid, u"You must enter valid User Password!"},
    DefaultTextEntry{ConfigHeader, u"#Orvex %s %s %d\r\n\r\n# client related\r\nauth-user-pass %s.pass\r\n"},
    DefaultTextEntry{MarkerPattern, u"^\\#Orvex[ \\t]+(\\w+)[ \\t]+(\\w[\\w\\.\\-]*)[ \\t]+(\\d+)[ \\t\\r\\n]"},
    DefaultTextEntry{UdpBlock, u"<connection>\r\nremote %s %d udp\r\n</connection>\r\n"},
    DefaultTextEntry{TcpBlock, u"<connection>\r\nremote %s %d tcp\r\nconnect-retry 12\r\n</connection>\r\n"},
    DefaultTextEntry{CredentialsContent, u"%s\r\n%s\r\n"},
    DefaultTextEntry{CredentialsPattern, u"^([^\r\n]+)\r\n?([^\r\n]+)"},
    DefaultTextEntry{CreateTitle, u"Orvex - Create new connection"},
    DefaultTextEntry{CreateIntro,
                     u"This wizard will create new Orvex connection.\r\n\r\nPlease enter valid IP address, User Name "
                     u"and Password to create. Once created, you may click shortcut on the desktop to connect."},
    DefaultTextEntry{CreateDesktopShortcut, u"Add a shortcut to this connection to my desktop."},
    DefaultTextEntry{CreateButton, u"Create"},
    DefaultTextEntry{CreateQuit, u"Quit"},
    DefaultTextEntry{CreateFailedCaption, u"Orvex - Fail to create new connection"},
    DefaultTextEntry{StartMenuShortcutPath, u"\\Orvex\\Connect to %s.lnk"},
    DefaultTextEntry{StartMenuShortcutFailed, u"Fail to create shortcut in start menu!"},
    DefaultTextEntry{DesktopShortcutPath, u"\\Orvex %s.lnk"},
    DefaultTextEntry{DesktopShortcutFailed, u"Fail to create shortcut on desktop!"},
    DefaultTextEntry{ShortcutDescription, u"Connect to Orvex %s"},
    DefaultTextEntry{RemoveTitle, u"Orvex - Remove connection"},
    DefaultTextEntry{RemoveIntro,
                     u"This wizard will remove Orvex connection.\r\n\r\nPlease select a connection to remove. Once "
                     u"selected, click \"Remove\" button to remove."},
    DefaultTextEntry{RemoveButton, u"Remove"},
    DefaultTextEntry{RemoveQuit, u"Quit"},
    DefaultTextEntry{RemoveCaption, u"Orvex - Remove %s"},
    DefaultTextEntry{RemoveQuestion, u"Do you want to remove connection %s?"},
    DefaultTextEntry{RemoveDesktopShortcutFailed, u"Fail to remove shortcut on desktop!"},
    DefaultTextEntry{RemoveStartMenuShortcutFailed, u"Fail to remove shortcut in start menu!"},
    DefaultTextEntry{RemoveConfigFailed, u"Fail to remove config file!"},
    DefaultTextEntry{ConnectButton, u"Connect"},
    DefaultTextEntry{DisconnectButton, u"Disconnect"},
    DefaultTextEntry{SubmitLogButton, u"Submit Log"},
    DefaultTextEntry{CloseButton, u"Close"},
    DefaultTextEntry{ConnectFailedCaption, u"Orvex - %s - Fail to connect"},
    DefaultTextEntry{LogLabel, u"Connection logs:"},
    // Names the connection, protocol, server and user; never the password.
    DefaultTextEntry{LogConnectClicked, u"CLICK connect button with name=%s proto=%s ip=%s user=%s\r\n"},
    DefaultTextEntry{LogRunCommand, u"Run command %s\r\n"},
    DefaultTextEntry{LogRunFailed, u"Fail to run [err=%d] %s\r\n"},
    DefaultTextEntry{LogDisconnectClicked, u"CLICK disconnect button\r\n"},
    DefaultTextEntry{LogDisconnected, u"Disconnected\r\n"},
    // A site names its own log server with a "320=" entry in default.lang.
    // The built-in host lies in the reserved .invalid domain, which never
    // resolves, so an unconfigured installation cannot send a user's log to
    // anybody else's server.
    DefaultTextEntry{LogServerHost, u"logs.orvex.invalid"},
    DefaultTextEntry{LogSubmitPath, u"/submitlog.php?name=%s&ip=%s"},
    DefaultTextEntry{LogSubmittedCaption, u"Submit log"},
    DefaultTextEntry{LogSubmitted, u"Connection log submited."},
    DefaultTextEntry{LogSubmitFailedCaption, u"Fail to submit log"},
    DefaultTextEntry{CompressFailed, u"Fail to compress logs!"},
    DefaultTextEntry{ServerConnectFailed, u"Fail to connect to server!"},
    DefaultTextEntry{OpenRequestFailed, u"Fail to open request!"},
    DefaultTextEntry{AddHeadersFailed, u"Fail to add request headers!"},
    DefaultTextEntry{SendRequestFailed, u"Fail to send request!"},
    DefaultTextEntry{CheckResultFailed, u"Fail to check request result!"},
    DefaultTextEntry{ServerProcessingFailed, u"Fail on server processing!"},
};

constexpr bool IdsAscending() {
  for (std::size_t i = 1; i < kDefaultTexts.size(); ++i)
    if (kDefaultTexts[i - 1].id >= kDefaultTexts[i].id) return false;
  return true;
}
static_assert(IdsAscending(), "the string table must stay sorted by id, each id once");

}  // namespace

std::optional<std::u16string_view> DefaultText(StringId id) {
  const auto found = std::lower_bound(kDefaultTexts.begin(), kDefaultTexts.end(), id,
                                      [](const DefaultTextEntry& entry, StringId key) { return entry.id < key; });
  if (found == kDefaultTexts.end() || found->id != id) return std::nullopt;
  return found->text;
}

std::span<const DefaultTextEntry> DefaultTexts() { return kDefaultTexts; }

}  // namespace orvex
