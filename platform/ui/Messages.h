#pragma once
// Window message numbers, command ids and notification codes that the
// framework and the program use, with the platform's own values so that a
// message means the same to the real window system and to the in-memory one.
// They live in namespaces because the platform's headers define the same
// names as macros.
#include <cstdint>

#include "platform/ui/Types.h"

namespace platform::ui {

using MessageId = std::uint32_t;

namespace Msg {
inline constexpr MessageId Destroy = 0x0002;
inline constexpr MessageId SetText = 0x000C;
inline constexpr MessageId GetText = 0x000D;
inline constexpr MessageId GetTextLength = 0x000E;
inline constexpr MessageId Close = 0x0010;
inline constexpr MessageId SetFont = 0x0030;
inline constexpr MessageId GetFont = 0x0031;
// The context-menu key (or Shift+F10), and a notification-area icon's
// menu asked for with the keyboard.
inline constexpr MessageId ContextMenu = 0x007B;
inline constexpr MessageId GetIcon = 0x007F;
inline constexpr MessageId SetIcon = 0x0080;
inline constexpr MessageId NcDestroy = 0x0082;
inline constexpr MessageId InitDialog = 0x0110;
inline constexpr MessageId Command = 0x0111;
// wParam: the timer's id (Window::SetTimer).
inline constexpr MessageId Timer = 0x0113;
// Mouse buttons; also the events of a notification-area icon.
inline constexpr MessageId MouseMove = 0x0200;
inline constexpr MessageId LeftButtonDown = 0x0201;
inline constexpr MessageId LeftButtonUp = 0x0202;
inline constexpr MessageId RightButtonDown = 0x0204;
inline constexpr MessageId RightButtonUp = 0x0205;
// The shell's notification area has been created anew (after the shell
// restarted), so every icon it showed is gone and must be added again.
// The framework's own number, from the range that belongs to the dialog's
// window class (below Msg::App); the platform's window system hands its
// broadcast to every dialog under this number.
inline constexpr MessageId NotificationAreaCreated = 0x7F00;
// The first number of the range for a program's private messages.
inline constexpr MessageId App = 0x8000;
}  // namespace Msg

namespace EditMsg {
inline constexpr MessageId SetSel = 0x00B1;
inline constexpr MessageId ScrollCaret = 0x00B7;
inline constexpr MessageId ReplaceSel = 0x00C2;
inline constexpr MessageId LimitText = 0x00C5;
inline constexpr MessageId GetLimitText = 0x00D5;
}  // namespace EditMsg

namespace ButtonMsg {
inline constexpr MessageId GetCheck = 0x00F0;
inline constexpr MessageId SetCheck = 0x00F1;
inline constexpr MessageId Click = 0x00F5;
}  // namespace ButtonMsg

namespace ComboMsg {
inline constexpr MessageId AddString = 0x0143;
inline constexpr MessageId GetCount = 0x0146;
inline constexpr MessageId GetCurSel = 0x0147;
inline constexpr MessageId GetLbText = 0x0148;
inline constexpr MessageId GetLbTextLen = 0x0149;
inline constexpr MessageId SetCurSel = 0x014E;
}  // namespace ComboMsg

namespace ListMsg {
inline constexpr MessageId InsertString = 0x0181;
inline constexpr MessageId DeleteString = 0x0182;
inline constexpr MessageId SetCurSel = 0x0186;
inline constexpr MessageId GetCurSel = 0x0188;
inline constexpr MessageId GetText = 0x0189;
inline constexpr MessageId GetTextLen = 0x018A;
inline constexpr MessageId GetCount = 0x018B;
inline constexpr MessageId SelectString = 0x018C;
inline constexpr MessageId FindStringExact = 0x01A2;
// Result of a list or combo box message that failed or found nothing.
inline constexpr MessageResult Error = -1;
}  // namespace ListMsg

// Check state of a check box (ButtonMsg::GetCheck, SetCheck).
namespace CheckState {
inline constexpr WParam Unchecked = 0;
inline constexpr WParam Checked = 1;
}  // namespace CheckState

// Notification codes in the high word of a command's wParam.
namespace Notify {
inline constexpr std::uint16_t ButtonClicked = 0;
inline constexpr std::uint16_t ComboSelChange = 1;
inline constexpr std::uint16_t ListSelChange = 1;
}  // namespace Notify

// Command ids of the standard buttons and message-box answers.
namespace CommandId {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace CommandId

// wParam of Msg::SetIcon / Msg::GetIcon.
namespace IconSize {
inline constexpr WParam Small = 0;
inline constexpr WParam Big = 1;
}  // namespace IconSize

// wParam of Msg::Command: the notification code above the control id.
inline constexpr WParam CommandWParam(int id, std::uint16_t code = 0) {
  return (static_cast<WParam>(code) << 16) | static_cast<std::uint16_t>(id);
}

}  // namespace platform::ui
