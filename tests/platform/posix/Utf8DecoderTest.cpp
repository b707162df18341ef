// The Linux build decodes UTF-8 itself: it must take exactly the well-formed
// sequences and give one U+FFFD for each maximal ill-formed part, as the
// Windows decoder does, so a language file means the same on both builds.
#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage.h"
#include "tests/support/NamedCase.h"

namespace {

struct DecodeCase : NamedCase {
  std::string bytes;
  std::u16string wide;
};

class Utf8DecoderBounds : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecoderBounds, Decodes) { EXPECT_EQ(platform::Utf8ToWide(GetParam().bytes), GetParam().wide); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DecoderBounds,
    testing::Values(
        // The first and last character of each length.
        DecodeCase{{"LastOneByte"}, "\x7F", u"\x7F"}, DecodeCase{{"FirstTwoBytes"}, "\xC2\x80", u"\u0080"},
        DecodeCase{{"LastTwoBytes"}, "\xDF\xBF", u"\u07FF"}, DecodeCase{{"FirstThreeBytes"}, "\xE0\xA0\x80", u"\u0800"},
        DecodeCase{{"LastThreeBytes"}, "\xEF\xBF\xBF", u"\uFFFF"},
        DecodeCase{{"FirstFourBytes"}, "\xF0\x90\x80\x80", u"\U00010000"},
        DecodeCase{{"LastCharacter"}, "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        // Overlong forms: a character in more bytes than it needs.
        DecodeCase{{"OverlongSlashInTwo"}, "\xC0\xAF", u"\uFFFD\uFFFD"},
        DecodeCase{{"OverlongInTwoHighestLead"}, "\xC1\xBF", u"\uFFFD\uFFFD"},
        DecodeCase{{"OverlongSlashInThree"}, "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{{"OverlongInThreeHighest"}, "\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{{"OverlongSlashInFour"}, "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{{"OverlongInFourHighest"}, "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        // Surrogates are no characters of their own in UTF-8.
        DecodeCase{{"LastBeforeSurrogates"}, "\xED\x9F\xBF", u"\uD7FF"},
        DecodeCase{{"EncodedHighSurrogate"}, "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{{"EncodedLowSurrogate"}, "\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{{"EncodedSurrogatePair"}, "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{{"FirstAfterSurrogates"}, "\xEE\x80\x80", u"\uE000"},
        // Nothing above U+10FFFF.
        DecodeCase{{"AboveTheLastCharacter"}, "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{{"LeadAboveF4"}, "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{{"FiveByteForm"}, "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{{"LeadFF"}, "\xFF", u"\uFFFD"},
        // A sequence cut short: the bytes taken so far are one U+FFFD, and
        // the byte that cut it starts afresh.
        DecodeCase{{"CutByAscii"},
                   "\xE2\x82"
                   "A",
                   u"\uFFFDA"},
        DecodeCase{{"CutAfterTheLeadByAscii"},
                   "\xE2"
                   "A\x82",
                   u"\uFFFDA\uFFFD"},
        DecodeCase{{"FourCutAfterThree"},
                   "\xF0\x9F\x98"
                   "A",
                   u"\uFFFDA"},
        DecodeCase{{"CutByAnotherLead"}, "\xE2\x82\xE2\x82\xAC", u"\uFFFD\u20AC"},
        DecodeCase{{"CutAtTheEnd"}, "a\xF0\x9F\x98", u"a\uFFFD"},
        DecodeCase{{"CutByNul"}, std::string("\xC3\0b", 3), std::u16string(u"\uFFFD\0b", 3)},
        DecodeCase{{"LoneContinuationBytes"}, "\x80\xBF", u"\uFFFD\uFFFD"}),
    CaseName());

}  // namespace
