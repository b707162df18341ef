#pragma once
// The value types of the dialog framework: opaque handles of windows, fonts
// and icons, pixel geometry, and the small ids the program and its windows
// exchange. A handle is what the window system behind the framework gave
// out (a real HWND, HFONT or HICON on Windows, a number of the in-memory
// window system in tests); the program only passes it on.
#include <cstdint>
#include <string>

namespace platform::ui {

enum class WindowHandle : std::uintptr_t { None = 0 };
enum class FontHandle : std::uintptr_t { None = 0 };
enum class IconHandle : std::uintptr_t { None = 0 };

// One icon resource loaded twice, at the platform's two icon sizes: the big
// one for the window's caption and task switcher, the small one for the
// caption's corner, the taskbar and the notification area. Each image is
// drawn for its size, not scaled from the other.
struct IconImages {
  IconHandle bigIcon = IconHandle::None;
  IconHandle smallIcon = IconHandle::None;
  friend bool operator==(const IconImages&, const IconImages&) = default;
};

// Names one timer of a window.
using TimerId = std::uint32_t;
// Names a notice that a thread or another process posts to a dialog
// (WindowSystem::PostNotice). Its value is part of what other processes
// send, so a notice keeps its value for good.
using NoticeId = std::uint16_t;
// What a modal dialog ended with: a command id (CommandId), or -1 when it
// could not be created.
using DialogResult = int;

// Command ids of the standard buttons and message-box answers, with the
// platform's values (a dialog template names its buttons by them).
namespace CommandId {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace CommandId

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are exclusive, as on the platform.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The two kinds of item list the program uses: a list box and a drop-down
// list (a combo box without typing). Their operations are the same; the
// platform speaks to each in its own words.
enum class ListKind { ListBox, DropDown };

// How an item list compares an item's text with the one it is given when
// finding an item; both ignore case.
enum class ItemMatch { Prefix, Whole };

// A logical font to create: a negative height asks for that character
// height in pixels. The fields follow the platform's font record.
struct FontDescription {
  int height = 0;
  int weight = 0;
  bool italic = false;
  std::uint8_t charSet = 0;
  std::u16string faceName;
  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// What a drawing context tells about a font: the character height of its
// text metrics and the width of a measured narrow string.
struct FontMeasure {
  int charHeight = 0;
  int textWidth = 0;
};

}  // namespace platform::ui
