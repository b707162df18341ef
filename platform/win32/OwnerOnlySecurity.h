#pragma once
// Security for a file only its owner may open: a protected DACL (nothing
// inherited from the folder) that grants full access to the current user,
// the Administrators group and the system account, and to nobody else.
#include <windows.h>

#include <vector>

namespace platform::win32 {

class OwnerOnlySecurity {
 public:
  OwnerOnlySecurity() = default;
  OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
  OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;

  // Attributes for CreateFileW, valid while this object lives; null when
  // the DACL could not be built.
  SECURITY_ATTRIBUTES* Attributes();

 private:
  std::vector<BYTE> user_;  // TOKEN_USER of the current process
  std::vector<BYTE> administrators_;
  std::vector<BYTE> system_;
  std::vector<BYTE> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace platform::win32
