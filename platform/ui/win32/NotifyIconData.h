#pragma once
// The shell's record of a notification-area icon, made from the
// framework's record.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include "platform/ui/NotifyIcon.h"

namespace platform::win32 {

// The whole record of Windows Vista and later, with the identifying GUID
// and the balloon's own icon (both left unset). The shell reads a record as
// the version its size names: only this one goes with what the window asks
// of the shell, NOTIFYICON_VERSION_4 and the standard tooltip under it
// (NIF_SHOWTIP); to a smaller record they are unknown. Its size is that of
// this build's pointer width.
inline constexpr DWORD kShellIconDataSize = sizeof(NOTIFYICONDATAW);
static_assert(kShellIconDataSize == (sizeof(void*) == 8 ? 976 : 956));
static_assert(kShellIconDataSize > NOTIFYICONDATAW_V3_SIZE, "the record must hold the balloon's icon");

// The record for Shell_NotifyIconW: the Vista record, the icon's events
// with kIconCallbackMessage, and the tooltip shown (NIF_SHOWTIP) whenever
// one is set, which NOTIFYICON_VERSION_4 requires.
NOTIFYICONDATAW ShellIconData(const ui::NotifyIconRecord& record);

}  // namespace platform::win32
