#pragma once
// The Linux build has no resource section: it carries the compiled
// resource file (the .res that windres makes from OrvexGUI.rc) as bytes,
// so that its dialogs are built from exactly the templates Windows uses.
#include <cstdint>
#include <span>

// The whole .res file: a sequence of resource entries.
std::span<const std::uint8_t> EmbeddedResourceFile();
