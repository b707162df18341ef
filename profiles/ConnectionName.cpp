#include "profiles/ConnectionName.h"

#include <string>

#include "platform/CodePage.h"

namespace orvex {

namespace {

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool IsForbiddenInFileNames(char16_t c) {
  return std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos;
}

// The number of a numbered device: a digit, or one of the superscript
// digits one, two and three, which Windows also keeps (COM¹, LPT³, ...).
bool IsDeviceDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3';
}

// Windows opens a device, not a file, for these names, with or without an
// extension ("NUL.ovpn" is NUL), whatever their case.
bool IsDeviceName(std::u16string_view name) {
  std::u16string_view stem = name.substr(0, name.find(u'.'));
  while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
  std::u16string upper(stem);
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  for (const std::u16string_view device : {u"CON", u"PRN", u"AUX", u"NUL"})
    if (upper == device) return true;
  const bool numbered = upper.size() == 4 && (upper.starts_with(u"COM") || upper.starts_with(u"LPT"));
  return numbered && IsDeviceDigit(upper[3]);
}

}  // namespace

// Half of a surrogate pair without its other half: no character, and a
// name that the Linux build cannot give its file system exactly.
bool HasLoneSurrogate(std::u16string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool high = name[i] >= 0xD800 && name[i] <= 0xDBFF;
    const bool low = name[i] >= 0xDC00 && name[i] <= 0xDFFF;
    if (low) return true;
    if (high && (i + 1 == name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF)) return true;
    if (high) ++i;
  }
  return false;
}

bool IsPlainFileStem(std::u16string_view name) {
  if (name.find_first_not_of(u'.') == std::u16string_view::npos) return false;  // also the empty name
  for (const char16_t c : name) {
    if (IsControl(c) || IsForbiddenInFileNames(c)) return false;
  }
  return !IsDeviceName(name) && !HasLoneSurrogate(name);
}

bool IsPlainConnectionName(std::u16string_view name) {
  return IsPlainFileStem(name) && platform::NarrowToWide(platform::WideToNarrow(name)) == name;
}

}  // namespace orvex
