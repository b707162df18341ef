// The create wizard while another program (a virus scanner, the search
// indexer, backup software) holds the new configuration file open without
// delete sharing for longer than the write waits: the system's reason is
// shown, and no shortcut is made for a connection whose files were not
// written.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/profiles/WizardFixture.h"
#include "tests/support/win32/HeldOpenFile.h"

namespace orvex {

namespace {

class HeldProfileFileTest : public testing::Test, public WizardFixture {};

std::u16string FailureText(std::uint32_t error) {
  return ProfileWriteFailureText({TextId::ConfigPath, {platform::FileWriteStep::Replace, error}});
}

TEST_F(HeldProfileFileTest, HeldForLongerIsShownAndNoShortcutIsMade) {
  const std::u16string name = FreshName("held");
  HeldOpenFile holder(Folder() / (name + u".ovpn"));
  ASSERT_TRUE(holder.Held());
  ExpectCreateStopsAtTheFiles(name, {FailureText(ERROR_SHARING_VIOLATION), FailureText(ERROR_ACCESS_DENIED)});
}

}  // namespace

}  // namespace orvex
