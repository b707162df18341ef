// Connect when memory runs out at one point of it, for every point in
// turn: from reading the fields through writing the files and starting the
// child to showing the new state. The framework reports the failure, and
// the window must stay usable: its button enabled, a child that was started
// either stopped or kept (and then ended by Disconnect), never left behind,
// and Close ending the program once no child runs.
#include <gtest/gtest.h>

#include "resources/resource.h"
#include "tests/connection/AllocationFailure.h"
#include "tests/connection/WindowTestFolder.h"
#include "tests/support/ChildProcesses.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;

TEST(ConnectAllocationFailureTest, EveryFailedAllocationOfAConnectLeavesTheWindowUsable) {
  WindowTestFolder folder;
  folder.WriteConnection("put running\\n\nwait\n");
  const std::string child = ScriptedChildFolder::kExecutable;
  ASSERT_TRUE(WaitUntilNoChildProcessIsLeft(child, std::chrono::seconds(0)));
  for (std::size_t failing = 1;; ++failing) {
    SCOPED_TRACE(testing::Message() << "allocation " << failing << " of the click fails");
    const auto window = folder.Open();
    ASSERT_TRUE(window->Opened());
    FailNthAllocation(window->WindowThread(), failing);
    const bool clicked = window->Click(ui::CommandId::Ok);
    const bool failed = StopFailingAllocations();
    ASSERT_TRUE(clicked);
    // The window goes on between the click's end and the stop (the child's
    // first line may come): what failed there is reported by now too.
    window->Sync();

    if (!failed) {
      // The click needs fewer allocations: it went through whole, and
      // every one of its allocations has failed once before.
      // A click that stopped early for another reason (a child that could
      // not start) would look the same: it must have reported nothing.
      ASSERT_GT(failing, 1u);
      ASSERT_TRUE(window->MessageBoxes().empty()) << window->Describe();
      ASSERT_TRUE(window->WaitForState(ConnectionState::Connecting)) << window->Describe();
      ASSERT_TRUE(window->Click(ui::CommandId::Ok));
      ASSERT_TRUE(window->WaitForState(ConnectionState::Disconnected));
      ASSERT_TRUE(window->Click(ui::CommandId::Cancel));
      ASSERT_EQ(window->WaitForEnd(), ui::CommandId::Cancel);
      ASSERT_TRUE(WaitUntilNoChildProcessIsLeft(child, kWindowPatience));
      break;
    }

    const auto boxes = window->MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the failure is reported once";
    EXPECT_EQ(boxes[0].text, u"std::bad_alloc");
    ASSERT_TRUE(window->Enabled(ui::CommandId::Ok)) << "the button must stay usable";
    ASSERT_TRUE(window->Click(ui::CommandId::Cancel));
    const auto shown = window->WindowStateNow();
    if (shown && !shown->visible) {
      // Close hid the window: it keeps a child, which the button must now
      // disconnect, whatever the failure left the window showing.
      ASSERT_TRUE(window->Click(ui::CommandId::Ok));
      ASSERT_TRUE(window->WaitForState(ConnectionState::Disconnected)) << "the button did not disconnect the child";
      ASSERT_TRUE(window->Click(ui::CommandId::Cancel));
    }
    ASSERT_EQ(window->WaitForEnd(), ui::CommandId::Cancel) << "Close did not end an idle window";
    ASSERT_TRUE(WaitUntilNoChildProcessIsLeft(child, kWindowPatience)) << "a started child was left running";
  }
}

}  // namespace

}  // namespace orvex
