#include "text/Format.h"

#include <gtest/gtest.h>

#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

struct FormatCase : NamedCase {
  std::u16string format;
  std::u16string expected;
};

class WideFormatTest : public testing::TestWithParam<FormatCase> {};

// Every case formats with the same two arguments, a text and a number, the
// way a translated format would be called with the default's arguments.
TEST_P(WideFormatTest, FormatsWithATextAndANumber) {
  EXPECT_EQ(FormatString<char16_t>(GetParam().format, {u"vpn", 993}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WideFormatTest,
                         testing::Values(FormatCase{"PlaceholdersInOrder", u"%s:%d", u"vpn:993"},
                                         FormatCase{"NoPlaceholders", u"Close", u"Close"},
                                         FormatCase{"PercentSign", u"100%% %s", u"100% vpn"},
                                         FormatCase{"MorePlaceholdersThanArguments", u"%s %d %s %d!", u"vpn 993  !"},
                                         FormatCase{"FewerPlaceholdersThanArguments", u"[%s]", u"[vpn]"},
                                         FormatCase{"KindsSwapped", u"%d/%s", u"vpn/993"},
                                         FormatCase{"OtherConversionsStayAsText", u"%x %5d %ls %n %",
                                                    u"%x %5d %ls %n %"},
                                         FormatCase{"TrailingPercent", u"50%", u"50%"}, FormatCase{"Empty", u"", u""}),
                         CaseName());

TEST(FormatString, NarrowTextsAndNumbers) {
  EXPECT_EQ(FormatString<char>("remote %s %d udp\r\n", {"10.0.0.1", 993}), "remote 10.0.0.1 993 udp\r\n");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus is applied.
  EXPECT_EQ(FormatString<char>("%d %d %d", {-2147483647 - 1, 0, 2147483647}), "-2147483648 0 2147483647");
}

TEST(FormatString, TextsWithPercentSignsAreNotFormatsThemselves) {
  EXPECT_EQ(FormatString<char16_t>(u"Run command %s", {u"a %s %d %%"}), u"Run command a %s %d %%");
}

TEST(FormatString, KeepsNulBytesOfArguments) {
  // The length 3 is needed: without it the string would end at the NUL and hold only "a".
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(FormatString<char>("[%s]", {withNul}), std::string("[a\0b]", 5));
}

}  // namespace

}  // namespace orvex
