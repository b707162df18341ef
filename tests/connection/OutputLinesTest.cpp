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
  const auto collect = [&](OutputLines::Batch batch) { delivered.insert(delivered.end(), batch.begin(), batch.end()); };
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

// What one block completes is handed over at once; a block that completes
// nothing hands over nothing, and a line cut across blocks comes whole in
// the batch of the block that ends it.
TEST(OutputLinesBatches, EachBlockHandsOverTheLinesItCompletesTogether) {
  OutputLines splitter(960);
  std::vector<std::vector<std::string>> batches;
  const auto collect = [&](OutputLines::Batch batch) { batches.emplace_back(batch.begin(), batch.end()); };
  for (const char* block : {"one\r\ntwo\nthr", "ee", "\r", "\nfour\nfive\n", "six"}) splitter.Add(block, collect);
  splitter.Finish(collect);
  const std::vector<std::vector<std::string>> expected = {{"one", "two"}, {"three", "four", "five"}, {"six"}};
  EXPECT_EQ(batches, expected);
}

}  // namespace

}  // namespace orvex
