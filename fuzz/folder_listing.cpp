// The remove wizard's folder listing over any names a folder may hold: the
// file finder's pattern match (a name always matches itself, and "*" matches
// every name) and the title rule (the name up to its last extension's dot).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/FileTitle.h"
#include "platform/posix/NameMatch.h"

namespace orvex {

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::u16string pattern, name;
  const std::size_t patternUnits = data[0] % 32;
  for (std::size_t i = 1; i + 1 < size; i += 2) {
    const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    (pattern.size() < patternUnits ? pattern : name) += unit;
  }
  (void)platform::posix::NameMatches(pattern, name);
  if (!platform::posix::NameMatches(u"*", name)) __builtin_trap();
  if (name.find_first_of(u"*?") == std::u16string::npos && !platform::posix::NameMatches(name, name)) __builtin_trap();

  const std::u16string_view title = platform::FileTitle(name);
  if (!name.starts_with(title)) __builtin_trap();
  if (title.size() != name.size()) {
    const std::u16string_view extension = std::u16string_view(name).substr(title.size());
    if (extension.front() != u'.' || extension.find_first_of(u".\\/", 1) != std::u16string_view::npos) __builtin_trap();
  }
  return 0;
}

}  // namespace orvex
