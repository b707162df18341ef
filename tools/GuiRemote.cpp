// gui_remote (Windows build): looks at and talks to the program's windows
// from outside, for tools/gui-session.sh, the way another program of the
// user's session can:
//   gui_remote wait TITLE visible|hidden [MS]   waits (default 10 minutes)
//                                                until a top-level window has
//                                                exactly TITLE and that
//                                                visibility
//   gui_remote post TITLE MESSAGE WPARAM LPARAM  posts a message to it
//   gui_remote text TITLE CONTROL                prints a control's text (UTF-8,
//                                                line ends as they are)
//   gui_remote click TITLE CONTROL               clicks an enabled, visible
//                                                button of the window
// Numbers may be decimal or 0x-hexadecimal. Exit code 0 on success, 1 when
// the window did not come or is not there, 2 for a wrong command line.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

// A program under wine on a machine whose cores are busy with builds gets a
// small share of them: what takes 3 s alone can take minutes. The limit only
// ends a wait for a window that is not coming.
constexpr DWORD kDefaultWaitMs = 600000;
constexpr DWORD kLookEveryMs = 50;

long long Number(const wchar_t* text) { return std::wcstoll(text, nullptr, 0); }

HWND FindTopLevel(const wchar_t* title) { return FindWindowW(nullptr, title); }

int Wait(const wchar_t* title, bool visible, DWORD timeoutMs) {
  // Nothing announces another program's window to us: look until it is
  // there as wanted or the time (on the clock, however slowly this
  // process is scheduled) is up.
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    const HWND window = FindTopLevel(title);
    if (window && (IsWindowVisible(window) != FALSE) == visible) {
      std::printf("%p\n", static_cast<void*>(window));
      return 0;
    }
    if (GetTickCount64() - start >= timeoutMs) return 1;
    Sleep(kLookEveryMs);
  }
}

int Post(const wchar_t* title, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = FindTopLevel(title);
  return window && PostMessageW(window, message, wParam, lParam) ? 0 : 1;
}

int Text(const wchar_t* title, int control) {
  const HWND item = GetDlgItem(FindTopLevel(title), control);
  if (!item) return 1;
  // GetWindowText does not ask a control of another process for its text.
  const auto length = SendMessageW(item, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(item, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr, nullptr);
  // The text's own CR LF must not become CR CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::printf("\n");
  return 0;
}

// What the dialog gets when the user clicks the button: BN_CLICKED from it.
int Click(const wchar_t* title, int control) {
  const HWND window = FindTopLevel(title);
  const HWND button = window ? GetDlgItem(window, control) : nullptr;
  if (!button || !IsWindowEnabled(button) || !IsWindowVisible(button)) return 1;
  return PostMessageW(window, WM_COMMAND, MAKEWPARAM(control, BN_CLICKED), reinterpret_cast<LPARAM>(button)) ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"wait" && (argc == 4 || argc == 5)) {
    const std::wstring wanted = argv[3];
    if (wanted != L"visible" && wanted != L"hidden") return 2;
    return Wait(argv[2], wanted == L"visible", argc == 5 ? static_cast<DWORD>(Number(argv[4])) : kDefaultWaitMs);
  }
  if (command == L"post" && argc == 6) {
    return Post(argv[2], static_cast<UINT>(Number(argv[3])), static_cast<WPARAM>(Number(argv[4])),
                static_cast<LPARAM>(Number(argv[5])));
  }
  if (command == L"text" && argc == 4) return Text(argv[2], static_cast<int>(Number(argv[3])));
  if (command == L"click" && argc == 4) return Click(argv[2], static_cast<int>(Number(argv[3])));
  std::fprintf(stderr, "usage: gui_remote wait|post|text|click ...\n");
  return 2;
}
