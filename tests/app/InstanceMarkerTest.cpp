#include "app/InstanceMarker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/NamedSharedMemory.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/UniqueName.h"

namespace orvex {

namespace {

using platform::ui::WindowHandle;

// A connection name no other test run uses.
std::string FreshName() { return UniqueName("marker-test"); }

// Copies character by character, which is right for ASCII only.
std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// What another process finds when it claims `name`.
std::string ClaimInAnotherProcess(const std::string& name) {
  const ChildRun run = RunChildProgram(SiblingProgram("marker_probe"), {name});
  EXPECT_EQ(run.exitCode, 0);
  // Cut at the first CR or LF, so the platform's line ending does not matter. The child has ended
  // by now and holds nothing any more.
  return run.output.substr(0, run.output.find_first_of("\r\n"));
}

TEST(InstanceMarkerTest, FirstInstanceOwnsTheNameAndAnotherProcessSeesItStarting) {
  const std::string name = FreshName();
  InstanceMarker first;
  EXPECT_EQ(first.Claim(Wide(name)), InstanceMarker::kNoOtherInstance);
  EXPECT_EQ(ClaimInAnotherProcess(name), "-1");
}

TEST(InstanceMarkerTest, AnotherProcessReadsThePublishedWindow) {
  const std::string name = FreshName();
  InstanceMarker first;
  ASSERT_EQ(first.Claim(Wide(name)), InstanceMarker::kNoOtherInstance);
  first.Publish(static_cast<WindowHandle>(0x2A0C4));
  // The child prints decimal, so 0x2A0C4 is expected as 172228.
  EXPECT_EQ(ClaimInAnotherProcess(name), std::to_string(0x2A0C4));
}

TEST(InstanceMarkerTest, DifferentNamesAreIndependent) {
  const std::string name = FreshName();
  InstanceMarker first;
  ASSERT_EQ(first.Claim(Wide(name)), InstanceMarker::kNoOtherInstance);
  EXPECT_EQ(ClaimInAnotherProcess(FreshName()), "0");
}

TEST(InstanceMarkerTest, NameIsFreeAgainOnceEveryHolderHasEnded) {
  const std::string name = FreshName();
  EXPECT_EQ(ClaimInAnotherProcess(name), "0");
  EXPECT_EQ(ClaimInAnotherProcess(name), "0");

  // On the heap so that the hold can be given up in mid-test.
  auto holder = std::make_unique<InstanceMarker>();
  ASSERT_EQ(holder->Claim(Wide(name)), InstanceMarker::kNoOtherInstance);
  holder->Publish(static_cast<WindowHandle>(0x1234));
  ASSERT_EQ(ClaimInAnotherProcess(name), std::to_string(0x1234));
  holder.reset();
  EXPECT_EQ(ClaimInAnotherProcess(name), "0");
}

TEST(InstanceMarkerTest, MarkerIsNamedByText190WithTheConnectionName) {
  const std::string name = FreshName();
  InstanceMarker marker;
  ASSERT_EQ(marker.Claim(Wide(name)), InstanceMarker::kNoOtherInstance);

  platform::NamedSharedMemory memory;
  ASSERT_EQ(memory.Create(u"Orvex - " + Wide(name), 8), platform::SharedMemoryOpening::OpenedExisting);
  EXPECT_EQ(memory.Map(false).ReadInt32(), -1);
}

TEST(InstanceMarkerTest, WindowHandleSurvivesTheRoundTripThroughTheMarker) {
  const std::string name = FreshName();
  InstanceMarker first;
  InstanceMarker second;
  ASSERT_EQ(first.Claim(Wide(name)), InstanceMarker::kNoOtherInstance);
  EXPECT_EQ(second.Claim(Wide(name)), InstanceMarker::kOtherInstanceStarting);
  // Handles with the top bit of their 32 bits set come back sign-extended.
  const auto window = InstanceMarker::WindowOf(static_cast<std::int32_t>(0x8001F00Eu));
  first.Publish(window);
  InstanceMarker third;
  EXPECT_EQ(InstanceMarker::WindowOf(third.Claim(Wide(name))), window);
}

TEST(InstanceMarkerTest, PublishWritesOnlyOnceAndOnlyThroughTheCreatorsView) {
  const std::string name = FreshName();
  // A marker whose creator never wrote into it holds 0: the next instance
  // opens its own window, but its view is read-only and stays untouched.
  platform::NamedSharedMemory creator;
  ASSERT_EQ(creator.Create(u"Orvex - " + Wide(name), 8), platform::SharedMemoryOpening::Created);
  InstanceMarker late;
  ASSERT_EQ(late.Claim(Wide(name)), InstanceMarker::kNoOtherInstance);
  late.Publish(static_cast<WindowHandle>(0x777));
  EXPECT_EQ(creator.Map(false).ReadInt32(), 0);

  const std::string other = FreshName();
  InstanceMarker first;
  ASSERT_EQ(first.Claim(Wide(other)), InstanceMarker::kNoOtherInstance);
  first.Publish(static_cast<WindowHandle>(0x100));
  first.Publish(static_cast<WindowHandle>(0x200));
  EXPECT_EQ(ClaimInAnotherProcess(other), std::to_string(0x100));
}

TEST(InstanceMarkerTest, NameTheSystemRefusesLeavesTheInstanceUncontrolled) {
  // Windows does not allow a backslash inside the name of a kernel object. Without a marker
  // neither claim can see the other, so both report a free name although the first is still held.
  const std::u16string name = Wide(FreshName()) + u"\\part";
  InstanceMarker first;
  InstanceMarker second;
  EXPECT_EQ(first.Claim(name), InstanceMarker::kNoOtherInstance);
  EXPECT_EQ(second.Claim(name), InstanceMarker::kNoOtherInstance);
}

}  // namespace

}  // namespace orvex
