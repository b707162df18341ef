#include "logsubmit/QueryValue.h"

#include <gtest/gtest.h>

#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

struct EncodingCase : NamedCase {
  std::u16string value;
  std::u16string encoded;
};

class PercentEncodeQueryValueTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(PercentEncodeQueryValueTest, EncodesAsTheLogServerDecodes) {
  EXPECT_EQ(PercentEncodeQueryValue(GetParam().value), GetParam().encoded);
}

// What validation accepts (letters, digits, "_.-@:") stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Accepted, PercentEncodeQueryValueTest,
    testing::Values(EncodingCase{{"Empty"}, u"", u""}, EncodingCase{{"UserName"}, u"alice", u"alice"},
                    EncodingCase{{"MailAddress"}, u"Bob_Smith-2@example.org", u"Bob_Smith-2@example.org"},
                    EncodingCase{{"AddressAndPort"}, u"10.0.0.1:1194", u"10.0.0.1:1194"},
                    EncodingCase{{"HostName"}, u"vpn.Example.COM", u"vpn.Example.COM"},
                    EncodingCase{{"Digits"}, u"0123456789", u"0123456789"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Encoded, PercentEncodeQueryValueTest,
    testing::Values(EncodingCase{{"Blank"}, u"a b", u"a%20b"}, EncodingCase{{"Ampersand"}, u"a&ip=1", u"a%26ip%3D1"},
                    EncodingCase{{"Hash"}, u"a#b", u"a%23b"}, EncodingCase{{"Percent"}, u"100%25", u"100%2525"},
                    EncodingCase{{"PlusSlashQuestion"}, u"+/?", u"%2B%2F%3F"},
                    EncodingCase{{"ControlCharacters"}, u"\t\r\n", u"%09%0D%0A"},
                    EncodingCase{{"Nul"}, std::u16string(1, u'\0'), u"%00"}, EncodingCase{{"Delete"}, u"\x7F", u"%7F"},
                    EncodingCase{{"LatinLetter"}, u"J\u00FCrgen", u"J%C3%BCrgen"},
                    EncodingCase{{"ThreeByteCharacter"}, u"\u20AC", u"%E2%82%AC"},
                    EncodingCase{{"SurrogatePair"}, u"\U0001F600", u"%F0%9F%98%80"},
                    EncodingCase{{"LoneHighSurrogate"}, std::u16string(1, char16_t(0xD83D)) + u"x", u"%EF%BF%BDx"},
                    EncodingCase{{"LoneLowSurrogate"}, std::u16string(1, char16_t(0xDE00)), u"%EF%BF%BD"},
                    EncodingCase{{"HighestTwoByte"}, u"\u07FF", u"%DF%BF"},
                    EncodingCase{{"LowestThreeByte"}, u"\u0800", u"%E0%A0%80"}),
    CaseName());

// Whatever the value, the result is one query value: no character of its
// own that a server reads as a separator, and only upper-case escapes.
TEST(PercentEncodeQueryValue, EveryCodeUnitGivesOneValue) {
  // The counter is wider than a code unit: a char16_t would wrap from 0xFFFF to 0 and the loop
  // would never end.
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    // Repeating one surrogate never forms a pair, so this sweep meets surrogates only as lone
    // ones.
    const std::u16string encoded = PercentEncodeQueryValue(std::u16string(3, static_cast<char16_t>(c)));
    ASSERT_EQ(encoded.find_first_of(u" &=#+/?;\r\n\t"), std::u16string::npos) << static_cast<unsigned>(c);
    for (std::size_t i = 0; i < encoded.size(); ++i) {
      const char16_t e = encoded[i];
      ASSERT_TRUE((e >= u'A' && e <= u'Z') || (e >= u'a' && e <= u'z') || (e >= u'0' && e <= u'9') ||
                  std::u16string_view(u"_.-@:%").find(e) != std::u16string_view::npos)
          << static_cast<unsigned>(c);
      if (e == u'%') {
        // Must stop the test before the digits are read, since a cut-off escape would put i + 2
        // past the end.
        ASSERT_LT(i + 2, encoded.size()) << static_cast<unsigned>(c);
        for (const char16_t digit : {encoded[i + 1], encoded[i + 2]}) {
          ASSERT_TRUE((digit >= u'0' && digit <= u'9') || (digit >= u'A' && digit <= u'F')) << static_cast<unsigned>(c);
        }
      }
    }
  }
}

}  // namespace

}  // namespace orvex
