// The order and the times at which a connection tries a host's addresses:
// the families take turns, a silent try holds the next one back by one
// delay only, a failed one not at all, and every try counts once.
#include "platform/net/ConnectSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/support/NamedCase.h"

namespace {

using platform::SteadyClock;
using platform::tcp::AttemptSchedule;
using platform::tcp::InterleaveFamilies;
using std::chrono::milliseconds;

constexpr int kV4 = 2;
constexpr int kV6 = 23;

struct OrderCase : NamedCase {
  std::vector<int> families;
  std::vector<std::size_t> order;
};

class TryOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(TryOrder, TakesTheFamiliesInTurns) { EXPECT_EQ(InterleaveFamilies(GetParam().families), GetParam().order); }

INSTANTIATE_TEST_SUITE_P(Orders, TryOrder,
                         testing::Values(OrderCase{{"None"}, {}, {}}, OrderCase{{"One"}, {kV4}, {0}},
                                         OrderCase{{"SixFirstThenFour"}, {kV6, kV6, kV4, kV4}, {0, 2, 1, 3}},
                                         OrderCase{{"FourFirstThenSix"}, {kV4, kV4, kV6, kV6}, {0, 2, 1, 3}},
                                         OrderCase{{"AlreadyInTurns"}, {kV6, kV4, kV6, kV4}, {0, 1, 2, 3}},
                                         OrderCase{{"OneOfTheOtherFamilyLast"}, {kV6, kV6, kV6, kV4}, {0, 3, 1, 2}},
                                         OrderCase{{"OneOfTheOtherFamilyFirst"}, {kV4, kV6, kV6, kV6}, {0, 1, 2, 3}},
                                         OrderCase{{"OneFamilyOnly"}, {kV4, kV4, kV4}, {0, 1, 2}}),
                         CaseName());

TEST(TryOrder, TriesAtMostTheLimit) {
  const std::vector<std::size_t> order = InterleaveFamilies(std::vector<int>(platform::tcp::kMaxAttempts + 8, kV4));
  ASSERT_EQ(order.size(), platform::tcp::kMaxAttempts);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
}

// A connection's course: the tries that fail and when (milliseconds from
// the start), and the tries the schedule starts and when.
struct ScheduleCase : NamedCase {
  std::size_t count;
  std::vector<std::pair<int, std::size_t>> failures;  // in time order
  std::vector<std::pair<int, std::size_t>> starts;
  bool exhausted = false;
};

class TrySchedule : public testing::TestWithParam<ScheduleCase> {};

// Runs the course on a clock of its own, from one moment that matters to
// the next: a failure, or the time the schedule names for its next start.
TEST_P(TrySchedule, StartsEachTryWhenItIsDue) {
  const ScheduleCase& row = GetParam();
  const SteadyClock::time_point zero{};
  AttemptSchedule schedule(row.count);
  std::vector<std::pair<int, std::size_t>> starts;
  std::size_t nextFailure = 0;
  SteadyClock::time_point now = zero;
  for (;;) {
    while (nextFailure < row.failures.size() && zero + milliseconds(row.failures[nextFailure].first) <= now) {
      schedule.Failed(row.failures[nextFailure++].second);
    }
    while (const auto due = schedule.Due(now)) {
      starts.emplace_back(static_cast<int>(std::chrono::duration_cast<milliseconds>(now - zero).count()), *due);
    }
    std::optional<SteadyClock::time_point> next = schedule.NextStart();
    if (nextFailure < row.failures.size()) {
      const auto failureAt = zero + milliseconds(row.failures[nextFailure].first);
      next = next ? std::min(*next, failureAt) : failureAt;
    }
    if (!next) break;
    ASSERT_GT(*next, now) << "the schedule names a time that has come and starts nothing";
    now = *next;
  }
  EXPECT_EQ(starts, row.starts);
  EXPECT_EQ(schedule.Exhausted(), row.exhausted);
}

constexpr int kDelay = static_cast<int>(platform::tcp::kAttemptDelay.count());

INSTANTIATE_TEST_SUITE_P(
    Courses, TrySchedule,
    testing::Values(
        ScheduleCase{{"NoAddress"}, 0, {}, {}, true}, ScheduleCase{{"OneAddressStartsAtOnce"}, 1, {}, {{0, 0}}},
        // Silent tries go on beside the next ones.
        ScheduleCase{{"SilentFirstHoldsTheSecondOneDelay"}, 2, {}, {{0, 0}, {kDelay, 1}}},
        ScheduleCase{{"SilentTriesStartOneDelayApart"}, 3, {}, {{0, 0}, {kDelay, 1}, {2 * kDelay, 2}}},
        // Nothing to wait for once every try under way has failed.
        ScheduleCase{{"RefusedFirstStartsTheNextAtOnce"}, 2, {{10, 0}}, {{0, 0}, {10, 1}}},
        ScheduleCase{
            {"FailureBesideATryUnderWayKeepsTheDelay"}, 3, {{kDelay + 10, 0}}, {{0, 0}, {kDelay, 1}, {2 * kDelay, 2}}},
        ScheduleCase{{"EveryFailureAtOnce"}, 3, {{5, 0}, {7, 1}, {9, 2}}, {{0, 0}, {5, 1}, {7, 2}}, true},
        ScheduleCase{{"SecondFailsFirstStaysSilent"}, 3, {{kDelay + 5, 1}}, {{0, 0}, {kDelay, 1}, {2 * kDelay, 2}}},
        // A failure reported twice, or of a try never started, counts for
        // nothing.
        ScheduleCase{{"RepeatedFailureCountsOnce"}, 3, {{10, 0}, {20, 0}}, {{0, 0}, {10, 1}, {10 + kDelay, 2}}},
        ScheduleCase{{"FailureOfATryNotStarted"}, 2, {{10, 1}}, {{0, 0}, {kDelay, 1}}}),
    CaseName());

}  // namespace
