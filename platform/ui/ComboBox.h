#pragma once
// A drop-down list control (a combo box without typing) bound to a dialog
// control; it is the platform::DropDownList the program fills.
#include "platform/ui/DropDownList.h"
#include "platform/ui/Window.h"

namespace platform::ui {

class ComboBox : public Window, public DropDownList {
 public:
  ComboBox() = default;
  explicit ComboBox(Window window) : Window(window) {}

  int Add(const std::u16string& label) override;
  void Select(int index) override;
  int Selected() const override;
  int Count() const override;
  std::u16string ItemText(int index) const;
};

}  // namespace platform::ui
