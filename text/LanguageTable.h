#pragma once
// The texts of the language file default.lang, which replace the built-in
// texts of the string table id by id.
//
// The file is UTF-8 (malformed bytes become U+FFFD, a byte-order mark is
// kept as U+FEFF), 1 to 262,144 bytes, and ends at its first NUL. An entry
// starts a line (start of file, after LF, or after a CR not followed by LF)
// with decimal digits, directly followed by '=' and the raw text, which runs
// to the next LF; one CR right before that LF is not part of it. Anything
// else is ignored. Ids saturate at 2147483647 and only their low 16 bits
// count. In the raw text \n, \r and \t are LF, CR and tab, a backslash before
// any other character gives that character, and a final backslash stays.
// A later entry for the same id wins; an empty text is a valid override.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "text/StringIds.h"

namespace orvex {

struct TextSpan {
  std::int32_t offset;  // UTF-16 code units from the start of the table's text
  std::int32_t length;
};

class LanguageTable {
 public:
  static constexpr std::uint32_t kMaxFileSize = 0x40000;

  // Fills the table from default.lang beside the running program.
  void Load();
  // Fills the table from default.lang in `folder`.
  void LoadFromFolder(const std::u16string& folder);
  // Fills the table from the bytes of a language file, read whole.
  void LoadFromBytes(std::string_view bytes);

  std::optional<TextSpan> Lookup(StringId id) const;
  // The override of `id`, else its built-in text, else empty.
  std::u16string GetText(StringId id) const;
  // The same text in the narrow code page.
  std::string GetTextA(StringId id) const;

 private:
  void Parse(std::u16string_view content);

  std::u16string text_;
  std::unordered_map<StringId, TextSpan> entries_;
};

}  // namespace orvex
