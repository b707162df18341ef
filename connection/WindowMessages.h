#pragma once
// The connection window's private messages (WM_APP is 0x8000). Their values
// are fixed: a second instance of the program posts WM_SHOW_RUNNING to the
// first one's window, and the notification area calls back with
// WM_TRAY_NOTIFY.
#include "platform/ui/Messages.h"

// Posted by a second start for the same connection: lParam 0 shows the
// window and brings it to the front.
inline constexpr platform::ui::MessageId WM_SHOW_RUNNING = platform::ui::Msg::App + 10;
// The notification-area icon's events: wParam the icon id, lParam the event.
inline constexpr platform::ui::MessageId WM_TRAY_NOTIFY = platform::ui::Msg::App + 110;
// Sent by the runner's reader thread: wParam the address of one output line
// (narrow, NUL-terminated, valid during the call).
inline constexpr platform::ui::MessageId WM_RUNNER_LINE = platform::ui::Msg::App + 250;
// Sent by the runner's reader thread after the last line.
inline constexpr platform::ui::MessageId WM_RUNNER_ENDED = platform::ui::Msg::App + 251;
// Posted by the thread of a log upload once it has ended.
inline constexpr platform::ui::MessageId WM_LOG_UPLOADED = platform::ui::Msg::App + 252;
