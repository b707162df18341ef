#pragma once
// A single-selection list box bound to a dialog control. Positions count
// from 0; -1 stands for "none".
#include <string>
#include <string_view>

#include "platform/ui/Window.h"

namespace platform::ui {

class ListBox : public Window {
 public:
  ListBox() = default;
  explicit ListBox(Window window) : Window(window) {}

  // Inserts `text` at `position` (-1: at the end); the list's sort style
  // does not move it. Gives its position, or -1.
  int InsertAt(int position, std::u16string_view text) const;
  bool Delete(int position) const;
  // Selects item `position`; -1 clears the selection.
  void Select(int position) const;
  // Selects the first item that begins with `prefix`, ignoring case; with
  // no such item the selection is cleared. Gives the selected position.
  int SelectPrefix(std::u16string_view prefix) const;
  int Selected() const;
  int Count() const;
  std::u16string ItemText(int position) const;
  // The position of the item whose whole text equals `text`, ignoring
  // case; -1 when there is none.
  int FindExact(std::u16string_view text) const;
};

}  // namespace platform::ui
