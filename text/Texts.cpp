#include "text/Texts.h"

namespace orvex {

namespace {

// With no language file bound every text is the built-in one.
const LanguageTable builtInOnly;
const LanguageTable* boundTable = &builtInOnly;

}  // namespace

void BindLanguageTable(const LanguageTable* table) { boundTable = table ? table : &builtInOnly; }

std::u16string LoadText(StringId id) { return boundTable->GetText(id); }

std::string LoadTextA(StringId id) { return boundTable->GetTextA(id); }

}  // namespace orvex
