// Connect while another program (a virus scanner, the search indexer,
// backup software) holds the credentials file open without delete sharing:
// held for a moment, Connect waits for it and runs; held for longer, it
// shows the system's reason and starts nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/CodePage.h"
#include "platform/base/SystemError.h"
#include "platform/ui/MessageBoxes.h"
#include "profiles/ConnectionProfile.h"
#include "resources/resource.h"
#include "tests/connection/WindowTestFolder.h"
#include "tests/support/win32/HeldOpenFile.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;

std::u16string FailureText(std::uint32_t error) {
  return ProfileWriteFailureText({TextId::CredentialsPath, {platform::FileWriteStep::Replace, error}});
}

class HeldProfileFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.WriteConnection("wait\n");
    window_ = folder_.Open();
    ASSERT_TRUE(window_->Opened());
  }
  std::filesystem::path Credentials() const {
    return std::filesystem::path(folder_.Folder()) / (folder_.Name() + u".pass");
  }
  // A temporary file of a replace lies beside the credentials file.
  bool ReplaceUnderWay() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Folder()))
      if (entry.path().extension() == ".tmp") return true;
    return false;
  }
  // Connect with a new password, so that the credentials file must change.
  bool ConnectWithANewPassword() {
    return window_->Type(IDC_PASSWORD, u"another.Pw") && window_->Click(ui::CommandId::Ok);
  }
  void DisconnectAfterConnecting() {
    ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
    ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
    ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
  }

  WindowTestFolder folder_;
  std::unique_ptr<ConnectionWindowDriver> window_;
};

TEST_F(HeldProfileFileTest, HeldForLongerIsShownAndNothingStarts) {
  HeldOpenFile holder(Credentials());
  ASSERT_TRUE(holder.Held());
  ASSERT_TRUE(ConnectWithANewPassword());
  const auto boxes = window_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text == FailureText(ERROR_SHARING_VIOLATION) ||
              boxes[0].text == FailureText(ERROR_ACCESS_DENIED))
      << platform::WideToNarrow(boxes[0].text);
  EXPECT_EQ(boxes[0].caption, FormatText(TextId::ConnectFailedCaption, folder_.Name()));
  EXPECT_EQ(window_->Log(), u"Connection logs:");
  EXPECT_EQ(window_->Title(), u"Orvex - " + folder_.Name());
  EXPECT_TRUE(window_->Enabled(ui::CommandId::Ok));
  EXPECT_EQ(window_->Text(ui::CommandId::Ok), u"Connect");

  holder.LetGo();
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_NO_FATAL_FAILURE(DisconnectAfterConnecting());
  EXPECT_EQ(window_->MessageBoxes().size(), 1u);
}

TEST_F(HeldProfileFileTest, HeldForAMomentConnectWaitsAndRuns) {
  HeldOpenFile holder(Credentials());
  ASSERT_TRUE(holder.Held());
  // Let go shortly after the replace began: within its second of tries.
  std::atomic<bool> done{false};
  std::thread letGo([&] {
    while (!done.load() && !ReplaceUnderWay()) std::this_thread::sleep_for(2ms);
    std::this_thread::sleep_for(50ms);
    holder.LetGo();
  });
  const bool clicked = ConnectWithANewPassword();
  done.store(true);
  letGo.join();
  ASSERT_TRUE(clicked);
  ASSERT_NO_FATAL_FAILURE(DisconnectAfterConnecting());
  EXPECT_TRUE(window_->MessageBoxes().empty());
  std::ifstream in(Credentials(), std::ios::binary);
  const std::string credentials((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(credentials, "alice\r\nanother.Pw\r\n");
}

}  // namespace

}  // namespace orvex
