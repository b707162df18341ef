#pragma once
// A connection name is the stem of the connection's two files, part of the
// names of its instance marker, exit event and shortcuts, and a quoted
// argument of OpenVPN's command line. So only a plain file-name stem is a
// name: not empty, not made of dots only (".", ".."), and free of control
// characters and of every character Windows forbids in file names
// (< > : " / \ | ? *), which includes both path separators and the quote,
// and not one of the names Windows keeps for devices (CON, NUL, COM1, ...).
// The name also goes into the configuration file in the narrow code page, so
// its narrow form must be exact: a name with a character the code page lacks
// is refused, rather than written as another name or a look-alike separator.
// Every operation that takes a name refuses others before touching anything.
#include <string_view>

namespace orvex {

bool IsPlainConnectionName(std::u16string_view name);

// A plain file-name stem, as above, whatever the code page holds: the stem
// of files that a user made by hand in the program's folder (such as
// "Ωmega.ovpn") may be deleted by their wide names, which never go into
// a file's content.
bool IsPlainFileStem(std::u16string_view name);

}  // namespace orvex
