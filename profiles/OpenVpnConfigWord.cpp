#include "profiles/OpenVpnConfigWord.h"

namespace orvex {

std::string OpenVpnConfigWord(std::string_view narrowName) {
  std::string word;
  if (!narrowName.empty() && std::string_view(" #;'").find(narrowName.front()) != std::string_view::npos) word = "./";
  for (const char c : narrowName) {
    if (c == ' ') word += '\\';
    word += c;
  }
  return word;
}

}  // namespace orvex
