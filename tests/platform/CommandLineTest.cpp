#include "platform/posix/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/NamedCase.h"

namespace {

struct SplitCase : NamedCase {
  std::u16string line;
  std::vector<std::u16string> arguments;
};

class SplitCommandLine : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLine, GivesTheArgumentsAWindowsProgramWouldSee) {
  EXPECT_EQ(platform::posix::SplitCommandLine(GetParam().line), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommandLine,
    testing::Values(
        SplitCase{{"OpenVpnCommandLine"},
                  u"\"/opt/my vpn\\openorvex.exe\" --service \"Orvex.Home.Exit\" 0 --config \"Home.ovpn\"",
                  {u"/opt/my vpn\\openorvex.exe", u"--service", u"Orvex.Home.Exit", u"0", u"--config", u"Home.ovpn"}},
        SplitCase{{"ProgramWithoutQuotesEndsAtABlank"}, u"C:\\a\\b.exe  x\ty", {u"C:\\a\\b.exe", u"x", u"y"}},
        SplitCase{{"ProgramKeepsBackslashBeforeItsClosingQuote"}, u"\"C:\\dir\\\" x", {u"C:\\dir\\", u"x"}},
        SplitCase{{"BackslashesStandForThemselves"}, u"p a\\\\b\\c", {u"p", u"a\\\\b\\c"}},
        SplitCase{{"EvenBackslashesBeforeAQuote"}, u"p \"a\\\\\" b", {u"p", u"a\\", u"b"}},
        SplitCase{{"OddBackslashesBeforeAQuote"}, u"p a\\\"b", {u"p", u"a\"b"}},
        SplitCase{{"QuotedPartInsideAnArgument"}, u"p a\"b c\"d", {u"p", u"ab cd"}},
        SplitCase{{"TwoQuotesInsideQuotesGiveOne"}, u"p \"a\"\"b\"", {u"p", u"a\"b"}},
        SplitCase{{"EmptyQuotedArgument"}, u"p \"\" x", {u"p", u"", u"x"}},
        SplitCase{{"TrailingBlanks"}, u"p x  ", {u"p", u"x"}}),
    CaseName());

}  // namespace
