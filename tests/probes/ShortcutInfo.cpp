// shortcut_info (Windows build): reads a shell link back through the
// shell, the way Explorer sees it, for the installer tests:
//   shortcut_info FILE.lnk
// prints target=, arguments=, workdir=, icon= (path,index) and
// description= lines in UTF-8. Exit code 0 when the link could be read,
// 1 when not, 2 for a wrong command line.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <typename T>
using ComPtr = std::unique_ptr<T, ComRelease>;

class ComSession {
 public:
  ComSession() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComSession() {
    if (started_) CoUninitialize();
  }
  ComSession(const ComSession&) = delete;
  ComSession& operator=(const ComSession&) = delete;
  [[nodiscard]] bool Started() const { return started_; }

 private:
  bool started_;
};

void PrintLine(const char* key, const wchar_t* value) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, value, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(bytes > 0 ? static_cast<std::size_t>(bytes) : 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, value, -1, utf8.data(), bytes, nullptr, nullptr);
  std::printf("%s=%s\n", key, utf8.c_str());
}

int PrintShortcut(const wchar_t* file) {
  IShellLinkW* rawLink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&rawLink)))) {
    return 1;
  }
  const ComPtr<IShellLinkW> link(rawLink);
  IPersistFile* rawPersist = nullptr;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawPersist)))) return 1;
  const ComPtr<IPersistFile> persist(rawPersist);
  if (FAILED(persist->Load(file, STGM_READ))) return 1;

  wchar_t text[INFOTIPSIZE] = L"";
  int iconIndex = 0;
  if (FAILED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) return 1;
  PrintLine("target", text);
  if (FAILED(link->GetArguments(text, INFOTIPSIZE))) return 1;
  PrintLine("arguments", text);
  if (FAILED(link->GetWorkingDirectory(text, MAX_PATH))) return 1;
  PrintLine("workdir", text);
  if (FAILED(link->GetIconLocation(text, MAX_PATH, &iconIndex))) return 1;
  PrintLine("icon", (std::wstring(text) + L"," + std::to_wstring(iconIndex)).c_str());
  if (FAILED(link->GetDescription(text, INFOTIPSIZE))) return 1;
  PrintLine("description", text);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shortcut_info FILE.lnk\n");
    return 2;
  }
  const ComSession com;
  if (!com.Started()) return 1;
  return PrintShortcut(argv[1]);
}
