#include "platform/Regex.h"

#include <pcre2.h>

#include <utility>

namespace platform {
namespace {

struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

using CompiledCode = std::unique_ptr<pcre2_code, CodeDeleter>;

}  // namespace

struct Regex::Code {
  explicit Code(CompiledCode compiled) : code(std::move(compiled)) {}

  CompiledCode code;
};

Regex::Regex(std::string_view pattern, RegexOptions options) {
  std::uint32_t flags = PCRE2_NEVER_UTF | PCRE2_NEVER_UCP;
  if (options.dotMatchesAll) flags |= PCRE2_DOTALL;
  if (options.dollarEndOnly) flags |= PCRE2_DOLLAR_ENDONLY;
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  // Owned from the start: when memory for the holder runs out, the
  // compiled pattern is freed, not lost.
  CompiledCode compiled(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &error,
                                      &errorOffset, nullptr));
  if (compiled) code_ = std::make_unique<Code>(std::move(compiled));
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<RegexMatch> Regex::Search(std::string_view text, std::size_t start) const {
  if (!code_ || start > text.size()) return std::nullopt;
  const std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
      pcre2_match_data_create_from_pattern(code_->code.get(), nullptr));
  if (!data) return std::nullopt;
  // Any failure (no match, or a pattern that exceeds the engine's limits)
  // counts as no match.
  const int result = pcre2_match(code_->code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0,
                                 data.get(), nullptr);
  if (result < 0) return std::nullopt;

  std::uint32_t groupCount = 0;
  pcre2_pattern_info(code_->code.get(), PCRE2_INFO_CAPTURECOUNT, &groupCount);
  const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
  std::vector<std::optional<std::string_view>> groups(groupCount + 1);
  // The match data holds a pair for every group; a group that took no part
  // has both ends unset.
  for (std::uint32_t n = 0; n <= groupCount; ++n) {
    const PCRE2_SIZE begin = offsets[2 * n];
    const PCRE2_SIZE end = offsets[2 * n + 1];
    if (begin != PCRE2_UNSET && end != PCRE2_UNSET && begin <= end) groups[n] = text.substr(begin, end - begin);
  }
  return RegexMatch(std::move(groups));
}

}  // namespace platform
