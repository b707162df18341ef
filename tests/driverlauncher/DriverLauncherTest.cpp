#include "driverlauncher/DriverLauncher.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/driverlauncher/FakeScriptHost.h"
#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

using driverlauncher::RunDriverLauncher;
using driverlauncher::SearchPath;
using platform::StartResult;

// The current folder is probed under this relative form, before PATH is read.
const std::u16string kHere = u".\\driver.bat";
// What an empty PATH element becomes: nothing, then the separator and the script's name.
const std::u16string kRoot = u"\\driver.bat";

// --- The script's command line -------------------------------------------

struct CommandLineCase : NamedCase {
  // Without the program's own name: the first entry is the one passed on to the script.
  std::vector<std::u16string> arguments;
  std::u16string commandLine;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

// The script lies in the current folder; PATH names another that holds one too.
TEST_P(CommandLineTest, StartsTheScriptInTheCurrentFolderWithTheFirstArgument) {
  // A script exists in both places, so a single start shows that the search ends once the current
  // folder's script has started.
  FakeScriptHost host({kHere, u"C:\\bin\\driver.bat"});
  EXPECT_EQ(RunDriverLauncher(GetParam().arguments, SearchPath{u"C:\\bin", u';'}, host), 0);
  // Must hold before starts[0] is read below, hence ASSERT and not EXPECT.
  ASSERT_EQ(host.starts.size(), 1u);
  EXPECT_EQ(host.starts[0].path, kHere);
  EXPECT_EQ(host.starts[0].commandLine, GetParam().commandLine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(
        CommandLineCase{"OneArgument", {u"one"}, u"driver.bat one"},
        // Quoted on the launcher's own command line; the quotes are gone
        // and none are added, so the script sees two words.
        CommandLineCase{"ArgumentWithABlank", {u"a b"}, u"driver.bat a b"},
        CommandLineCase{"OnlyTheFirstOfTwo", {u"one", u"two"}, u"driver.bat one"},
        CommandLineCase{"NoArgument", {}, u"driver.bat"}, CommandLineCase{"EmptyArgument", {u""}, u"driver.bat"},
        CommandLineCase{"EmptyFirstOfTwo", {u"", u"two"}, u"driver.bat"},
        CommandLineCase{
            "PathsAndSwitches", {u"/install:C:\\Drivers\\x64\\a.inf"}, u"driver.bat /install:C:\\Drivers\\x64\\a.inf"},
        CommandLineCase{"BeyondAscii", {u"\u00e9t\u00e9-\u65e5\u672c"}, u"driver.bat \u00e9t\u00e9-\u65e5\u672c"},
        CommandLineCase{
            "TabsAndSeparatorsOfOtherShells", {u"a\tb;c,d=e $HOME `x`"}, u"driver.bat a\tb;c,d=e $HOME `x`"}),
    CaseName());

// --- Arguments the command interpreter would read as syntax -------------

struct InjectionCase : NamedCase {
  std::u16string argument;
};

class InjectionTest : public testing::TestWithParam<InjectionCase> {};

TEST_P(InjectionTest, StartsNothingAndEndsWithZero) {
  // Scripts exist in the current folder and on PATH, so a missing start can only come from the
  // argument being refused.
  FakeScriptHost host({kHere, u"C:\\bin\\driver.bat"});
  // The harmless second argument must not step in for the refused first one.
  EXPECT_EQ(RunDriverLauncher({GetParam().argument, u"two"}, SearchPath{u"C:\\bin", u';'}, host), 0);
  // No lookup at all: the argument is judged before the search begins.
  EXPECT_TRUE(host.probes.empty());
  EXPECT_TRUE(host.starts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InjectionTest,
    testing::Values(InjectionCase{"Ampersand", u"x & del /q C:\\*"}, InjectionCase{"DoubleAmpersand", u"x&&calc"},
                    InjectionCase{"Pipe", u"x|calc"}, InjectionCase{"RedirectIn", u"x<C:\\secret.txt"},
                    InjectionCase{"RedirectOut", u"x>C:\\Windows\\evil.txt"}, InjectionCase{"Caret", u"x^&calc"},
                    InjectionCase{"Percent", u"%COMSPEC%"}, InjectionCase{"Exclamation", u"!COMSPEC!"},
                    InjectionCase{"OpeningParenthesis", u"("}, InjectionCase{"ClosingParenthesis", u"x)"},
                    InjectionCase{"Quote", u"\"x\" & calc"}, InjectionCase{"LineFeed", u"x\ncalc"},
                    InjectionCase{"CarriageReturn", u"x\rcalc"}),
    CaseName());

// The counterpart of the refusals above: the second argument never reaches the command line, so
// its ampersand does not matter.
TEST(InjectionTest, OnlyTheFirstArgumentIsChecked) {
  FakeScriptHost host({kHere});
  // With PATH not set, the current folder is the only place left to look.
  EXPECT_EQ(RunDriverLauncher({u"one", u"x & calc"}, SearchPath{std::nullopt, u';'}, host), 0);
  ASSERT_EQ(host.starts.size(), 1u);
  EXPECT_EQ(host.starts[0].commandLine, u"driver.bat one");
}

// --- The search: current folder, then PATH ------------------------------

struct SearchCase : NamedCase {
  std::optional<std::u16string> path;             // the PATH value; nothing when not set
  std::vector<std::u16string> files;              // where something exists
  std::map<std::u16string, StartResult> results;  // starts that do not succeed
  std::vector<std::u16string> probes;             // every path looked at, in order
  std::optional<std::u16string> started;          // the script started, if any
};

class SearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, StartsTheFirstScriptFoundInOrder) {
  const SearchCase& row = GetParam();
  FakeScriptHost host(row.files, row.results);
  EXPECT_EQ(RunDriverLauncher({u"one"}, SearchPath{row.path, u';'}, host), 0);
  EXPECT_EQ(host.probes, row.probes);
  // Set by the host only when a start succeeds; failed attempts appear in `starts` alone.
  EXPECT_EQ(host.started, row.started);

  // Every path that exists is started in turn, each with the same command
  // line: the first word stays the script's name wherever it was found.
  std::vector<std::u16string> existing;
  // Walks the probes and not row.files, so the expected starts come out in search order. In
  // StartReportsNotFoundGoesOn this gives the current folder, a and b, though only b ends up as
  // `started`.
  for (const auto& probe : host.probes)
    if (std::find(row.files.begin(), row.files.end(), probe) != row.files.end()) existing.push_back(probe);
  EXPECT_EQ(host.StartedPaths(), existing);
  for (const auto& call : host.starts) EXPECT_EQ(call.commandLine, u"driver.bat one");
}

// An element of exactly `length` characters, without a trailing separator.
std::u16string Folder(std::size_t length) { return u"C:\\" + std::u16string(length - 3, u'd'); }

std::vector<SearchCase> SearchCases() {
  const std::u16string a = u"C:\\a\\driver.bat";
  const std::u16string b = u"C:\\b\\driver.bat";
  const std::u16string c = u"C:\\c\\driver.bat";
  // With its separator and the script's name, 248 characters make 259: the
  // last length tried; 249 reach the limit of 260.
  const std::u16string longest = Folder(248) + u"\\driver.bat";
  const std::u16string tooLong = Folder(249) + u"\\driver.bat";
  return {
      {{"CurrentFolderFirst"}, u"C:\\a;C:\\b", {kHere, a, b}, {}, {kHere}, kHere},
      {{"FirstPathFolderThatHoldsOne"}, u"C:\\a;C:\\b;C:\\c", {b, c}, {}, {kHere, a, b}, b},
      {{"SeparatorNotDoubled"},
       u"C:\\a\\;C:\\b/",
       {u"C:\\b/driver.bat"},
       {},
       {kHere, a, u"C:\\b/driver.bat"},
       u"C:\\b/driver.bat"},
      {{"QuotesAreOrdinaryCharacters"}, u"\"C:\\a\";C:\\b", {a, b}, {}, {kHere, u"\"C:\\a\"\\driver.bat", b}, b},
      {{"LeadingEmptyElementIsTheRoot"}, u";C:\\a", {kRoot, a}, {}, {kHere, kRoot}, kRoot},
      {{"DoubledSeparatorIsTheRoot"}, u"C:\\a;;C:\\b", {b}, {}, {kHere, a, kRoot, b}, b},
      {{"TrailingSeparatorIsTheRoot"}, u"C:\\a;", {kRoot}, {}, {kHere, a, kRoot}, kRoot},
      {{"EmptyValueIsTheRoot"}, u"", {}, {}, {kHere, kRoot}, std::nullopt},
      {{"PathNotSet"}, std::nullopt, {a}, {}, {kHere}, std::nullopt},
      {{"NotFoundAnywhere"}, u"C:\\a;C:\\b", {u"C:\\driverlauncher\\driver.bat"}, {}, {kHere, a, b}, std::nullopt},
      {{"LongestElementIsTried"}, Folder(248) + u";C:\\b", {longest}, {}, {kHere, longest}, longest},
      {{"ElementReaching260StopsTheSearch"},
       u"C:\\a;" + Folder(249) + u";C:\\b",
       {tooLong, b},
       {},
       {kHere, a},
       std::nullopt},
      {{"FoundButNotStartableStops"}, u"C:\\a;C:\\b", {a, b}, {{a, StartResult::Failed}}, {kHere, a}, std::nullopt},
      {{"CurrentFolderNotStartableStops"}, u"C:\\a", {kHere, a}, {{kHere, StartResult::Failed}}, {kHere}, std::nullopt},
      {{"NetworkPathFailureGoesOn"},
       u"\\\\server\\share;C:\\b",
       {u"\\\\server\\share\\driver.bat", b},
       {{u"\\\\server\\share\\driver.bat", StartResult::Failed}},
       {kHere, u"\\\\server\\share\\driver.bat", b},
       b},
      {{"NetworkPathWithSlashesGoesOn"},
       u"//server/share;C:\\b",
       {u"//server/share\\driver.bat", b},
       {{u"//server/share\\driver.bat", StartResult::Failed}},
       {kHere, u"//server/share\\driver.bat", b},
       b},
      {{"NetworkPathNotFoundGoesOn"},
       u"\\\\server\\share;C:\\b",
       {b},
       {},
       {kHere, u"\\\\server\\share\\driver.bat", b},
       b},
      {{"FailureAfterANetworkPathStops"},
       u"\\\\server\\share;C:\\a;C:\\b",
       {a, b},
       {{a, StartResult::Failed}},
       {kHere, u"\\\\server\\share\\driver.bat", a},
       std::nullopt},
      // Gone between the test and the start: the search goes on as if never found.
      {{"StartReportsNotFoundGoesOn"},
       u"C:\\a;C:\\b",
       {kHere, a, b},
       {{kHere, StartResult::NotFound}, {a, StartResult::NotFound}},
       {kHere, a, b},
       b},
  };
}

// ValuesIn copies the rows, so the returned vector need not outlive this expression.
INSTANTIATE_TEST_SUITE_P(Cases, SearchTest, testing::ValuesIn(SearchCases()), CaseName());

// Split at the colon, the value has two elements, "/opt/a;x" and "/opt/b": the semicolon is then
// an ordinary character. The script's name is still joined with a backslash, whichever separator
// divides the list.
TEST(SearchTest, TakesTheSeparatorItIsGiven) {
  FakeScriptHost host({u"/opt/b\\driver.bat"});
  EXPECT_EQ(RunDriverLauncher({}, SearchPath{u"/opt/a;x:/opt/b", u':'}, host), 0);
  EXPECT_EQ(host.probes, (std::vector<std::u16string>{kHere, u"/opt/a;x\\driver.bat", u"/opt/b\\driver.bat"}));
  EXPECT_EQ(host.started, u"/opt/b\\driver.bat");
}

}  // namespace

}  // namespace orvex
