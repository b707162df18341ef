// Checking what the user typed before it is stored.
#include "platform/CodePage.h"
#include "profiles/ConnectionProfile.h"
#include "profiles/PortNumber.h"

namespace orvex {

namespace {

// White space as Unicode defines it, the same on both builds: the ASCII
// controls tab to carriage return, the blank, and the Unicode spaces and
// line separators.
bool IsWhiteSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

StringId ConnectionProfile::Validate(const std::u16string& serverText, const std::u16string& userText,
                                     const std::u16string& passwordText) {
  server_ = platform::WideToNarrow(serverText);
  if (!MatchPattern(TextId::AddressPattern, server_)) return TextId::AddressInvalid;
  server_ = captures_[0];
  port_ = kDefaultPort;
  if (!captures_[1].empty()) {
    const auto typedPort = ParsePortNumber(captures_[1]);
    if (!typedPort) return TextId::AddressInvalid;
    port_ = *typedPort;
  }

  userName_ = platform::WideToNarrow(userText);
  if (!MatchPattern(TextId::UserNamePattern, userName_)) return TextId::UserNameInvalid;

  password_ = platform::WideToNarrow(passwordText);
  if (!MatchPattern(TextId::PasswordPattern, password_)) return TextId::PasswordInvalid;
  return 0;
}

std::u16string ConnectionProfile::TrimText(std::u16string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  return std::u16string(text.substr(begin, end - begin));
}

}  // namespace orvex
