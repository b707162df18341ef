#pragma once
// The shell's record of a notification-area icon, made from the
// framework's record.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include "platform/ui/NotifyIcon.h"

namespace platform::win32 {

// The version-2 record (balloon fields, no identifying GUID): the shell
// recognises a record by its size, so the size must be that of this
// build's pointer width.
static_assert(NOTIFYICONDATAW_V2_SIZE == (sizeof(void*) == 8 ? 952 : 936));

// The record for Shell_NotifyIconW: version-2 size, the icon's events
// with kIconCallbackMessage, and the tooltip shown (NIF_SHOWTIP) whenever
// one is set, which NOTIFYICON_VERSION_4 requires.
NOTIFYICONDATAW ShellIconData(const ui::NotifyIconRecord& record);

}  // namespace platform::win32
