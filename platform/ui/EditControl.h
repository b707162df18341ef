#pragma once
// An edit control: its text selection, replacing the selection, the limit
// on what the user may type, and scrolling the caret into view.
#include <string_view>

#include "platform/ui/Window.h"

namespace platform::ui {

class EditControl : public Window {
 public:
  using Window::Window;
  EditControl() = default;
  explicit EditControl(Window window) : Window(window) {}

  // Selects characters [start, end); end -1 means to the end of the text.
  void Select(int start, int end) const;
  void SelectAll() const { Select(0, -1); }
  // Puts the caret after the last character, with nothing selected.
  void SelectEnd() const;
  // Replaces the selection (or inserts at the caret); not undoable.
  void ReplaceSelection(std::u16string_view text) const;
  void ScrollCaretIntoView() const;
  // The most characters the user may type (text set by the program is not
  // limited); 0 allows as many as the control can hold.
  void LimitText(int characters) const;
};

}  // namespace platform::ui
