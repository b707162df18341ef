#pragma once
// The program's string ids. Each names one text of the string table
// (DefaultTexts.cpp), which a "<id>=" entry of default.lang can replace.
#include <cstdint>

namespace orvex {

using StringId = std::uint16_t;

namespace TextId {

// Names of system objects.
inline constexpr StringId MarkerName = 190;
// The message for a command line that names no usable connection; takes the
// name.
inline constexpr StringId ConnectionNameInvalid = 191;
inline constexpr StringId ExitEventName = 210;

// Connection window titles, one per state; each takes the connection name.
inline constexpr StringId TitleIdle = 201;
inline constexpr StringId TitleConnecting = 202;
inline constexpr StringId TitleReconnecting = 203;
inline constexpr StringId TitleConnected = 204;
inline constexpr StringId TitleDisconnecting = 205;
inline constexpr StringId TitleDisconnected = 206;

// Command line and paths.
inline constexpr StringId OpenVpnCommandLine = 211;
inline constexpr StringId ConfigPath = 212;
inline constexpr StringId CredentialsPath = 213;
inline constexpr StringId TemplatePath = 214;

// Input fields: label, pattern (narrow) and refusal message of each.
inline constexpr StringId ProtocolLabel = 220;
inline constexpr StringId ProtocolChoices = 221;
inline constexpr StringId AddressLabel = 222;
inline constexpr StringId AddressPattern = 223;
inline constexpr StringId AddressInvalid = 224;
inline constexpr StringId UserNameLabel = 225;
inline constexpr StringId UserNamePattern = 226;
inline constexpr StringId UserNameInvalid = 227;
inline constexpr StringId PasswordLabel = 228;
inline constexpr StringId PasswordPattern = 229;
inline constexpr StringId PasswordInvalid = 230;

// Profile file contents (narrow).
inline constexpr StringId ConfigHeader = 240;
inline constexpr StringId MarkerPattern = 241;
inline constexpr StringId UdpBlock = 242;
inline constexpr StringId TcpBlock = 243;
inline constexpr StringId CredentialsContent = 244;
inline constexpr StringId CredentialsPattern = 245;

// Create wizard.
inline constexpr StringId CreateTitle = 260;
inline constexpr StringId CreateIntro = 261;
inline constexpr StringId CreateDesktopShortcut = 262;
inline constexpr StringId CreateButton = 263;
inline constexpr StringId CreateQuit = 264;
inline constexpr StringId CreateFailedCaption = 265;

// Shortcuts.
inline constexpr StringId StartMenuShortcutPath = 270;
inline constexpr StringId StartMenuShortcutFailed = 271;
inline constexpr StringId DesktopShortcutPath = 272;
inline constexpr StringId DesktopShortcutFailed = 273;
inline constexpr StringId ShortcutDescription = 274;

// Remove wizard.
inline constexpr StringId RemoveTitle = 280;
inline constexpr StringId RemoveIntro = 281;
inline constexpr StringId RemoveButton = 282;
inline constexpr StringId RemoveQuit = 283;
inline constexpr StringId RemoveCaption = 284;
inline constexpr StringId RemoveQuestion = 285;
inline constexpr StringId RemoveDesktopShortcutFailed = 286;
inline constexpr StringId RemoveStartMenuShortcutFailed = 287;
inline constexpr StringId RemoveConfigFailed = 288;

// Connection window.
inline constexpr StringId ConnectButton = 300;
inline constexpr StringId DisconnectButton = 301;
inline constexpr StringId SubmitLogButton = 302;
inline constexpr StringId CloseButton = 303;
inline constexpr StringId ConnectFailedCaption = 304;
inline constexpr StringId LogLabel = 310;

// Connection log lines.
inline constexpr StringId LogConnectClicked = 311;
inline constexpr StringId LogRunCommand = 312;
inline constexpr StringId LogRunFailed = 313;
inline constexpr StringId LogDisconnectClicked = 314;
inline constexpr StringId LogDisconnected = 315;
// The child runs, but not in the job that ends it with the program: broken
// away from the job the program runs in, or outside every job of ours. Each
// takes the system's code and text for the refusal of the children's job.
inline constexpr StringId LogRunBrokeAway = 316;
inline constexpr StringId LogRunOutsideJob = 317;

// Log submission.
inline constexpr StringId LogServerHost = 320;
inline constexpr StringId LogSubmitPath = 321;
inline constexpr StringId LogSubmittedCaption = 322;
inline constexpr StringId LogSubmitted = 323;
inline constexpr StringId LogSubmitFailedCaption = 324;
inline constexpr StringId CompressFailed = 330;
inline constexpr StringId ServerConnectFailed = 331;
inline constexpr StringId OpenRequestFailed = 332;
inline constexpr StringId AddHeadersFailed = 333;
inline constexpr StringId SendRequestFailed = 334;
inline constexpr StringId CheckResultFailed = 335;
inline constexpr StringId ServerProcessingFailed = 336;

}  // namespace TextId

}  // namespace orvex
