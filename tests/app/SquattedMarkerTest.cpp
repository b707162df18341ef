// Instance markers that another program made first, as any program of the
// user's session can (the name squatter, NameSquatter.cpp, makes them with
// the default security): a start never ends without a word because of
// one, and never sends the squatter's window anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/InstanceMarker.h"
#include "tests/app/ProbeProcess.h"
#include "tests/app/Squatter.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/UniqueName.h"

namespace orvex {

namespace {

std::u16string FreshName() { return UniqueWideName("squatted"); }

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SquattedMarkerTest : public testing::Test {
 protected:
  Squatter Squat(const std::string& kind) { return Squatter(SiblingProgram("name_squatter"), kind, name_); }

  const std::u16string name_ = FreshName();
};

TEST_F(SquattedMarkerTest, IsNotAnotherInstance) {
  for (const char* kind : {"marker-starting", "marker-window"}) {
    SCOPED_TRACE(kind);
    Squatter squatter = Squat(kind);
    ASSERT_TRUE(squatter.Ready());
    InstanceMarker marker;
    EXPECT_EQ(marker.Claim(name_), InstanceMarker::kNoOtherInstance);
    EXPECT_EQ(marker.OtherProcess(), 0u);
  }
}

TEST_F(SquattedMarkerTest, HoldingAStartingInstanceLetsTheStartOpenItsWindow) {
  Squatter squatter = Squat("marker-starting");
  ASSERT_TRUE(squatter.Ready());
  ProbeProcess start(name_);
  ASSERT_TRUE(start.Started());
  EXPECT_TRUE(start.WaitFor("window")) << "the start ended at once";
  start.CloseWindow();
  EXPECT_TRUE(start.WaitForEnd());
}

TEST_F(SquattedMarkerTest, HoldingTheSquattersWindowLetsTheStartOpenItsOwnAndSendsItNothing) {
  Squatter squatter = Squat("marker-window");
  ASSERT_TRUE(squatter.Window());
  ASSERT_TRUE(squatter.Ready());
  ProbeProcess start(name_);
  ASSERT_TRUE(start.Started());
  EXPECT_TRUE(start.WaitFor("window")) << "the start ended at once";
  start.CloseWindow();
  ASSERT_TRUE(start.WaitForEnd());
  // Whatever the start posted to the squatter's window has arrived by now:
  // the squatter handles its queue before it ends.
  EXPECT_FALSE(Holds(squatter.Release(), "notice"));
}

// The program's own marker whose window has gone, its handle now naming a
// window of another process: the notice goes to nobody.
TEST_F(SquattedMarkerTest, OwnMarkerNamingAnotherProcesssWindowSendsItNothing) {
  Squatter squatter = Squat("window");
  const auto window = squatter.Window();
  ASSERT_TRUE(window);
  ASSERT_TRUE(squatter.Ready());
  InstanceMarker ours;
  ASSERT_EQ(ours.Claim(name_), InstanceMarker::kNoOtherInstance);
  ours.Publish(InstanceMarker::WindowOf(static_cast<std::int32_t>(std::stol(*window))));

  ProbeProcess start(name_);
  ASSERT_TRUE(start.Started());
  ASSERT_TRUE(start.WaitForEnd());
  EXPECT_EQ(start.Lines(), std::vector<std::string>{"ended"});
  EXPECT_FALSE(Holds(squatter.Release(), "notice"));
}

}  // namespace

}  // namespace orvex
