#pragma once
// The program's string table: the built-in text of every string id.
#include <optional>
#include <span>
#include <string_view>

#include "text/StringIds.h"

namespace orvex {

struct DefaultTextEntry {
  StringId id;
  std::u16string_view text;
};

// The built-in text of `id`, or nothing when the table has no text for it.
std::optional<std::u16string_view> DefaultText(StringId id);

// Every entry, in ascending id order.
std::span<const DefaultTextEntry> DefaultTexts();

}  // namespace orvex
