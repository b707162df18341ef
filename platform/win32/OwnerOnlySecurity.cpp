/*
 * Builds the attributes from the inside out: three SIDs, an access list sized for them, a
 * descriptor pointing to the list, and attributes pointing to the descriptor. All of these live in
 * the object's members, because the result refers to them by address. Any step that fails gives
 * null.
 */
#include "platform/win32/OwnerOnlySecurity.h"

#include "platform/win32/UniqueHandle.h"

namespace platform::win32 {
namespace {

bool CurrentUser(std::vector<BYTE>& tokenUser) {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
  const UniqueHandle token(raw);
  DWORD size = 0;
  // Passing no buffer makes this call only report the size needed, which depends on the length of
  // the user's SID.
  GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
  if (size == 0) return false;
  tokenUser.resize(size);
  return GetTokenInformation(token.Get(), TokenUser, tokenUser.data(), size, &size);
}

bool WellKnown(WELL_KNOWN_SID_TYPE type, std::vector<BYTE>& sid) {
  DWORD size = SECURITY_MAX_SID_SIZE;
  sid.resize(size);
  return CreateWellKnownSid(type, nullptr, sid.data(), &size);
}

}  // namespace

SECURITY_ATTRIBUTES* OwnerOnlySecurity::Attributes() {
  if (!CurrentUser(user_) || !WellKnown(WinBuiltinAdministratorsSid, administrators_) ||
      !WellKnown(WinLocalSystemSid, system_))
    return nullptr;
  PSID const sids[] = {reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid, administrators_.data(), system_.data()};

  DWORD aclSize = sizeof(ACL);
  // The entry structure already includes the first DWORD of its SID, so that is subtracted: a
  // 28-byte SID needs 12 - 4 + 28 = 36 bytes.
  for (PSID sid : sids) aclSize += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid);
  acl_.resize(aclSize);
  auto* acl = reinterpret_cast<ACL*>(acl_.data());
  if (!InitializeAcl(acl, aclSize, ACL_REVISION)) return nullptr;
  for (PSID sid : sids) {
    if (!AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid)) return nullptr;
  }
  if (!InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) ||
      !SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
    return nullptr;
  attributes_ = SECURITY_ATTRIBUTES{sizeof(SECURITY_ATTRIBUTES), &descriptor_, FALSE};
  return &attributes_;
}

}  // namespace platform::win32
