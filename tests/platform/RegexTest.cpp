#include "platform/Regex.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/NamedCase.h"

namespace {

constexpr platform::RegexOptions kWholeText{.dotMatchesAll = true, .dollarEndOnly = true};
// With both options off, a dot stops at a line end and a dollar also matches before a final one.
constexpr platform::RegexOptions kDefaults{};

using Groups = std::vector<std::optional<std::string>>;

struct SearchCase : NamedCase {
  std::string pattern;
  platform::RegexOptions options;
  std::string text;
  std::optional<Groups> groups;  // nothing: no match; else group 0, 1, ...
};

class RegexSearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(RegexSearchTest, FindsTheLeftmostMatchAndItsGroups) {
  const SearchCase& row = GetParam();
  const platform::Regex regex(row.pattern, row.options);
  // Checked first, because a pattern that failed to compile would let the rows expecting no match
  // pass for the wrong reason.
  ASSERT_TRUE(regex.Compiled());
  const auto match = regex.Search(row.text);
  ASSERT_EQ(match.has_value(), row.groups.has_value());
  if (!match) return;
  for (std::size_t n = 0; n < row.groups->size(); ++n) {
    const auto group = match->Group(n);
    // An absent group must differ from an empty one, so the view is turned into an optional string
    // and not into a plain one.
    EXPECT_EQ(group ? std::optional<std::string>(std::string(*group)) : std::nullopt, (*row.groups)[n])
        << "group " << n;
  }
  EXPECT_FALSE(match->Group(row.groups->size()).has_value()) << "a group beyond the pattern's";
}

// The length is given because the literal would otherwise end at the NUL.
const std::string kNul("a\0b", 3);

INSTANTIATE_TEST_SUITE_P(
    Cases, RegexSearchTest,
    testing::Values(SearchCase{"LeftmostFirst", "(\\d+)", kWholeText, "ab 12 34", Groups{"12", "12"}},
                    SearchCase{"GroupThatTookNoPartIsAbsent", "^(a)(?:x(b)|)(c)", kWholeText, "ac",
                               Groups{"ac", "a", {}, "c"}},
                    SearchCase{"DotMatchesLineEnds", "^a.b", kWholeText, "a\nb", Groups{"a\nb"}},
                    SearchCase{"DotStopsAtLineEndByDefault", "^a.b", kDefaults, "a\nb", std::nullopt},
                    SearchCase{"DollarOnlyAtTheVeryEnd", "^ab$", kWholeText, "ab\n", std::nullopt},
                    SearchCase{"DollarBeforeFinalLineEndByDefault", "^ab$", kDefaults, "ab\n", Groups{"ab"}},
                    SearchCase{"CaretOnlyAtTheStart", "^b", kWholeText, "a\nb", std::nullopt},
                    SearchCase{"CaseSensitive", "udp", kWholeText, "UDP", std::nullopt},
                    SearchCase{"WordClassIsAscii", "^\\w+$", kWholeText, "caf\xE9", std::nullopt},
                    SearchCase{"WordClassHasUnderscoreAndDigits", "^\\w+$", kWholeText, "a_9", Groups{"a_9"}},
                    SearchCase{"DigitClassIsAscii", "^\\d+$", kWholeText, "1\xB2", std::nullopt},
                    SearchCase{"NulIsAnOrdinaryByte", "a.b", kWholeText, kNul, Groups{kNul}},
                    SearchCase{"PatternMayHoldNul", std::string("^a\0b$", 5), kWholeText, kNul, Groups{kNul}}),
    CaseName());

TEST(Regex, PatternThatDoesNotCompileMatchesNothing) {
  // The last two are well formed for PCRE, but would switch matching to UTF-8 or Unicode classes
  // from within the pattern, so they count as not compiling.
  for (const char* pattern : {"(", "[a-", "a{2,1}", "\\", "(*UTF)a", "(*UCP)\\w"}) {
    const platform::Regex regex(pattern, kWholeText);
    EXPECT_FALSE(regex.Compiled()) << pattern;
    EXPECT_FALSE(regex.Search("a").has_value()) << pattern;
  }
}

TEST(Regex, SearchFromAnOffsetKeepsWhatLiesBefore) {
  const platform::Regex word("\\b\\w+", kWholeText);
  const auto match = word.Search("alpha beta", 2);
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->Group(0), "beta");  // "pha" does not start at a word boundary
  // The caret still means the start of the whole text, not offset 6 where "beta" begins.
  EXPECT_FALSE(platform::Regex("^beta", kWholeText).Search("alpha beta", 6).has_value());
  // Offset 6 lies beyond the 5 characters and gives no match.
  EXPECT_FALSE(word.Search("alpha", 6).has_value());
}

TEST(Regex, GroupsViewTheSearchedText) {
  const std::string text = "#Orvex UDP host 1194\r\n";
  // The Regex is a temporary and gone after this statement, so the match must not depend on it;
  // the text has to outlive the match.
  const auto match = platform::Regex("^#Orvex (\\w+) (\\w+) (\\d+)", kWholeText).Search(text);
  ASSERT_TRUE(match.has_value());
  // "1194" starts at offset 16, so the group points into the text itself and is no copy.
  EXPECT_EQ(match->Group(3)->data(), text.data() + 16);
}

TEST(Regex, CatastrophicBacktrackingEndsAsNoMatch) {
  // Forty letters can be split among the nested repeats in 2^39 ways, and the "!" makes each one
  // fail.
  const platform::Regex regex("^(a+)+$", kWholeText);
  EXPECT_FALSE(regex.Search(std::string(40, 'a') + "!").has_value());
}

}  // namespace
