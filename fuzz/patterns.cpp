// Patterns from a language file matched against any text: a pattern that
// does not compile matches nothing, and the groups of a match lie inside the
// text searched.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Regex.h"

namespace orvex {

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const platform::RegexOptions options{.dotMatchesAll = input.ConsumeBool(), .dollarEndOnly = input.ConsumeBool()};
  const std::string pattern = input.ConsumeRandomLengthString(200);
  const std::string text = input.ConsumeRemainingBytesAsString();
  const platform::Regex regex(pattern, options);
  for (std::size_t start = 0; start <= text.size(); start += 1 + text.size() / 4) {
    const auto match = regex.Search(text, start);
    if (!match) continue;
    if (!regex.Compiled()) __builtin_trap();
    for (std::size_t n = 0; n < 10; ++n) {
      const auto group = match->Group(n);
      if (group && (group->data() < text.data() || group->data() + group->size() > text.data() + text.size()))
        __builtin_trap();
    }
  }
  return 0;
}

}  // namespace orvex
