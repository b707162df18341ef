#include "text/LanguageTable.h"

#include <limits>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "text/DefaultTexts.h"
#include "text/Format.h"

namespace orvex {

namespace {

constexpr char16_t kLF = u'\n';
constexpr char16_t kCR = u'\r';

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A line starts at the beginning, after LF, and after a CR that no LF follows.
bool IsLineStart(std::u16string_view content, std::size_t pos) {
  if (pos == 0) return true;
  const char16_t before = content[pos - 1];
  return before == kLF || (before == kCR && (pos == content.size() || content[pos] != kLF));
}

StringId IdFromDigits(std::u16string_view digits) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  // Capping at every step keeps long digit runs from overflowing. The mask comes after the cap:
  // 65537 becomes id 1, while 2147483648 is capped first and becomes 65535.
  for (const char16_t digit : digits) value = std::min(kMax, value * 10 + (digit - u'0'));
  return static_cast<StringId>(value & 0xFFFF);
}

void AppendUnescaped(std::u16string& out, std::u16string_view raw) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != u'\\' || i + 1 == raw.size()) {
      out += raw[i];
      continue;
    }
    switch (const char16_t next = raw[++i]) {
      case u'n':
        out += kLF;
        break;
      case u'r':
        out += kCR;
        break;
      case u't':
        out += u'\t';
        break;
      default:
        out += next;
        break;
    }
  }
}

}  // namespace

void LanguageTable::Load() { LoadFromFolder(platform::ProgramFolder()); }

void LanguageTable::LoadFromFolder(const std::u16string& folder) {
  std::string bytes;
  // Without a language file, or with one that cannot be read, the built-in
  // texts stand.
  (void)platform::ReadWholeFile(FormatString<char16_t>(u"%s\\%s", {folder, u"default.lang"}), kMaxFileSize, bytes);
  LoadFromBytes(bytes);
}

void LanguageTable::LoadFromBytes(std::string_view bytes) {
  entries_.clear();
  text_.clear();
  const std::u16string decoded = platform::Utf8ToWide(bytes);
  const std::u16string_view all(decoded);
  Parse(all.substr(0, all.find(u'\0')));
}

void LanguageTable::Parse(std::u16string_view content) {
  // Unescaping never lengthens a text, so this capacity is enough for all entries.
  text_.reserve(content.size());
  std::size_t pos = 0;
  while (pos < content.size()) {
    if (!IsLineStart(content, pos) || !IsDigit(content[pos])) {
      ++pos;
      continue;
    }
    std::size_t digitsEnd = pos;
    while (digitsEnd < content.size() && IsDigit(content[digitsEnd])) ++digitsEnd;
    if (digitsEnd == content.size() || content[digitsEnd] != u'=') {
      // The scan resumes after the digits, which is no line start unless a new line begins there,
      // so the rest of a rejected line is skipped.
      pos = digitsEnd;
      continue;
    }
    const std::size_t rawStart = digitsEnd + 1;
    // Only LF ends the text: a lone CR stays in it, and digits after that CR start no new entry.
    std::size_t rawEnd = content.find(kLF, rawStart);
    if (rawEnd == std::u16string_view::npos) {
      rawEnd = content.size();
    } else if (rawEnd > rawStart && content[rawEnd - 1] == kCR) {
      --rawEnd;
    }
    const std::size_t offset = text_.size();
    AppendUnescaped(text_, content.substr(rawStart, rawEnd - rawStart));
    entries_[IdFromDigits(content.substr(pos, digitsEnd - pos))] =
        TextSpan{static_cast<std::int32_t>(offset), static_cast<std::int32_t>(text_.size() - offset)};
    pos = rawEnd;
  }
}

std::optional<TextSpan> LanguageTable::Lookup(StringId id) const {
  const auto found = entries_.find(id);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

std::u16string LanguageTable::GetText(StringId id) const {
  // An entry of length 0 is still found, so an empty override hides the built-in text.
  if (const auto span = Lookup(id))
    return text_.substr(static_cast<std::size_t>(span->offset), static_cast<std::size_t>(span->length));
  return std::u16string(DefaultText(id).value_or(std::u16string_view()));
}

std::string LanguageTable::GetTextA(StringId id) const { return platform::WideToNarrow(GetText(id)); }

}  // namespace orvex
