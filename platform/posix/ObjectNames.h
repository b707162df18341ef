#pragma once
// Where the named objects of this user live on Linux, for the two services
// that stand in for Windows' named objects (NamedSharedMemory, NamedEvent)
// and for tests that look at them from outside.
#include <optional>
#include <string>

namespace platform::posix {

// The shared-memory object name of block `name`: "/<uid>.<name>" with '%'
// and '/' escaped (a slash may not appear in an object name). False for a
// name holding a backslash, as the Windows namespace refuses it, or one
// too long.
bool SharedMemoryObjectName(const std::u16string& name, std::string& objectName);

// The file of event `name` in /dev/shm; nothing when `name` is not a plain
// file name (empty, or holding a path separator or a control character).
std::optional<std::string> EventFilePath(const std::u16string& name);

}  // namespace platform::posix
