// Name resolution within the connect's limits: what the resolver found is
// handed over, and a resolver that does not return in time or is
// cancelled is left behind without holding the connect up.
#include "platform/net/Resolution.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

namespace {

using platform::CancelSignal;
using platform::SteadyClock;
using platform::TcpOutcome;
using platform::WaitLimits;
using platform::tcp::AddressList;
using platform::tcp::ResolveWithin;
using std::chrono::milliseconds;

constexpr unsigned char kAddressBytes[] = {2, 0, 0, 80, 127, 0, 0, 1};

// Generous: these waits end by their resolver, never by the clock.
WaitLimits Patient(const CancelSignal& cancel) {
  return {SteadyClock::now() + std::chrono::minutes(2), std::chrono::minutes(2), cancel};
}

TEST(Resolution, HandsOverWhatTheResolverFound) {
  CancelSignal cancel;
  AddressList addresses;
  const auto resolve = [](AddressList& found) {
    platform::tcp::AddAddress(found, 2, 1, 6, kAddressBytes, sizeof kAddressBytes);
    platform::tcp::AddAddress(found, 23, 1, 6, kAddressBytes, sizeof kAddressBytes);
    return true;
  };
  ASSERT_EQ(ResolveWithin(resolve, Patient(cancel), addresses), TcpOutcome::Done);
  ASSERT_EQ(addresses.size(), 2u);
  EXPECT_EQ(addresses[0].family, 2);
  EXPECT_EQ(addresses[1].family, 23);
  EXPECT_EQ(addresses[0].size, sizeof kAddressBytes);
  EXPECT_EQ(addresses[0].bytes[4], 127);
}

TEST(Resolution, ANameThatDoesNotResolveHasNoAddress) {
  CancelSignal cancel;
  AddressList addresses;
  EXPECT_EQ(ResolveWithin([](AddressList&) { return false; }, Patient(cancel), addresses), TcpOutcome::NoAddress);
  EXPECT_EQ(ResolveWithin([](AddressList&) { return true; }, Patient(cancel), addresses), TcpOutcome::NoAddress);
}

TEST(Resolution, AnAddressTooLargeIsLeftOut) {
  AddressList addresses;
  const std::vector<unsigned char> huge(200, 0);
  platform::tcp::AddAddress(addresses, 2, 1, 6, huge.data(), huge.size());
  EXPECT_TRUE(addresses.empty());
}

// A resolver that returns only when the test lets it, after the wait has
// ended; it reports its own end.
struct HeldResolver {
  std::shared_ptr<std::promise<void>> release = std::make_shared<std::promise<void>>();
  std::shared_ptr<std::promise<void>> ended = std::make_shared<std::promise<void>>();

  platform::tcp::Resolver Resolver(CancelSignal* raiseFirst = nullptr) const {
    return [release = release->get_future().share(), ended = ended, raiseFirst](AddressList& found) {
      if (raiseFirst) raiseFirst->Cancel();
      release.wait();
      platform::tcp::AddAddress(found, 2, 1, 6, kAddressBytes, sizeof kAddressBytes);
      ended->set_value();
      return true;
    };
  }
  // Lets the resolver finish alone, and waits until it has.
  void Finish() const {
    std::future<void> end = ended->get_future();
    release->set_value();
    end.wait();
  }
};

TEST(Resolution, ASlowResolverIsLeftBehindAtTheDeadline) {
  CancelSignal cancel;
  const HeldResolver held;
  AddressList addresses;
  const WaitLimits shortly{SteadyClock::now() + milliseconds(50), std::chrono::minutes(2), cancel};
  EXPECT_EQ(ResolveWithin(held.Resolver(), shortly, addresses), TcpOutcome::TimedOut);
  EXPECT_TRUE(addresses.empty());
  held.Finish();
  EXPECT_TRUE(addresses.empty());
}

TEST(Resolution, ACancelEndsTheWaitForTheResolver) {
  CancelSignal cancel;
  const HeldResolver held;
  AddressList addresses;
  EXPECT_EQ(ResolveWithin(held.Resolver(&cancel), Patient(cancel), addresses), TcpOutcome::Cancelled);
  held.Finish();
  EXPECT_TRUE(addresses.empty());
}

TEST(Resolution, NothingIsResolvedOnceCancelled) {
  CancelSignal cancel;
  cancel.Cancel();
  AddressList addresses;
  bool asked = false;
  EXPECT_EQ(ResolveWithin(
                [&asked](AddressList&) {
                  asked = true;
                  return true;
                },
                Patient(cancel), addresses),
            TcpOutcome::Cancelled);
  EXPECT_FALSE(asked);
}

}  // namespace
