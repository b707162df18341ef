// The child's output cut into lines, arriving in blocks of random sizes: the
// lines must be those of the whole output cut at once, whatever the blocks.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "connection/OutputLines.h"

namespace orvex {

namespace {

// Cuts the output in one go, as the reference for the splitter's result.
std::vector<std::string> LinesOfTheWhole(std::string_view output) {
  std::vector<std::string> lines;
  // Each pass drops a line and its '\n': "a\n\nb" yields "a" and an empty line here and leaves "b"
  // for the check below.
  for (std::size_t end; (end = output.find('\n')) != output.npos; output.remove_prefix(end + 1)) {
    std::string_view line = output.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  // An unterminated tail is a line too and keeps a final '\r'; output ending in '\n' leaves
  // nothing, so no empty line is added.
  if (!output.empty()) lines.emplace_back(output);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::size_t> blockSizes(input.ConsumeIntegralInRange<std::size_t>(1, 16));
  for (std::size_t& blockSize : blockSizes) blockSize = input.ConsumeIntegralInRange<std::size_t>(1, 300);
  const std::string output = input.ConsumeRemainingBytesAsString();

  OutputLines splitter(blockSizes[0]);
  std::vector<std::string> lines;
  const auto deliver = [&](OutputLines::Batch batch) {
    if (batch.empty()) __builtin_trap();
    lines.insert(lines.end(), batch.begin(), batch.end());
  };
  std::string_view rest(output);
  for (std::size_t i = 0; !rest.empty(); ++i) {
    const std::size_t take = std::min(rest.size(), blockSizes[i % blockSizes.size()]);
    splitter.Add(rest.substr(0, take), deliver);
    rest.remove_prefix(take);
  }
  splitter.Finish(deliver);
  if (lines != LinesOfTheWhole(output)) __builtin_trap();
  return 0;
}

}  // namespace orvex
