#pragma once
// The value types of the dialog framework: opaque handles of windows, fonts
// and icons, and pixel geometry. A handle is what the window system behind
// the framework gave out (a real HWND, HFONT or HICON on Windows, a number
// of the in-memory window system in tests); the program only passes it on.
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

// Message parameters and results, as wide as a pointer like the platform's.
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using MessageResult = std::intptr_t;
// Names one timer of a window (the wParam of its timer message).
using TimerId = std::uintptr_t;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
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
