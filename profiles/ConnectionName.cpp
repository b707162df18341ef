#include "profiles/ConnectionName.h"

namespace {

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool IsForbiddenInFileNames(char16_t c) {
  return std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos;
}

}  // namespace

bool IsPlainConnectionName(std::u16string_view name) {
  if (name.find_first_not_of(u'.') == std::u16string_view::npos) return false;  // also the empty name
  for (const char16_t c : name) {
    if (IsControl(c) || IsForbiddenInFileNames(c)) return false;
  }
  return true;
}
