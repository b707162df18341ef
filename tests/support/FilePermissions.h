#pragma once
// Checks who may open a file: for files that hold secrets.
#include <gtest/gtest.h>

#include <filesystem>

// Success when only the file's owner (and, on Windows, administrators and
// the system account) may read it; otherwise the message says who else may.
testing::AssertionResult OnlyOwnerMayRead(const std::filesystem::path& file);
