#pragma once
// Cuts a child's output, which arrives in blocks of any size, into lines.
// A line ends at LF; a CR right before the LF is not part of it, also when
// the CR ended the previous block. A line may span any number of blocks.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvex {

class OutputLines {
 public:
  explicit OutputLines(std::size_t blockSize) { line_.reserve(blockSize + 1); }

  // Calls `deliver` with every line that `block` completes, in order. The
  // line passed is valid only during the call.
  template <typename Deliver>
  void Add(std::string_view block, Deliver&& deliver) {
    for (std::size_t end; (end = block.find('\n')) != block.npos; block.remove_prefix(end + 1)) {
      line_.append(block.substr(0, end));
      if (!line_.empty() && line_.back() == '\r') line_.pop_back();
      deliver(line_);
      line_.clear();
    }
    line_.append(block);
  }

  // At the end of the output: calls `deliver` with its last text when that
  // did not end with LF.
  template <typename Deliver>
  void Finish(Deliver&& deliver) {
    if (!line_.empty()) deliver(line_);
    line_.clear();
  }

 private:
  std::string line_;
};

}  // namespace orvex
