#pragma once
// A file held open the way a virus scanner, the search indexer or backup
// software holds a file for a moment: for reading, sharing reading and
// writing but not deletion, so that nobody can rename it, rename another
// file over it or delete it until it is let go. Windows only: on Linux
// nothing keeps a rename from replacing an open file.
#include <windows.h>

#include <filesystem>

#include "platform/win32/UniqueHandle.h"

class HeldOpenFile {
 public:
  explicit HeldOpenFile(const std::filesystem::path& path)
      : handle_(CreateFileW(path.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

  bool Held() const { return static_cast<bool>(handle_); }
  void LetGo() { handle_.Reset(); }

 private:
  platform::win32::UniqueHandle handle_;
};
