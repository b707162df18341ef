#pragma once
// The title of a file name: the name without its last extension, as the
// file finder gives it ("x.y.ovpn" -> "x.y", "readme" -> "readme",
// ".ovpn" -> ""). A dot before the last separator of a path is no
// extension's.
#include <string_view>

namespace platform {

constexpr std::u16string_view FileTitle(std::u16string_view fileName) {
  const auto dot = fileName.find_last_of(u'.');
  const auto separator = fileName.find_last_of(u"\\/");
  if (dot == std::u16string_view::npos || (separator != std::u16string_view::npos && separator > dot)) return fileName;
  return fileName.substr(0, dot);
}

}  // namespace platform
