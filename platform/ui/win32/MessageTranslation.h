#pragma once
// The translation of the window messages a dialog receives into the typed
// events of DialogHost: the message numbers this process and the shell
// agree on, and pure functions from a message's raw numbers to the event,
// so that each rule can be checked without a window.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/ui/DialogHost.h"
#include "platform/ui/Types.h"

namespace platform::win32 {

// The callback message of the window's notification-area icon. Its value
// is fixed: the shell sends it, and an icon added by an older build of the
// program used the same one.
inline constexpr UINT kIconCallbackMessage = WM_APP + 110;

// The message by which SendCall hands a call to a window's thread; wParam
// is the key of the call in the process's table of pending calls
// (PendingCalls.h). The last number of the application range, far from the
// notices the program posts.
inline constexpr UINT kCallMessage = 0xBFFF;

// Notice n travels as WM_APP + n. Only the application range (WM_APP to
// 0xBFFF) is ours, less the two numbers above.
std::optional<UINT> NoticeMessage(ui::NoticeId notice);

// The notice a message carries: WM_APP + n with wParam 0 and lParam 0, as
// PostNotice sends it (also from another process of the program, older or
// newer). Anything else in the range is not a notice.
std::optional<ui::NoticeId> NoticeOf(UINT message, WPARAM wParam, LPARAM lParam);

// The event of a notification-area icon as the shell reports it (a mouse
// message, WM_CONTEXTMENU or one of the NIN_ codes).
ui::TrayEvent TrayEventOf(UINT shellEvent);

struct IconEvent {
  std::uint32_t iconId = 0;
  ui::TrayEvent event = ui::TrayEvent::Other;
  friend bool operator==(const IconEvent&, const IconEvent&) = default;
};

// The icon and the event of a kIconCallbackMessage. Once the shell has
// taken NOTIFYICON_VERSION_4 (`version4`) the event is in the low word of
// lParam and the icon id in its high word (wParam holds the anchor point on
// the screen); in the oldest mode wParam is the icon id and lParam the
// event.
IconEvent IconEventOf(bool version4, WPARAM wParam, LPARAM lParam);

// Where a WM_COMMAND came from (its lParam).
enum class CommandSource {
  // lParam 0: a menu (code 0) or an accelerator (code 1).
  MenuOrAccelerator,
  // A list box or a combo box.
  ItemList,
  // Any other control: a button, an edit, ...
  OtherControl,
};

// The CommandEvent of a WM_COMMAND with notification code `code` (the high
// word of wParam).
ui::CommandEvent CommandEventOf(WORD code, CommandSource source);

// Whether the control that sent a WM_COMMAND is a list box or combo box,
// by its window class.
CommandSource CommandSourceOf(HWND control);

}  // namespace platform::win32
