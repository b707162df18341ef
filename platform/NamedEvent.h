#pragma once
// A named manual-reset event in the user's own session: once set it stays
// set, and every process that opens it by name sees that. The program tells
// the OpenVPN child to stop through one (its name is on the child's command
// line after --service).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Wait.h"

namespace platform {

class NamedEvent {
 public:
  // Creates the event not set, or opens the existing event of that name as
  // it is. Throws std::system_error when it can do neither. On Linux, where
  // the event is a file, a name that is not a plain file name (empty, or
  // holding a path separator or a control character) is refused so, before
  // any file is touched.
  explicit NamedEvent(const std::u16string& name);
  ~NamedEvent();
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;

  void Set();
  // Clears the event for every holder; a later Wait waits again.
  void Reset();
  // True when the event is set or becomes set within `milliseconds`
  // (kWaitForever: no time-out).
  bool Wait(std::uint32_t milliseconds) const;

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

}  // namespace platform
