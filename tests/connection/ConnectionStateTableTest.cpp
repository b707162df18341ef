// The one table of the connection's states: what each shows and means. The
// window tests check that the window follows the table; this pins the
// table itself to what the user sees.
#include "connection/ConnectionState.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/resource.h"
#include "tests/support/NamedCase.h"
#include "text/Texts.h"

namespace orvex {

namespace {

struct StateRow : NamedCase {
  ConnectionState state;
  std::u16string title;
  int icon;
  bool balloon;
  bool childRuns;
};

class ConnectionStateTableTest : public testing::TestWithParam<StateRow> {};

TEST_P(ConnectionStateTableTest, StateShowsItsTitleIconAndBalloon) {
  const StateRow& expected = GetParam();
  const ConnectionStateInfo& row = StateInfo(expected.state);
  EXPECT_EQ(row.state, expected.state);
  EXPECT_EQ(FormatText(row.title, u"Office"), expected.title);
  EXPECT_EQ(row.icon, expected.icon);
  EXPECT_EQ(row.balloon, expected.balloon);
  EXPECT_EQ(row.childRuns, expected.childRuns);
}

INSTANTIATE_TEST_SUITE_P(
    States, ConnectionStateTableTest,
    testing::Values(
        StateRow{{"Idle"}, ConnectionState::Idle, u"Orvex - Office", IDI_IDLE, false, false},
        StateRow{{"Connecting"}, ConnectionState::Connecting, u"Orvex - Office is Connecting", IDI_BUSY, false, true},
        StateRow{{"Connected"}, ConnectionState::Connected, u"Orvex - Office is Connected", IDI_CONNECTED, true, true},
        StateRow{
            {"Reconnecting"}, ConnectionState::Reconnecting, u"Orvex - Office is Reconnecting", IDI_BUSY, true, true},
        StateRow{{"Disconnecting"},
                 ConnectionState::Disconnecting,
                 u"Orvex - Office is Disconnecting",
                 IDI_BUSY,
                 false,
                 true},
        StateRow{
            {"Disconnected"}, ConnectionState::Disconnected, u"Orvex - Office is Disconnected", IDI_IDLE, true, false}),
    CaseName());

}  // namespace

}  // namespace orvex
