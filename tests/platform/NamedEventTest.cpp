#include "platform/NamedEvent.h"
#include "tests/support/UniqueName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

namespace {

// How long a wait for something that comes at once may take before the
// test counts it as never coming.
constexpr std::chrono::seconds kPatience{60};

// A name no other test process uses.
std::u16string FreshEventName() { return UniqueWideName("Orvex.event-test") + u".Exit"; }

TEST(NamedEvent, StartsNotSet) {
  platform::NamedEvent event(FreshEventName());
  EXPECT_FALSE(event.Wait(0));
  EXPECT_FALSE(event.Wait(20));
}

TEST(NamedEvent, SetBeforeASecondHolderLooksIsSeenByIt) {
  const std::u16string name = FreshEventName();
  platform::NamedEvent creator(name);
  creator.Set();
  platform::NamedEvent latecomer(name);
  EXPECT_TRUE(latecomer.Wait(0));
  EXPECT_TRUE(creator.Wait(0)) << "manual reset: a wait does not clear it";
}

TEST(NamedEvent, SetWakesAHolderWaitingWithoutTimeLimit) {
  const std::u16string name = FreshEventName();
  platform::NamedEvent setter(name);
  // The waiting thread owns its holder and its promise: should the wait
  // never return, the test fails after its patience, and the thread is
  // left behind with everything it uses.
  auto waiter = std::make_shared<platform::NamedEvent>(name);
  std::promise<bool> woke;
  std::future<bool> woken = woke.get_future();
  std::thread([waiter, woke = std::move(woke)]() mutable {
    woke.set_value(waiter->Wait(platform::kWaitForever));
  }).detach();
  setter.Set();
  ASSERT_EQ(woken.wait_for(kPatience), std::future_status::ready) << "Set did not wake the waiter";
  EXPECT_TRUE(woken.get());
}

TEST(NamedEvent, ResetClearsItForEveryHolder) {
  const std::u16string name = FreshEventName();
  platform::NamedEvent first(name);
  platform::NamedEvent second(name);
  first.Set();
  ASSERT_TRUE(second.Wait(0));
  second.Reset();
  EXPECT_FALSE(first.Wait(0));
  EXPECT_FALSE(platform::NamedEvent(name).Wait(0)) << "a new holder opens it cleared";
  first.Set();
  EXPECT_TRUE(second.Wait(0)) << "and it can be set again";
}

TEST(NamedEvent, ComesBackNotSetAfterItsLastHolderClosedIt) {
  const std::u16string name = FreshEventName();
  {
    platform::NamedEvent first(name);
    platform::NamedEvent second(name);
    first.Set();
  }
  platform::NamedEvent fresh(name);
  EXPECT_FALSE(fresh.Wait(0));
}

TEST(NamedEvent, StaysSetWhileAnyHolderRemains) {
  const std::u16string name = FreshEventName();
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
