#pragma once
// printf-style formatting for the program's texts, which a language file can
// replace. Only "%s" (a text), "%d" (a signed 32-bit number) and "%%" are
// placeholders; any other '%' is copied as it stands. A format with more
// placeholders than arguments gets nothing for the extra ones, and an
// argument of the other kind is written as it is, so a translated format
// can never read an argument that was not passed.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace orvex {

template <typename Char>
class BasicFormatArg {
 public:
  BasicFormatArg(std::int32_t number) : value_(number) {}
  BasicFormatArg(std::basic_string_view<Char> text) : value_(text) {}
  BasicFormatArg(const std::basic_string<Char>& text) : value_(std::basic_string_view<Char>(text)) {}
  BasicFormatArg(const Char* text) : value_(std::basic_string_view<Char>(text)) {}

  void AppendTo(std::basic_string<Char>& out) const;

 private:
  std::variant<std::int32_t, std::basic_string_view<Char>> value_;
};

using WideFormatArg = BasicFormatArg<char16_t>;
using NarrowFormatArg = BasicFormatArg<char>;

template <typename Char>
std::basic_string<Char> FormatString(std::basic_string_view<Char> format,
                                     std::initializer_list<BasicFormatArg<Char>> args);

extern template class BasicFormatArg<char16_t>;
extern template class BasicFormatArg<char>;
extern template std::u16string FormatString(std::u16string_view, std::initializer_list<WideFormatArg>);
extern template std::string FormatString(std::string_view, std::initializer_list<NarrowFormatArg>);

}  // namespace orvex
