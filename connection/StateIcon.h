#pragma once
// What the notification area is told about the connection window's icon
// for one state: the state's icon with its title text as tooltip, and, when
// the change is worth a balloon, the same text as balloon title and text
// for 15 seconds. Each text is cut where the record's field ends.
#include <cstdint>
#include <string_view>

#include "platform/ui/NotifyIcon.h"

namespace orvex {

inline constexpr std::uint32_t kBalloonTimeoutMs = 15000;

platform::ui::NotifyIconRecord StateIconRecord(platform::ui::WindowHandle window, platform::ui::IconHandle icon,
                                               std::u16string_view title, bool balloon);

}  // namespace orvex
