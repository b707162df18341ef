#pragma once
// OpenVPN reads its configuration a line at a time and splits each line into
// words at blanks and tabs; a word that begins with "#" or ";" starts a
// comment, and one that begins with a quote is read up to the closing quote.
// A connection name is one word of the configuration ("auth-user-pass
// <name>.pass"), so it goes there in OpenVPN's own escaping: every blank is
// written as "\ ", and a name that begins with a blank, "#", ";" or "'" is
// written as "./<name>" (the same file, since OpenVPN runs in the program's
// folder), because no escape keeps such a first character. A backslash and a
// double quote would need escapes too, but no connection name holds either.
// Names that need none of this keep their bytes.
#include <string>
#include <string_view>

namespace orvex {

std::string OpenVpnConfigWord(std::string_view narrowName);

}  // namespace orvex
