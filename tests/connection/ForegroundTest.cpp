// The connection window asks for the foreground when it shows itself (a
// second start, the child's end). While the user works in another program
// and nothing handed the foreground on, the platform refuses: the window
// still shows, and its taskbar button flashes until the user turns to it.
#include <gtest/gtest.h>

#include <string>

#include "connection/WindowNotices.h"
#include "platform/ui/Window.h"
#include "tests/connection/WindowTestFolder.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;

class ForegroundTest : public testing::Test {
 protected:
  void Open(std::string_view script) {
    folder_.WriteConnection(script);
    window_ = folder_.Open();
    ASSERT_TRUE(window_->Opened());
  }

  // The window is shown, is not in front and flashes; once the user turns
  // to it, it is in front and flashes no more.
  void ExpectShownAndFlashingUntilTheUserTurnsToIt() {
    EXPECT_TRUE(window_->Visible());
    EXPECT_FALSE(window_->InFront());
    EXPECT_TRUE(window_->WindowStateNow()->flashing);
    System().ActivateByUser(window_->Window());
    EXPECT_TRUE(window_->InFront());
    EXPECT_FALSE(window_->WindowStateNow()->flashing);
  }

  static platform::headless::HeadlessWindowSystem& System() { return ConnectionWindowDriver::System(); }

  // The window system is the whole test program's: the other program must
  // not keep the foreground from the next test's windows.
  void TearDown() override {
    if (window_ && window_->Opened()) System().ActivateByUser(window_->Window());
  }

  WindowTestFolder folder_;
  std::unique_ptr<ConnectionWindowDriver> window_;
};

TEST_F(ForegroundTest, ChildEndingWhileTheUserWorksElsewhereShowsTheWindowFlashing) {
  ASSERT_NO_FATAL_FAILURE(Open("put AUTH: Received control message: AUTH_FAILED\\n\nwait\n"));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
  window_->Sync();
  System().Show(window_->Window(), ui::ShowCommand::Hide);
  System().GiveForegroundToAnotherProgram();

  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
  window_->Sync();
  ExpectShownAndFlashingUntilTheUserTurnsToIt();
}

TEST_F(ForegroundTest, ShowRunningThatWasNotHandedTheForegroundShowsTheWindowFlashing) {
  ASSERT_NO_FATAL_FAILURE(Open("wait\n"));
  System().Show(window_->Window(), ui::ShowCommand::Hide);
  System().GiveForegroundToAnotherProgram();
  EXPECT_TRUE(window_->Notice(kShowRunningNotice));
  ExpectShownAndFlashingUntilTheUserTurnsToIt();
}

TEST_F(ForegroundTest, ShowRunningThatWasHandedTheForegroundComesToTheFront) {
  ASSERT_NO_FATAL_FAILURE(Open("wait\n"));
  System().Show(window_->Window(), ui::ShowCommand::Hide);
  System().GiveForegroundToAnotherProgram();
  ASSERT_TRUE(platform::ui::Window(window_->Window()).AllowForeground());
  EXPECT_TRUE(window_->Notice(kShowRunningNotice));
  EXPECT_TRUE(window_->Visible());
  EXPECT_TRUE(window_->InFront());
  EXPECT_FALSE(window_->WindowStateNow()->flashing);
}

}  // namespace

}  // namespace orvex
