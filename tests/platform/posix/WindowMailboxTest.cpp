#include "platform/WindowMailbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

namespace {

using platform::MailboxMessage;
using platform::WindowMailbox;

// A handle number no other test run uses.
std::uintptr_t FreshWindow() {
  static std::atomic<unsigned> counter{0};
  return static_cast<std::uintptr_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 16 + counter++;
}

TEST(WindowMailboxTest, PostReturnsOnceTheMessageIsDelivered) {
  const std::uintptr_t window = FreshWindow();
  std::vector<MailboxMessage> delivered;
  const auto mailbox = WindowMailbox::Open(window, [&](const MailboxMessage& message) { delivered.push_back(message); });
  ASSERT_TRUE(mailbox);
  ASSERT_TRUE(platform::PostToMailbox(window, {0x800A, 0xFFFFFFFFFFFFFFFFull, -7}));
  // Delivery happened before the post returned: no wait is needed.
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].message, 0x800Au);
  EXPECT_EQ(delivered[0].wParam, 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(delivered[0].lParam, -7);
}

TEST(WindowMailboxTest, OneHolderPerWindowAndNoneOnceClosed) {
  const std::uintptr_t window = FreshWindow();
  auto mailbox = WindowMailbox::Open(window, [](const MailboxMessage&) {});
  ASSERT_TRUE(mailbox);
  EXPECT_FALSE(WindowMailbox::Open(window, [](const MailboxMessage&) {}));
  mailbox.reset();
  EXPECT_FALSE(platform::PostToMailbox(window, {}));
  EXPECT_TRUE(WindowMailbox::Open(window, [](const MailboxMessage&) {}));
}

TEST(WindowMailboxTest, PostToAWindowNobodyHoldsFails) {
  EXPECT_FALSE(platform::PostToMailbox(FreshWindow(), {0x800A, 0, 0}));
}

}  // namespace
