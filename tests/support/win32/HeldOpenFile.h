#pragma once
// A file held open by another program. By default the way a virus scanner,
// the search indexer or backup software holds a file for a moment: for
// reading, sharing reading and writing but not deletion, so that nobody can
// rename it, rename another file over it or delete it until it is let go.
// With delete sharing added, the way an editor or a log viewer holds it.
// Windows only: on Linux nothing keeps a rename from replacing an open file.
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/win32/UniqueHandle.h"

class HeldOpenFile {
 public:
  explicit HeldOpenFile(const std::filesystem::path& path, DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE)
      : handle_(CreateFileW(path.wstring().c_str(), GENERIC_READ, sharing, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr)) {}

  bool Held() const { return static_cast<bool>(handle_); }
  void LetGo() { handle_.Reset(); }

  // The first bytes of the file the holder holds, read through its handle.
  std::string Content() const {
    char bytes[256];
    DWORD got = 0;
    SetFilePointer(handle_.Get(), 0, nullptr, FILE_BEGIN);
    if (!ReadFile(handle_.Get(), bytes, sizeof bytes, &got, nullptr)) return {};
    return std::string(bytes, got);
  }

 private:
  platform::win32::UniqueHandle handle_;
};
