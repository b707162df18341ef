#pragma once
// The text operations every part of the program uses. They read the
// language table that the application object binds at start-up and fall
// back to the built-in string table when none is bound.
#include <string>

#include "text/Format.h"
#include "text/LanguageTable.h"
#include "text/StringIds.h"

namespace orvex {

// Makes `table` the one the text operations read (nullptr: built-in texts
// only). The table must outlive its binding.
void BindLanguageTable(const LanguageTable* table);

std::u16string LoadText(StringId id);
std::string LoadTextA(StringId id);

// The text of `id` used as a format: "%s" takes a text, "%d" a number.
template <typename... Args>
std::u16string FormatText(StringId id, const Args&... args) {
  return FormatString<char16_t>(LoadText(id), {WideFormatArg(args)...});
}

template <typename... Args>
std::string FormatTextA(StringId id, const Args&... args) {
  return FormatString<char>(LoadTextA(id), {NarrowFormatArg(args)...});
}

}  // namespace orvex
