#pragma once
// What the instance-control tests and their probe program (an OrvexGUI of
// the test build, GuiInstanceProbe.cpp) agree on.
#include <string>

#include "platform/Environment.h"

namespace orvex {

// The event that tells the probe started with `argumentText` to close its
// window: a name made of the text's UTF-16 units in hexadecimal, so that
// any argument text gives a valid name. Probes for an argument that several
// tests use ("/Create") tell theirs apart by ORVEX_PROBE_TAG, which the
// probe inherits from the test.
inline std::u16string ProbeCloseEventName(const std::u16string& argumentText) {
  constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string name = u"OrvexProbe.";
  for (const char16_t unit : argumentText) {
    for (int shift = 12; shift >= 0; shift -= 4) name += kDigits[(unit >> shift) & 0xF];
  }
  if (const auto tag = platform::ReadEnvironmentVariable(u"ORVEX_PROBE_TAG")) name += u"." + *tag;
  return name + u".Close";
}

}  // namespace orvex
