#pragma once
// A named manual-reset event in the user's own session: once set it stays
// set, and every process that opens it by name sees that. The program tells
// the OpenVPN child to stop through one (its name is on the child's command
// line after --service).
//
// The events this program makes get security that only the user's elevated
// processes, the Administrators and the system may change (Windows,
// platform/base/NamedObjectTrust.h), or are files of this user that nobody
// else may open (Linux).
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
  // any file is touched, and so is a file of that name that is not this
  // user's own.
  explicit NamedEvent(const std::u16string& name);
  // The event of a child's owner, who must not rely on an event that any
  // other program could have made first (it could then set it whenever it
  // likes): creates `preferredName` not set, or opens it when it was made
  // as this program makes its events. When someone else holds that name,
  // the event gets a fresh one instead, `preferredName`, a dot and 16
  // random hexadecimal digits, which nobody can take in advance. Throws as
  // the constructor, and when no name could be had.
  static std::unique_ptr<NamedEvent> CreateOwn(const std::u16string& preferredName);
  ~NamedEvent();
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;

  void Set();
  // Clears the event for every holder; a later Wait waits again.
  void Reset();
  // True when the event is set or becomes set within `milliseconds`
  // (kWaitForever: no time-out).
  bool Wait(std::uint32_t milliseconds) const;
  // The name the event has.
  const std::u16string& Name() const { return name_; }

 private:
  struct Native;
  // Each half of the platform frees its own Native.
  struct NativeDeleter {
    void operator()(Native* native) const;
  };
  using NativePtr = std::unique_ptr<Native, NativeDeleter>;

  NamedEvent(std::u16string name, NativePtr native);
  // Creates or opens the event `name`; with `onlyOwn`, nullptr when it
  // exists and was not made as this program makes its events. Throws when
  // it can do neither.
  static NativePtr Open(const std::u16string& name, bool onlyOwn);

  std::u16string name_;
  NativePtr native_;
};

}  // namespace platform
