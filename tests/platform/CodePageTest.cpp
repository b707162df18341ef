#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/NamedCase.h"

namespace {

struct Utf8Case : NamedCase {
  std::string bytes;
  std::u16string wide;
};

class Utf8ToWideTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToWideTest, Decodes) { EXPECT_EQ(platform::Utf8ToWide(GetParam().bytes), GetParam().wide); }

INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToWideTest,
                         testing::Values(Utf8Case{"Ascii", "300=Connect", u"300=Connect"},
                                         Utf8Case{"TwoByte", "caf\xC3\xA9", u"caf\u00E9"},
                                         Utf8Case{"ThreeByte", "\xE2\x82\xAC", u"\u20AC"},
                                         Utf8Case{"FourByteIsSurrogatePair", "\xF0\x9F\x98\x80", u"\U0001F600"},
                                         Utf8Case{"ByteOrderMarkKept",
                                                  "\xEF\xBB\xBF"
                                                  "1=a",
                                                  u"\uFEFF1=a"},
                                         Utf8Case{"InvalidByteIsReplaced",
                                                  "a\xFF"
                                                  "b",
                                                  u"a\uFFFDb"},
                                         Utf8Case{"TruncatedAtEndIsReplaced", "a\xC3", u"a\uFFFD"},
                                         Utf8Case{"NulIsKept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
                         CaseName());

struct NarrowCase : NamedCase {
  std::u16string wide;
  std::string narrow;
};

class WideToNarrowTest : public testing::TestWithParam<NarrowCase> {};

TEST_P(WideToNarrowTest, UsesWindows1252) { EXPECT_EQ(platform::WideToNarrow(GetParam().wide), GetParam().narrow); }

INSTANTIATE_TEST_SUITE_P(
    Cases, WideToNarrowTest,
    testing::Values(NarrowCase{"Ascii", u"remote 10.0.0.1 993 udp\r\n", "remote 10.0.0.1 993 udp\r\n"},
                    NarrowCase{"Latin1", u"caf\u00E9", "caf\xE9"}, NarrowCase{"EuroSignInHighRange", u"\u20AC", "\x80"},
                    NarrowCase{"UnrepresentableBecomesDefaultChar", u"a\u4E2Db", "a?b"},
                    NarrowCase{"NulIsKept", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
                    // No look-alikes: what the code page lacks is the default
                    // character, never a letter or separator the text did
                    // not hold.
                    NarrowCase{"LetterWithMacron", u"K\u0101ra", "K?ra"}, NarrowCase{"DotlessI", u"\u0131", "?"},
                    NarrowCase{"FullWidthLetter", u"\uFF41", "?"},
                    NarrowCase{"FullWidthBackslash", u"..\uFF3Cx", "..?x"},
                    NarrowCase{"FullWidthSlash", u"..\uFF0Fx", "..?x"}, NarrowCase{"FullWidthQuote", u"\uFF02", "?"},
                    NarrowCase{"FullWidthColon", u"C\uFF1A", "C?"}, NarrowCase{"DivisionSlash", u"\u2215", "?"},
                    NarrowCase{"LoneHighSurrogate",
                               u"a\xD800"
                               u"b",
                               "a?b"},
                    NarrowCase{"LoneLowSurrogate",
                               u"a\xDC00"
                               u"b",
                               "a?b"},
                    NarrowCase{"HighSurrogateAtTheEnd", u"a\xD800", "a?"},
                    NarrowCase{"LowBeforeHigh", u"\xDC00\xD800", "??"}),
    CaseName());

// A character beyond the 16-bit range is a pair of surrogates: the Linux
// stand-in writes one default character for it, Windows' single-byte code
// pages one per surrogate. Either way nothing but default characters.
TEST(WideToNarrow, SurrogatePairBecomesDefaultCharactersOnly) {
  const std::string narrow = platform::WideToNarrow(u"a\U0001F600b");
  EXPECT_TRUE(narrow == "a?b" || narrow == "a??b") << narrow;
}

TEST(NarrowToWide, MapsHighRangeToWindows1252Characters) {
  EXPECT_EQ(platform::NarrowToWide("\x80\x99\xE9"), u"\u20AC\u2122\u00E9");
}

// Includes the bytes to which Windows-1252 assigns no printable character, such as 0x81; they too
// must map to something that leads back to the same byte. The size check shows that the 255 bytes
// give one code unit each.
TEST(NarrowToWide, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const std::u16string wide = platform::NarrowToWide(all);
  EXPECT_EQ(wide.size(), all.size());
  EXPECT_EQ(platform::WideToNarrow(wide), all);
}

}  // namespace
