#pragma once
// Regular expressions over narrow (8-bit) text, in the Perl-compatible
// dialect. Patterns and subjects are bytes: no UTF mode, so "\w" is an ASCII
// letter, digit or underscore and "\d" an ASCII digit; a pattern cannot turn
// UTF or Unicode properties on with "(*UTF)" or "(*UCP)". Matching is
// case-sensitive. A pattern that does not compile matches nothing, because
// patterns come from language files that a user may have written.
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct RegexOptions {
  bool dotMatchesAll = false;  // "." also matches CR and LF
  bool dollarEndOnly = false;  // "$" only at the very end, not before a final LF
};

// The outcome of one search: the whole match is group 0, capturing groups
// count from 1. The views point into the searched text.
class RegexMatch {
 public:
  explicit RegexMatch(std::vector<std::optional<std::string_view>> groups) : groups_(std::move(groups)) {}

  // Group n's text, or nothing when the group took no part in the match or
  // the pattern has no group n.
  std::optional<std::string_view> Group(std::size_t n) const { return n < groups_.size() ? groups_[n] : std::nullopt; }

 private:
  std::vector<std::optional<std::string_view>> groups_;
};

class Regex {
 public:
  Regex(std::string_view pattern, RegexOptions options);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  bool Compiled() const { return code_ != nullptr; }

  // The leftmost match that starts at or after `start`; "^" and
  // look-behinds still see the text before `start`.
  std::optional<RegexMatch> Search(std::string_view text, std::size_t start = 0) const;

 private:
  struct Code;
  std::unique_ptr<Code> code_;
};

}  // namespace platform
