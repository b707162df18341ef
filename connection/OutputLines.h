#pragma once
// Cuts a child's output, which arrives in blocks of any size, into lines.
// A line ends at LF; a CR right before the LF is not part of it, also when
// the CR ended the previous block. A line may span any number of blocks.
// The lines a block completes are handed over together, as one batch.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

class OutputLines {
 public:
  using Batch = std::span<const std::string_view>;

  explicit OutputLines(std::size_t blockSize) { line_.reserve(blockSize + 1); }

  // Calls `deliver` once with every line that `block` completes, in order,
  // when it completes any. The lines passed are valid only during the call.
  template <typename Deliver>
  void Add(std::string_view block, Deliver&& deliver) {
    std::size_t end = block.find('\n');
    if (end == block.npos) {
      line_.append(block);
      return;
    }
    // The first line completes what earlier blocks left; the others lie in
    // the block itself and are passed where they are.
    line_.append(block.substr(0, end));
    batch_.assign(1, WithoutCr(line_));
    for (block.remove_prefix(end + 1); (end = block.find('\n')) != block.npos; block.remove_prefix(end + 1))
      batch_.push_back(WithoutCr(block.substr(0, end)));
    deliver(Batch(batch_));
    line_.assign(block);
  }

  // At the end of the output: calls `deliver` with its last text when that
  // did not end with LF.
  template <typename Deliver>
  void Finish(Deliver&& deliver) {
    if (!line_.empty()) {
      const std::string_view last = line_;
      deliver(Batch(&last, 1));
    }
    line_.clear();
  }

 private:
  static std::string_view WithoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  std::string line_;
  std::vector<std::string_view> batch_;
};

}  // namespace orvex
