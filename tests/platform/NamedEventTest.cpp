#include "platform/NamedEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>

namespace {

// A name no other test process uses.
std::u16string UniqueName() {
  static int counter = 0;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string name = "Orvex.event-test-" + std::to_string(stamp) + "-" + std::to_string(counter++) + ".Exit";
  return std::u16string(name.begin(), name.end());
}

TEST(NamedEvent, StartsNotSet) {
  platform::NamedEvent event(UniqueName());
  EXPECT_FALSE(event.Wait(0));
  EXPECT_FALSE(event.Wait(20));
}

TEST(NamedEvent, SetBeforeASecondHolderLooksIsSeenByIt) {
  const std::u16string name = UniqueName();
  platform::NamedEvent creator(name);
  creator.Set();
  platform::NamedEvent latecomer(name);
  EXPECT_TRUE(latecomer.Wait(0));
  EXPECT_TRUE(creator.Wait(0)) << "manual reset: a wait does not clear it";
}

TEST(NamedEvent, SetWakesAHolderWaitingWithoutTimeLimit) {
  const std::u16string name = UniqueName();
  platform::NamedEvent setter(name);
  platform::NamedEvent waiter(name);
  std::atomic<bool> woke{false};
  std::thread waiting([&] { woke = waiter.Wait(platform::kWaitForever); });
  setter.Set();
  waiting.join();
  EXPECT_TRUE(woke);
}

TEST(NamedEvent, ComesBackNotSetAfterItsLastHolderClosedIt) {
  const std::u16string name = UniqueName();
  {
    platform::NamedEvent first(name);
    platform::NamedEvent second(name);
    first.Set();
  }
  platform::NamedEvent fresh(name);
  EXPECT_FALSE(fresh.Wait(0));
}

TEST(NamedEvent, StaysSetWhileAnyHolderRemains) {
  const std::u16string name = UniqueName();
  platform::NamedEvent keeper(name);
  {
    platform::NamedEvent setter(name);
    setter.Set();
  }
  platform::NamedEvent later(name);
  EXPECT_TRUE(later.Wait(0));
}

TEST(NamedEvent, NameThatNamesNoObjectThrows) {
  EXPECT_THROW(platform::NamedEvent(u"Orvex.no\\such/folder.Exit"), std::system_error);
}

}  // namespace
