#include "platform/ui/headless/WindowMailbox.h"
#include "tests/support/UniqueName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::headless::WindowMailbox;
using platform::ui::NoticeId;

// A handle number no other test run uses.
std::uintptr_t FreshWindow() { return (static_cast<std::uintptr_t>(ProcessTag()) << 24) + NextSerial(); }

TEST(WindowMailboxTest, PostReturnsOnceTheNoticeIsDelivered) {
  const std::uintptr_t window = FreshWindow();
  std::vector<NoticeId> delivered;
  const auto mailbox = WindowMailbox::Open(window, [&](NoticeId notice) { delivered.push_back(notice); });
  ASSERT_TRUE(mailbox);
  ASSERT_TRUE(platform::headless::PostToMailbox(window, 10));
  ASSERT_TRUE(platform::headless::PostToMailbox(window, 0));
  // The highest notice that is still one of the platform's private messages.
  ASSERT_TRUE(platform::headless::PostToMailbox(window, 0x3FFF));
  // Delivery happened before the post returned: no wait is needed.
  EXPECT_EQ(delivered, (std::vector<NoticeId>{10, 0, 0x3FFF}));
  EXPECT_FALSE(platform::headless::PostToMailbox(window, 0x4000)) << "past the platform's private messages";
  EXPECT_EQ(delivered.size(), 3u);
}

TEST(WindowMailboxTest, OneHolderPerWindowAndNoneOnceClosed) {
  const std::uintptr_t window = FreshWindow();
  auto mailbox = WindowMailbox::Open(window, [](NoticeId) {});
  ASSERT_TRUE(mailbox);
  EXPECT_FALSE(WindowMailbox::Open(window, [](NoticeId) {}));
  mailbox.reset();
  EXPECT_FALSE(platform::headless::PostToMailbox(window, 10));
  EXPECT_TRUE(WindowMailbox::Open(window, [](NoticeId) {}));
}

TEST(WindowMailboxTest, PostToAWindowNobodyHoldsFails) {
  EXPECT_FALSE(platform::headless::PostToMailbox(FreshWindow(), 10));
}

}  // namespace
