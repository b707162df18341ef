#include "platform/base/NamedObjectTrust.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform {

namespace {

std::u16string Decimal(std::uint32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string IntegritySid(std::uint32_t rid) { return u"S-1-16-" + Decimal(rid); }

}  // namespace

std::u16string OwnObjectSddl(const ObjectMaker& maker) {
  // GA: generic all, mapped by each kind of object to everything it has.
  // NW: a process below the label may not write, whatever the DACL says.
  return u"D:P(A;;GA;;;SY)(A;;GA;;;BA)(A;;GA;;;" + maker.userSid + u")S:(ML;;NW;;;" + IntegritySid(maker.integrity) +
         u")";
}

bool TrustsFoundObject(const FoundObject& found, const ObjectMaker& maker) {
  if (!found.ownerSid) return false;
  const std::array<std::u16string_view, 4> trustedOwners = {maker.userSid, maker.defaultOwnerSid, kAdministratorsSid,
                                                            kLocalSystemSid};
  if (std::find(trustedOwners.begin(), trustedOwners.end(), *found.ownerSid) == trustedOwners.end()) return false;
  // The user's own unelevated programs have the user as their owner too:
  // only the label tells them apart.
  return found.label.value_or(kMediumIntegrity) >= maker.integrity;
}

NamespaceBoundary OwnNamespaceBoundary(const ObjectMaker& maker, std::uint32_t sessionId) {
  return NamespaceBoundary{u"Orvex.Session" + Decimal(sessionId),
                           {maker.userSid, kAdministratorsSid},
                           IntegritySid(maker.integrity),
                           u"Orvex"};
}

}  // namespace platform
