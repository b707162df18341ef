#include "platform/SystemErrorText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

TEST(SystemErrorText, TextIsTheSystemsOwnForTheCode) {
  const std::u16string notFound = platform::SystemErrorText(platform::kErrorFileNotFound);
  std::string ascii;
  for (const char16_t c : notFound) ascii += static_cast<char>(c < 0x80 ? std::tolower(c) : '?');
  EXPECT_NE(ascii.find("file"), ascii.npos) << ascii;
  EXPECT_NE(platform::SystemErrorText(platform::kErrorFileNotFound + 3), notFound);
}

}  // namespace
