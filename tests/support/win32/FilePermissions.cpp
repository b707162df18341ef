#include "tests/support/FilePermissions.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <string>
#include <vector>

namespace {

std::string SidText(PSID sid) {
  LPSTR text = nullptr;
  if (!ConvertSidToStringSidA(sid, &text)) return "?";
  std::string result(text);
  LocalFree(text);
  return result;
}

bool IsCurrentUser(PSID sid) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  DWORD size = 0;
  // The first call only reports the size needed; the second fills the buffer.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  const bool ok = size && GetTokenInformation(token, TokenUser, user.data(), size, &size);
  CloseHandle(token);
  return ok && EqualSid(sid, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);
}

}  // namespace

testing::AssertionResult OnlyOwnerMayRead(const std::filesystem::path& file) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD error = GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                            &dacl, nullptr, &descriptor);
  if (error != ERROR_SUCCESS) return testing::AssertionFailure() << file << ": security not readable, error " << error;
  testing::AssertionResult result = testing::AssertionSuccess();
  bool userMayRead = false;
  // A missing DACL grants everyone full access, while an empty one grants nobody anything and
  // fails at the userMayRead check below.
  if (!dacl) result = testing::AssertionFailure() << file << " has no DACL: everyone may open it";
  for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
    ACE_HEADER* header = nullptr;
    // Only plain allow entries are weighed; other types are passed over.
    if (!GetAce(dacl, i, reinterpret_cast<void**>(&header)) || header->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    auto* ace = reinterpret_cast<ACCESS_ALLOWED_ACE*>(header);
    PSID sid = &ace->SidStart;
    if (IsCurrentUser(sid)) {
      userMayRead = userMayRead || (ace->Mask & (FILE_READ_DATA | GENERIC_READ | GENERIC_ALL)) != 0;
    } else if (!IsWellKnownSid(sid, WinBuiltinAdministratorsSid) && !IsWellKnownSid(sid, WinLocalSystemSid)) {
      result = testing::AssertionFailure() << file << " grants access to " << SidText(sid);
    }
  }
  // An earlier failure keeps its own message.
  if (result && !userMayRead) result = testing::AssertionFailure() << file << " is not readable by its owner";
  // dacl points into the descriptor, so it is freed only after the loop.
  LocalFree(descriptor);
  return result;
}

// Windows gives new files the permissions their folder passes on.
UsualFileCreationMask::UsualFileCreationMask() = default;

UsualFileCreationMask::~UsualFileCreationMask() = default;
