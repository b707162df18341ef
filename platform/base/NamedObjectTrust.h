#pragma once
// Which named kernel objects of the session the program may rely on, as
// plain data, so that the rule is the same on every build and can be
// checked without the system that applies it.
//
// Any program of the user's session may create a name before the program
// does, also an unelevated one; and Windows hands the program such an
// object as if it were its own (CreateEvent and CreateFileMapping open what
// exists). So the program makes its objects so that only its own elevated
// instances, the Administrators and the system can change them (a DACL for
// those three and a mandatory label at its own integrity level), and it
// relies on an object it found only when its maker could have been one of
// those: an owner among them and a label at least as high as its own. An
// object without a label counts as medium integrity, as the system treats
// it; one without an owner was made by nobody the program knows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Integrity levels as the RID of their label SID (S-1-16-<rid>).
inline constexpr std::uint32_t kLowIntegrity = 0x1000;
inline constexpr std::uint32_t kMediumIntegrity = 0x2000;
inline constexpr std::uint32_t kHighIntegrity = 0x3000;
inline constexpr std::uint32_t kSystemIntegrity = 0x4000;

inline constexpr char16_t kAdministratorsSid[] = u"S-1-5-32-544";
inline constexpr char16_t kLocalSystemSid[] = u"S-1-5-18";

// The process that makes or finds an object, as its token describes it.
struct ObjectMaker {
  std::u16string userSid;
  // The owner the system gives the objects it creates (for an elevated
  // administrator the Administrators group).
  std::u16string defaultOwnerSid;
  std::uint32_t integrity = kMediumIntegrity;
};

// What the system says about an object that existed already.
struct FoundObject {
  std::optional<std::u16string> ownerSid;
  // The RID of its mandatory label; none when it has none.
  std::optional<std::uint32_t> label;
};

// The security the program gives its own named objects, in the security
// descriptor string format: a protected DACL (nothing inherited) granting
// all access to the system, the Administrators and `maker`'s user, and a
// no-write-up mandatory label at `maker`'s integrity level.
std::u16string OwnObjectSddl(const ObjectMaker& maker);

// Whether `found` may have been made by `maker`'s own kind (see above).
bool TrustsFoundObject(const FoundObject& found, const ObjectMaker& maker);

// The private namespace that holds the program's instance markers: one per
// user and session, isolated by a boundary that only that user's processes
// which are also Administrators at the program's integrity level are in.
struct NamespaceBoundary {
  std::u16string name;
  std::vector<std::u16string> sids;
  std::u16string integritySid;
  // The prefix the program's object names take inside it.
  std::u16string alias;
};

NamespaceBoundary OwnNamespaceBoundary(const ObjectMaker& maker, std::uint32_t sessionId);

}  // namespace platform
