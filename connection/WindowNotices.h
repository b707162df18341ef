#pragma once
// The notices the connection window takes (platform::ui::NoticeId). Their
// values are fixed: a second start of the program, which may be another
// version of it, posts kShowRunningNotice to the first one's window.
#include "platform/ui/Types.h"

namespace orvex {

// A second start for the same connection: the window shows itself and
// comes to the front.
inline constexpr platform::ui::NoticeId kShowRunningNotice = 10;
// The thread of a log upload has ended; the outcome waits in the upload.
inline constexpr platform::ui::NoticeId kLogUploadedNotice = 252;

}  // namespace orvex
