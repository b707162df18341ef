#pragma once
// Conversions between wide text (UTF-16, on both builds) and the two byte
// encodings the program meets: UTF-8 (the language file) and the narrow
// 8-bit code page (profile files, patterns, the child's output, the log
// that is submitted).
//
// The narrow code page is the calling thread's ANSI code page on Windows.
// The Linux build stands in Windows-1252 for it, so both builds write the
// same bytes for the same text; a character it cannot hold becomes '?'.
#include <string>
#include <string_view>

namespace platform {

// Decodes UTF-8 without strict checking: every malformed sequence becomes
// U+FFFD and decoding goes on. NUL bytes are decoded like any other byte.
std::u16string Utf8ToWide(std::string_view bytes);

// Wide text to the narrow code page; unrepresentable characters become the
// code page's default character.
std::string WideToNarrow(std::u16string_view text);

// Narrow code page to wide text.
std::u16string NarrowToWide(std::string_view bytes);

}  // namespace platform
