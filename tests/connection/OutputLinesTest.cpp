#include "connection/OutputLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

struct SplitCase : NamedCase {
  std::vector<std::string> blocks;
  std::vector<std::string> lines;  // the final line without LF included
};

class OutputLinesSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(OutputLinesSplit, DeliversEachLineOnceWithoutItsLineEnd) {
  OutputLines splitter(960);
  std::vector<std::string> delivered;
  const auto collect = [&](const std::string& line) { delivered.push_back(line); };
  for (const std::string& block : GetParam().blocks) splitter.Add(block, collect);
  splitter.Finish(collect);
  EXPECT_EQ(delivered, GetParam().lines);
}

const std::string k3000(3000, 'y');

INSTANTIATE_TEST_SUITE_P(
    Blocks, OutputLinesSplit,
    testing::Values(SplitCase{{"CrLfAndLfInOneBlock"}, {"a\r\nb\n"}, {"a", "b"}},
                    SplitCase{{"CrEndsOneBlockLfStartsTheNext"}, {"a\r", "\nb\n"}, {"a", "b"}},
                    SplitCase{{"CrAloneInABlockBetweenTextAndLf"}, {"a", "\r", "\n"}, {"a"}},
                    SplitCase{{"OnlyTheCrRightBeforeLfGoes"}, {"a\r\r\nb\rc\n"}, {"a\r", "b\rc"}},
                    SplitCase{{"CrOfAnEarlierBlockStaysWhenTextFollows"}, {"a\r", "b\n"}, {"a\rb"}},
                    SplitCase{{"LongLineOverManyBlocks"},
                              {k3000.substr(0, 960), k3000.substr(960, 960), k3000.substr(1920, 960),
                               k3000.substr(2880) + "\nz\n"},
                              {k3000, "z"}},
                    SplitCase{{"FinalLineWithoutLf"}, {"a\nlast"}, {"a", "last"}},
                    SplitCase{{"FinalCrWithoutLfStays"}, {"a\nb\r"}, {"a", "b\r"}},
                    SplitCase{{"EmptyLinesAreLines"}, {"\n\r\n", "\n"}, {"", "", ""}}, SplitCase{{"NoOutput"}, {}, {}},
                    SplitCase{{"NulBytesStayInTheLine"}, {std::string("a\0b\n", 4)}, {std::string("a\0b", 3)}}),
    CaseName());

}  // namespace

}  // namespace orvex
