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

// Wide text to the narrow code page, character for character: a character
// the code page cannot hold becomes the code page's default character, never
// a look-alike ("best fit"), so the bytes never mean another name, another
// path or a separator that the wide text did not hold. For everything the
// program writes to files or matches.
std::string WideToNarrow(std::u16string_view text);

// Wide text to the narrow code page, with the code page's look-alikes for
// characters it lacks where it has them (Windows' best fit; the Linux
// stand-in has none and gives the same bytes as WideToNarrow). Only for text
// that people read, such as the submitted log.
std::string WideToNarrowBestFit(std::u16string_view text);

// Narrow code page to wide text.
std::u16string NarrowToWide(std::string_view bytes);
// The same, appended to `wide`: a caller that converts again and again keeps
// one buffer's room instead of a new string each time.
void AppendNarrowToWide(std::string_view bytes, std::u16string& wide);

}  // namespace platform
