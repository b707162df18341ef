#pragma once
// The Windows side of platform/base/NamedObjectTrust.h: this process as the
// maker of named objects, the security its objects get, what an object
// found already there says about its maker, and the private namespace of
// the program's instance markers.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/base/NamedObjectTrust.h"

namespace platform::win32 {

// This process's user, default owner and integrity level, read from its
// token once; nothing when the token cannot be read.
const std::optional<ObjectMaker>& ProcessObjectMaker();

// Security attributes for a new object of this process (OwnObjectSddl).
class OwnObjectSecurity {
 public:
  explicit OwnObjectSecurity(const ObjectMaker& maker);
  ~OwnObjectSecurity();
  OwnObjectSecurity(const OwnObjectSecurity&) = delete;
  OwnObjectSecurity& operator=(const OwnObjectSecurity&) = delete;

  // Valid while this object lives; null when the descriptor could not be
  // built (the thread's last error says why).
  SECURITY_ATTRIBUTES* Attributes() { return descriptor_ ? &attributes_ : nullptr; }

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  SECURITY_ATTRIBUTES attributes_{};
};

// Whether the object `handle` opened, which existed before, may be relied
// on (TrustsFoundObject). False when its owner and label cannot be read.
bool TrustsExistingObject(HANDLE handle, const ObjectMaker& maker);

// The prefix ("alias\") of the program's private namespace, opened or
// created once for the whole process and held until it ends; empty when
// the system offers none (wine has none), and names then stay in the
// session's namespace, where the trust check alone guards them.
const std::u16string& PrivateNamespacePrefix();

}  // namespace platform::win32
