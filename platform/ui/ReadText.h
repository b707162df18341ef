#pragma once
// Reads a text from a control the platform's way: its length first, then a
// copy into a buffer with room for the terminating NUL.
#include <algorithm>
#include <string>

#include "platform/ui/Types.h"

namespace platform::ui {

// `length` is what the control reported (negative: no text); `copy` asks
// the control to fill the buffer and gives how many characters it copied.
template <typename Copy>
std::u16string ReadText(MessageResult length, Copy copy) {
  if (length <= 0) return {};
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const MessageResult copied = copy(text.data(), text.size());
  text.resize(static_cast<std::size_t>(std::clamp<MessageResult>(copied, 0, length)));
  return text;
}

}  // namespace platform::ui
