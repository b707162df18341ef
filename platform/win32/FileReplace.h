#pragma once
// The replace of ReplaceWholeFile with its pauses between tries given, and
// the retry itself, so that a test can let a file go at a chosen moment.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace platform::win32 {

// A program that opens a file without delete sharing (a virus scanner on a
// new file, the search indexer, backup software) keeps it from being
// renamed over, or renamed, for as long as it holds it: usually a few
// milliseconds. About a second of pauses, short ones first.
inline constexpr std::uint32_t kHeldOpenPauses[] = {10, 20, 40, 80, 150, 200, 250, 250};

// Runs `attempt` (0 on success, else the system error code) again after
// each pause of kHeldOpenPauses while it fails with a sharing violation or
// access denied. Gives the last attempt's code.
std::uint32_t RetryWhileHeldOpen(const std::function<std::uint32_t()>& attempt,
                                 const std::function<void(std::uint32_t milliseconds)>& pause);

// ReplaceWholeFile, whose pauses between tries of the rename are `pause`.
FileWriteResult ReplaceWholeFile(const std::u16string& path, std::string_view bytes, FileAccess access,
                                 const std::function<void(std::uint32_t milliseconds)>& pause);

}  // namespace platform::win32
