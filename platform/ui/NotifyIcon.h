#pragma once
// The record that describes the window's notification-area icon to the
// platform, with the fields of the platform's own record (balloon fields,
// no identifying GUID). The texts are fixed arrays as in the platform's
// record, so a text that is too long is cut exactly where the platform
// would see it end.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/ui/Types.h"

namespace platform::ui {

enum class NotifyIconAction { Add, Modify, Delete };

// Which parts of the record the platform is to take.
namespace NotifyIconFlag {
// The icon's events reach its owner (DialogHost::HandleTrayEvent).
inline constexpr std::uint32_t Message = 0x01;
inline constexpr std::uint32_t Icon = 0x02;
inline constexpr std::uint32_t Tip = 0x04;
inline constexpr std::uint32_t Info = 0x10;
}  // namespace NotifyIconFlag

struct NotifyIconRecord {
  WindowHandle owner = WindowHandle::None;
  std::uint32_t iconId = 0;
  std::uint32_t flags = 0;
  IconHandle icon = IconHandle::None;
  std::array<char16_t, 128> tip{};
  std::array<char16_t, 256> info{};
  std::uint32_t timeout = 0;
  std::array<char16_t, 64> infoTitle{};
  std::uint32_t infoFlags = 0;

  friend bool operator==(const NotifyIconRecord&, const NotifyIconRecord&) = default;
};

// Copies `text` into `field`, cut to leave room for the terminating NUL.
template <std::size_t N>
void SetRecordText(std::array<char16_t, N>& field, std::u16string_view text) {
  field.fill(u'\0');
  text.substr(0, N - 1).copy(field.data(), N - 1);
}

// The text of a field up to its terminating NUL.
template <std::size_t N>
std::u16string_view RecordText(const std::array<char16_t, N>& field) {
  const std::u16string_view all(field.data(), N);
  return all.substr(0, all.find(u'\0'));
}

}  // namespace platform::ui
