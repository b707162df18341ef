#include "text/DefaultTexts.h"

#include <algorithm>
#include <array>

namespace orvex {

namespace {

constexpr std::array kDefaultTexts = {
    DefaultTextEntry{TextId::MarkerName, u"Orvex - %s"},
    DefaultTextEntry{
        TextId::ConnectionNameInvalid,
        u"\"%s\" is not a valid connection name.\r\n\r\nA connection name is a plain file name: it may "
        u"not be empty or dots only, hold \\ / : * ? \" < > |, control characters or characters that the system's "
        u"code page cannot write, or be a name Windows keeps for devices, such as CON or NUL."},
    DefaultTextEntry{TextId::TitleIdle, u"Orvex - %s"},
    DefaultTextEntry{TextId::TitleConnecting, u"Orvex - %s is Connecting"},
    DefaultTextEntry{TextId::TitleReconnecting, u"Orvex - %s is Reconnecting"},
    DefaultTextEntry{TextId::TitleConnected, u"Orvex - %s is Connected"},
    DefaultTextEntry{TextId::TitleDisconnecting, u"Orvex - %s is Disconnecting"},
    DefaultTextEntry{TextId::TitleDisconnected, u"Orvex - %s is Disconnected"},
    DefaultTextEntry{TextId::ExitEventName, u"Orvex.%s.Exit"},
    DefaultTextEntry{TextId::OpenVpnCommandLine, u"\"%s\\openorvex.exe\" --service \"%s\" 0 --config \"%s.ovpn\""},
    DefaultTextEntry{TextId::ConfigPath, u"%s\\%s.ovpn"},
    DefaultTextEntry{TextId::CredentialsPath, u"%s\\%s.pass"},
    DefaultTextEntry{TextId::TemplatePath, u"%s\\OrvexGUI.tpl%s"},
    DefaultTextEntry{TextId::ProtocolLabel, u"Protocol:"},
    DefaultTextEntry{TextId::ProtocolChoices, u"Customized=Customized,Auto=Auto,UDP=UDP,TCP=TCP"},
    DefaultTextEntry{TextId::AddressLabel, u"IP address:"},
    DefaultTextEntry{TextId::AddressPattern, u"^(\\w[\\w\\.\\-]*)(?:\\:(\\d+)|)$"},
    DefaultTextEntry{TextId::AddressInvalid, u"You must enter valid IP Address!"},
    DefaultTextEntry{TextId::UserNameLabel, u"Username:"},
    DefaultTextEntry{TextId::UserNamePattern, u"^\\w[\\w\\.\\-]*(?:\\@\\w[\\w\\.\\-]*|)$"},
    DefaultTextEntry{TextId::UserNameInvalid, u"You must enter valid User Name!"},
    DefaultTextEntry{TextId::PasswordLabel, u"Password:"},
    DefaultTextEntry{TextId::PasswordPattern, u"^[\\w\\.\\-\\@]+$"},
    DefaultTextEntry{TextId::PasswordInvalid, u"You must enter valid User Password!"},
    DefaultTextEntry{TextId::ConfigHeader, u"#Orvex %s %s %d\r\n\r\n# client related\r\nauth-user-pass %s.pass\r\n"},
    DefaultTextEntry{TextId::MarkerPattern, u"^\\#Orvex[ \\t]+(\\w+)[ \\t]+(\\w[\\w\\.\\-]*)[ \\t]+(\\d+)[ \\t\\r\\n]"},
    DefaultTextEntry{TextId::UdpBlock, u"<connection>\r\nremote %s %d udp\r\n</connection>\r\n"},
    DefaultTextEntry{TextId::TcpBlock, u"<connection>\r\nremote %s %d tcp\r\nconnect-retry 12\r\n</connection>\r\n"},
    DefaultTextEntry{TextId::CredentialsContent, u"%s\r\n%s\r\n"},
    DefaultTextEntry{TextId::CredentialsPattern, u"^([^\r\n]+)\r\n?([^\r\n]+)"},
    DefaultTextEntry{TextId::CreateTitle, u"Orvex - Create new connection"},
    DefaultTextEntry{TextId::CreateIntro,
                     u"This wizard will create new Orvex connection.\r\n\r\nPlease enter valid IP address, User Name "
                     u"and Password to create. Once created, you may click shortcut on the desktop to connect."},
    DefaultTextEntry{TextId::CreateDesktopShortcut, u"Add a shortcut to this connection to my desktop."},
    DefaultTextEntry{TextId::CreateButton, u"Create"},
    DefaultTextEntry{TextId::CreateQuit, u"Quit"},
    DefaultTextEntry{TextId::CreateFailedCaption, u"Orvex - Fail to create new connection"},
    DefaultTextEntry{TextId::StartMenuShortcutPath, u"\\Orvex\\Connect to %s.lnk"},
    DefaultTextEntry{TextId::StartMenuShortcutFailed, u"Fail to create shortcut in start menu!"},
    DefaultTextEntry{TextId::DesktopShortcutPath, u"\\Orvex %s.lnk"},
    DefaultTextEntry{TextId::DesktopShortcutFailed, u"Fail to create shortcut on desktop!"},
    DefaultTextEntry{TextId::ShortcutDescription, u"Connect to Orvex %s"},
    DefaultTextEntry{TextId::RemoveTitle, u"Orvex - Remove connection"},
    DefaultTextEntry{TextId::RemoveIntro,
                     u"This wizard will remove Orvex connection.\r\n\r\nPlease select a connection to remove. Once "
                     u"selected, click \"Remove\" button to remove."},
    DefaultTextEntry{TextId::RemoveButton, u"Remove"},
    DefaultTextEntry{TextId::RemoveQuit, u"Quit"},
    DefaultTextEntry{TextId::RemoveCaption, u"Orvex - Remove %s"},
    DefaultTextEntry{TextId::RemoveQuestion, u"Do you want to remove connection %s?"},
    DefaultTextEntry{TextId::RemoveDesktopShortcutFailed, u"Fail to remove shortcut on desktop!"},
    DefaultTextEntry{TextId::RemoveStartMenuShortcutFailed, u"Fail to remove shortcut in start menu!"},
    DefaultTextEntry{TextId::RemoveConfigFailed, u"Fail to remove config file!"},
    DefaultTextEntry{TextId::ConnectButton, u"Connect"},
    DefaultTextEntry{TextId::DisconnectButton, u"Disconnect"},
    DefaultTextEntry{TextId::SubmitLogButton, u"Submit Log"},
    DefaultTextEntry{TextId::CloseButton, u"Close"},
    DefaultTextEntry{TextId::ConnectFailedCaption, u"Orvex - %s - Fail to connect"},
    DefaultTextEntry{TextId::LogLabel, u"Connection logs:"},
    // Names the connection, protocol, server and user; never the password.
    DefaultTextEntry{TextId::LogConnectClicked, u"CLICK connect button with name=%s proto=%s ip=%s user=%s\r\n"},
    DefaultTextEntry{TextId::LogRunCommand, u"Run command %s\r\n"},
    DefaultTextEntry{TextId::LogRunFailed, u"Fail to run [err=%d] %s\r\n"},
    DefaultTextEntry{TextId::LogDisconnectClicked, u"CLICK disconnect button\r\n"},
    DefaultTextEntry{TextId::LogDisconnected, u"Disconnected\r\n"},
    DefaultTextEntry{TextId::LogRunBrokeAway, u"Run outside the job this program runs in [err=%d] %s\r\n"},
    DefaultTextEntry{
        TextId::LogRunOutsideJob,
        u"Run outside this program's job: it does not end if this program is ended by force [err=%d] %s\r\n"},
    // A site names its own log server with a "320=" entry in default.lang.
    // The built-in host lies in the reserved .invalid domain, which never
    // resolves, so an unconfigured installation cannot send a user's log to
    // anybody else's server.
    DefaultTextEntry{TextId::LogServerHost, u"logs.orvex.invalid"},
    DefaultTextEntry{TextId::LogSubmitPath, u"/submitlog.php?name=%s&ip=%s"},
    DefaultTextEntry{TextId::LogSubmittedCaption, u"Submit log"},
    DefaultTextEntry{TextId::LogSubmitted, u"Connection log submited."},
    DefaultTextEntry{TextId::LogSubmitFailedCaption, u"Fail to submit log"},
    DefaultTextEntry{TextId::CompressFailed, u"Fail to compress logs!"},
    DefaultTextEntry{TextId::ServerConnectFailed, u"Fail to connect to server!"},
    DefaultTextEntry{TextId::OpenRequestFailed, u"Fail to open request!"},
    DefaultTextEntry{TextId::AddHeadersFailed, u"Fail to add request headers!"},
    DefaultTextEntry{TextId::SendRequestFailed, u"Fail to send request!"},
    DefaultTextEntry{TextId::CheckResultFailed, u"Fail to check request result!"},
    DefaultTextEntry{TextId::ServerProcessingFailed, u"Fail on server processing!"},
};

// Comparing neighbours is enough, since the order carries over from pair to pair. The test is ">="
// and not ">" so that a repeated id fails as well: 203, 204, 204 is refused at the last pair.
constexpr bool IdsAscending() {
  // Starts at 1 because each step looks back at i - 1; a table with a single row passes without a
  // comparison.
  for (std::size_t i = 1; i < kDefaultTexts.size(); ++i)
    if (kDefaultTexts[i - 1].id >= kDefaultTexts[i].id) return false;
  return true;
}
// A row in the wrong place would make the binary search miss ids that are present. Stopping the
// build here keeps that from showing up as a missing text at run time.
static_assert(IdsAscending(), "the string table must stay sorted by id, each id once");

}  // namespace

// Returns nullopt for an id without a row, which callers can tell apart from a row whose text is
// empty. For 204 the search stops at the row with that id and gives "Orvex - %s is Connected"; for
// 192, which has no row, it stops at the next higher id and the comparison below turns that into
// nullopt.
std::optional<std::u16string_view> DefaultText(StringId id) {
  // The comparison takes a row and a bare id, so no dummy row has to be built for the key. It must
  // use the same order that IdsAscending checks.
  const auto found = std::lower_bound(kDefaultTexts.begin(), kDefaultTexts.end(), id,
                                      [](const DefaultTextEntry& entry, StringId key) { return entry.id < key; });
  // The end test has to come first: for an id above the last row's, found points past the table
  // and must not be dereferenced.
  if (found == kDefaultTexts.end() || found->id != id) return std::nullopt;
  // The view refers to a string literal, so it stays valid for the whole run and the caller has
  // nothing to free.
  return found->text;
}

// Gives a read-only view of the table itself, without a copy, so a caller that walks it meets the
// ids in ascending order.
std::span<const DefaultTextEntry> DefaultTexts() { return kDefaultTexts; }

}  // namespace orvex
