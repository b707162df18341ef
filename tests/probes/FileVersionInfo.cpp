// file_version_info (Windows build): reads a file's version resource back
// the way Explorer's file properties do, for the tests:
//   file_version_info FILE
// prints file-version= and product-version= (the fixed numbers, four
// fields each), then each string of the first translation the resource
// lists (CompanyName=, FileDescription=, FileVersion=, InternalName=,
// OriginalFilename=, ProductName=, ProductVersion=) in UTF-8, and
// translation= (language and code page, hexadecimal). Exit code 0 when
// the file has a version resource, 1 when not, 2 for a wrong command line.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void PrintLine(const char* key, const wchar_t* value) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, value, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(bytes > 0 ? static_cast<std::size_t>(bytes) : 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, value, -1, utf8.data(), bytes, nullptr, nullptr);
  std::printf("%s=%s\n", key, utf8.c_str());
}

std::wstring Version(DWORD high, DWORD low) {
  return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." + std::to_wstring(HIWORD(low)) +
         L"." + std::to_wstring(LOWORD(low));
}

int PrintVersionInfo(const wchar_t* file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
  if (size == 0) return 1;
  std::vector<unsigned char> info(size);
  if (!GetFileVersionInfoW(file, 0, size, info.data())) return 1;

  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return 1;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  if (fixed->dwSignature != VS_FFI_SIGNATURE) return 1;
  PrintLine("file-version", Version(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str());
  PrintLine("product-version", Version(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str());

  struct Translation {
    WORD language, codePage;
  };
  if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < sizeof(Translation)) {
    return 1;
  }
  const auto* translation = static_cast<const Translation*>(value);
  wchar_t block[64];
  swprintf(block, 64, L"%04x%04x", translation->language, translation->codePage);
  PrintLine("translation", block);
  for (const char* name : {"CompanyName", "FileDescription", "FileVersion", "InternalName", "OriginalFilename",
                           "ProductName", "ProductVersion"}) {
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const std::wstring path = L"\\StringFileInfo\\" + std::wstring(block) + L"\\" + wideName;
    if (VerQueryValueW(info.data(), path.c_str(), &value, &length) && length > 0) {
      PrintLine(name, static_cast<const wchar_t*>(value));
    }
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: file_version_info FILE\n");
    return 2;
  }
  return PrintVersionInfo(argv[1]);
}
