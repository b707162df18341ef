#pragma once
// At most one connection window per connection name in the user's session.
// The marker is a named 8-byte shared block (its name: text 190 with the
// connection name) holding two 32-bit values: first -1 while an instance
// owns the name but has no window yet, then that window's handle; second
// the id of that instance's process. The application object holds it for
// the whole process, so the name stays taken until the process ends.
//
// A block of that name that this program did not make (any program of the
// session can make one first, holding -1 or some window of its own) is not
// obeyed: the instance then opens its window without instance control.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/NamedSharedMemory.h"
#include "platform/ui/Types.h"

namespace orvex {

class InstanceMarker {
 public:
  // What Claim found another instance doing.
  static constexpr std::int32_t kNoOtherInstance = 0;
  static constexpr std::int32_t kOtherInstanceStarting = -1;

  // Creates the marker of `connectionName`, or opens the one another
  // instance made, and gives:
  //   kNoOtherInstance        this instance opens its window (also when
  //                           the marker cannot be made, or is not this
  //                           program's: no instance control);
  //   kOtherInstanceStarting  another instance owns the name and has no
  //                           window yet, or its marker cannot be read;
  //   anything else           the handle of the other instance's window
  //                           (WindowOf gives it back as a handle).
  std::int32_t Claim(const std::u16string& connectionName);

  // Writes this instance's window into the marker it created, then unmaps
  // its view; the marker itself stays held. Does nothing when this
  // instance did not create the marker or has published already.
  void Publish(platform::ui::WindowHandle window);

  // The process of the other instance whose marker Claim found; 0 when it
  // found none.
  std::uint32_t OtherProcess() const { return otherProcess_; }

  // The window named by a value Claim gave.
  static platform::ui::WindowHandle WindowOf(std::int32_t value);

 private:
  // The marker's two values, in this order.
  enum Slot : std::size_t { kWindowSlot, kProcessSlot, kSlots };

  platform::NamedSharedMemory memory_;
  platform::SharedMemoryView view_;
  std::uint32_t otherProcess_ = 0;
};

}  // namespace orvex
