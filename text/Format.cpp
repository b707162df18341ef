#include "text/Format.h"

namespace orvex {

template <typename Char>
void BasicFormatArg<Char>::AppendTo(std::basic_string<Char>& out) const {
  if (const auto* text = std::get_if<std::basic_string_view<Char>>(&value_)) {
    out.append(*text);
    return;
  }
  const std::int64_t number = std::get<std::int32_t>(value_);
  const std::string digits = std::to_string(number);
  out.append(digits.begin(), digits.end());
}

template <typename Char>
std::basic_string<Char> FormatString(std::basic_string_view<Char> format,
                                     std::initializer_list<BasicFormatArg<Char>> args) {
  std::basic_string<Char> out;
  out.reserve(format.size());
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const Char c = format[i];
    // A zero character stands in past the end, so a final '%' matches no placeholder and is
    // copied.
    const Char conversion = i + 1 < format.size() ? format[i + 1] : Char{};
    if (c != Char('%') || (conversion != Char('s') && conversion != Char('d') && conversion != Char('%'))) {
      out += c;
      continue;
    }
    ++i;
    if (conversion == Char('%')) {
      out += c;
    } else if (next != args.end()) {
      (next++)->AppendTo(out);
    }
  }
  return out;
}

// The template bodies are visible only here, so another character type needs its own
// instantiations.
template class BasicFormatArg<char16_t>;
template class BasicFormatArg<char>;
template std::u16string FormatString(std::u16string_view, std::initializer_list<WideFormatArg>);
template std::string FormatString(std::string_view, std::initializer_list<NarrowFormatArg>);

}  // namespace orvex
