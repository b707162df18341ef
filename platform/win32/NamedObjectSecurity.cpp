#include "platform/win32/NamedObjectSecurity.h"

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <vector>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"

namespace platform::win32 {
namespace {

struct LocalFreeDeleter {
  void operator()(void* memory) const { LocalFree(memory); }
};
template <typename T>
using LocalMemory = std::unique_ptr<std::remove_pointer_t<T>, LocalFreeDeleter>;

std::vector<BYTE> TokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
  DWORD size = 0;
  GetTokenInformation(token, kind, nullptr, 0, &size);
  std::vector<BYTE> information(size);
  if (size == 0 || !GetTokenInformation(token, kind, information.data(), size, &size)) information.clear();
  return information;
}

std::optional<std::u16string> SidText(PSID sid) {
  LPWSTR text = nullptr;
  if (!sid || !ConvertSidToStringSidW(sid, &text)) return std::nullopt;
  const LocalMemory<LPWSTR> owned(text);
  return FromWide(text, wcslen(text));
}

// The RID of a label SID: its last sub-authority.
std::uint32_t LabelRid(PSID label) { return *GetSidSubAuthority(label, *GetSidSubAuthorityCount(label) - 1); }

std::optional<ObjectMaker> ReadObjectMaker() {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return std::nullopt;
  const UniqueHandle token(raw);
  const std::vector<BYTE> user = TokenInformation(token.Get(), TokenUser);
  const std::vector<BYTE> owner = TokenInformation(token.Get(), TokenOwner);
  const std::vector<BYTE> integrity = TokenInformation(token.Get(), TokenIntegrityLevel);
  if (user.empty() || owner.empty() || integrity.empty()) return std::nullopt;
  const auto userSid = SidText(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
  const auto ownerSid = SidText(reinterpret_cast<const TOKEN_OWNER*>(owner.data())->Owner);
  if (!userSid || !ownerSid) return std::nullopt;
  return ObjectMaker{*userSid, *ownerSid,
                     LabelRid(reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(integrity.data())->Label.Sid)};
}

// The label of an object's SACL, if it has one.
std::optional<std::uint32_t> MandatoryLabel(PACL sacl) {
  if (!sacl) return std::nullopt;
  for (DWORD index = 0; index < sacl->AceCount; ++index) {
    ACE_HEADER* ace = nullptr;
    if (GetAce(sacl, index, reinterpret_cast<void**>(&ace)) && ace->AceType == SYSTEM_MANDATORY_LABEL_ACE_TYPE)
      return LabelRid(&reinterpret_cast<SYSTEM_MANDATORY_LABEL_ACE*>(ace)->SidStart);
  }
  return std::nullopt;
}

// A boundary descriptor with the SIDs of `boundary`, deleted when done.
class Boundary {
 public:
  explicit Boundary(const NamespaceBoundary& boundary)
      : descriptor_(CreateBoundaryDescriptorW(AsWide(boundary.name), 0)) {
    if (!descriptor_) return;
    for (const std::u16string& sid : boundary.sids) {
      if (!Add(sid, AddSIDToBoundaryDescriptor)) return;
    }
    complete_ = Add(boundary.integritySid, AddIntegrityLabelToBoundaryDescriptor);
  }
  ~Boundary() {
    if (descriptor_) DeleteBoundaryDescriptor(descriptor_);
  }
  Boundary(const Boundary&) = delete;
  Boundary& operator=(const Boundary&) = delete;

  HANDLE Get() const { return complete_ ? descriptor_ : nullptr; }

 private:
  bool Add(const std::u16string& text, BOOL(WINAPI* add)(HANDLE*, PSID)) {
    PSID sid = nullptr;
    if (!ConvertStringSidToSidW(AsWide(text), &sid)) return false;
    const LocalMemory<PSID> owned(sid);
    return add(&descriptor_, sid) != FALSE;
  }

  HANDLE descriptor_;
  bool complete_ = false;
};

std::u16string OpenProgramNamespace() {
  const auto& maker = ProcessObjectMaker();
  DWORD session = 0;
  if (!maker || !ProcessIdToSessionId(GetCurrentProcessId(), &session)) return {};
  const NamespaceBoundary plan = OwnNamespaceBoundary(*maker, session);
  const Boundary boundary(plan);
  OwnObjectSecurity security(*maker);
  if (!boundary.Get() || !security.Attributes()) return {};
  // The first instance creates it, every later one opens it; only processes
  // within the boundary can do either. The handle is never closed: the
  // namespace stays while any instance holds it, and each holds it until
  // it ends.
  HANDLE space = CreatePrivateNamespaceW(security.Attributes(), boundary.Get(), AsWide(plan.alias));
  if (!space) space = OpenPrivateNamespaceW(boundary.Get(), AsWide(plan.alias));
  return space ? plan.alias + u"\\" : std::u16string();
}

}  // namespace

const std::optional<ObjectMaker>& ProcessObjectMaker() {
  static const std::optional<ObjectMaker> maker = ReadObjectMaker();
  return maker;
}

OwnObjectSecurity::OwnObjectSecurity(const ObjectMaker& maker) {
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(AsWide(OwnObjectSddl(maker)), SDDL_REVISION_1, &descriptor_,
                                                            nullptr))
    descriptor_ = nullptr;
  attributes_ = SECURITY_ATTRIBUTES{sizeof(SECURITY_ATTRIBUTES), descriptor_, FALSE};
}

OwnObjectSecurity::~OwnObjectSecurity() {
  if (descriptor_) LocalFree(descriptor_);
}

bool TrustsExistingObject(HANDLE handle, const ObjectMaker& maker) {
  PSID owner = nullptr;
  PACL sacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(handle, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION, &owner,
                      nullptr, nullptr, &sacl, &descriptor) != ERROR_SUCCESS)
    return false;
  const LocalMemory<PSECURITY_DESCRIPTOR> owned(descriptor);
  return TrustsFoundObject(FoundObject{SidText(owner), MandatoryLabel(sacl)}, maker);
}

const std::u16string& PrivateNamespacePrefix() {
  static const std::u16string prefix = OpenProgramNamespace();
  return prefix;
}

}  // namespace platform::win32
