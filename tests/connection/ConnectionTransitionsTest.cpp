// The moves of the connection window's state (ConnectionTransitions.h),
// without a window: every state with every event against a compact table of
// what each move does, and properties that hold across the whole table, the
// moves no course of a connection reaches included (ConnectionCoursesTest
// follows the courses).
#include "connection/ConnectionTransitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "tests/connection/TransitionWords.h"

namespace orvex {

namespace {

using Effects = ConnectionEffects;
using Event = ConnectionEvent;
using State = ConnectionState;

struct ExpectedMove {
  std::vector<State> states;
  Event event;
  State next;
  const char* does;
};

// Every move there is; any other pair is no move.
const ExpectedMove kExpectedMoves[] = {
    {{State::Idle}, Event::WindowOpened, State::Idle, "Connect enabled log=LogLabel add"},
    {{State::Idle}, Event::ButtonClicked, State::Idle, "start"},
    {{State::Disconnected}, Event::ButtonClicked, State::Disconnected, "start"},
    {{State::Connecting, State::Connected, State::Reconnecting},
     Event::ButtonClicked,
     State::Disconnecting,
     "disabled log+=LogDisconnectClicked modify stop"},
    {{State::Idle, State::Disconnected}, Event::ChildStarted, State::Connecting, "Disconnect enabled modify"},
    {{State::Idle, State::Connecting, State::Connected, State::Reconnecting, State::Disconnecting},
     Event::ConnectedLine,
     State::Connected,
     "modify balloon hide"},
    {{State::Idle, State::Connecting, State::Connected, State::Reconnecting, State::Disconnecting},
     Event::RestartingLine,
     State::Reconnecting,
     "modify balloon"},
    {{State::Disconnecting}, Event::NoChildToStop, State::Disconnecting, "enabled"},
    {{State::Idle, State::Connecting, State::Connected, State::Reconnecting, State::Disconnecting},
     Event::ChildEnded,
     State::Disconnected,
     "Connect enabled log+=LogDisconnected modify balloon front"},
    {{std::begin(kAllStates), std::end(kAllStates)}, Event::WindowDestroyed, State::Idle, "delete"},
    {{std::begin(kAllStates), std::end(kAllStates)}, Event::SessionEnded, State::Idle, "delete close end now"},
};

const ExpectedMove* FindExpected(State state, Event event) {
  for (const ExpectedMove& expected : kExpectedMoves)
    if (expected.event == event && std::ranges::find(expected.states, state) != expected.states.end()) return &expected;
  return nullptr;
}

// Calls `check` with every move of the table.
template <typename Check>
void ForEveryMove(Check check) {
  for (const State state : kAllStates) {
    for (const Event event : kAllEvents) {
      const std::optional<ConnectionMove> move = NextMove(state, event);
      if (!move) continue;
      SCOPED_TRACE(Name(event) + " in " + Name(state) + " to " + Name(move->next));
      check(state, event, *move);
    }
  }
}

TEST(ConnectionTransitionsTest, EveryStateAndEventMovesAsListedAndNoOtherPairMoves) {
  for (const State state : kAllStates) {
    for (const Event event : kAllEvents) {
      SCOPED_TRACE(Name(event) + " in " + Name(state));
      const std::optional<ConnectionMove> move = NextMove(state, event);
      const ExpectedMove* expected = FindExpected(state, event);
      if (!expected) {
        EXPECT_FALSE(move) << "moves to " << Name(move->next) << ": " << Describe(*move);
        continue;
      }
      ASSERT_TRUE(move) << "no move";
      EXPECT_EQ(Name(move->next), Name(expected->next));
      EXPECT_EQ(Describe(*move), expected->does);
    }
  }
}

TEST(ConnectionTransitionsTest, MoveShowsTheNextStatesRowOfTheStateTable) {
  ForEveryMove([](State, Event, const ConnectionMove& move) {
    const ConnectionStateInfo& row = StateInfo(move.next);
    EXPECT_EQ(move.shown.state, move.next);
    EXPECT_EQ(move.shown.title, row.title);
    EXPECT_EQ(move.shown.icon, row.icon);
    EXPECT_EQ(move.balloon, move.effects.icon.has_value() && row.balloon);
  });
}

// Along the courses a connection takes, the line comes only while a child
// runs (ConnectionCoursesTest.TheStateShownTellsWhetherAChildRuns).
TEST(ConnectionTransitionsTest, ConnectedComesOnlyFromAConnectedLine) {
  ForEveryMove([](State, Event event, const ConnectionMove& move) {
    if (move.next == State::Connected) {
      EXPECT_EQ(Name(event), Name(Event::ConnectedLine));
    }
  });
}

// A child asked to end may still report the tunnel up or a restart before
// it goes: the window shows it, and its button keeps waiting for the end.
TEST(ConnectionTransitionsTest, WhatAChildAskedToEndReportsLeavesTheButtonWaiting) {
  for (const Event line : {Event::ConnectedLine, Event::RestartingLine}) {
    SCOPED_TRACE(Name(line));
    const std::optional<ConnectionMove> move = NextMove(State::Disconnecting, line);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->effects.button, Effects::Use::Keep);
    EXPECT_EQ(move->effects.buttonText, Effects::Text::Keep);
    EXPECT_EQ(move->effects.child, Effects::Child::None);
  }
}

TEST(ConnectionTransitionsTest, NothingAChildPrintsMovesTheStateOnceItHasEnded) {
  for (const Event line : {Event::ConnectedLine, Event::RestartingLine}) {
    const std::optional<ConnectionMove> move = NextMove(State::Disconnected, line);
    EXPECT_FALSE(move) << Name(line) << " shows " << Name(move->next);
  }
}

TEST(ConnectionTransitionsTest, WindowHidesExactlyOnEnteringConnected) {
  ForEveryMove([](State, Event, const ConnectionMove& move) {
    EXPECT_EQ(move.effects.window == Effects::Show::Hide, move.next == State::Connected);
  });
}

TEST(ConnectionTransitionsTest, WindowComesForwardExactlyWithTheChildsEnd) {
  ForEveryMove([](State, Event event, const ConnectionMove& move) {
    EXPECT_EQ(move.effects.window == Effects::Show::InFront, event == Event::ChildEnded);
    if (event == Event::ChildEnded) {
      EXPECT_EQ(Name(move.next), Name(State::Disconnected));
    }
  });
}

// The states the user's own clicks bring are not announced.
TEST(ConnectionTransitionsTest, BalloonMarksOnlyWhatTheChildReports) {
  ForEveryMove([](State, Event event, const ConnectionMove& move) {
    const bool reported = event == Event::ConnectedLine || event == Event::RestartingLine || event == Event::ChildEnded;
    EXPECT_EQ(move.balloon, reported);
  });
}

TEST(ConnectionTransitionsTest, DisconnectDisablesTheButtonAndAsksTheChildToEnd) {
  ForEveryMove([](State state, Event, const ConnectionMove& move) {
    if (move.next != State::Disconnecting || state == State::Disconnecting) return;
    EXPECT_EQ(move.effects.button, Effects::Use::Disable);
    EXPECT_EQ(move.effects.child, Effects::Child::AskToEnd);
  });
}

TEST(ConnectionTransitionsTest, WindowsEndRemovesTheIconFromEveryState) {
  for (const State state : kAllStates) {
    SCOPED_TRACE(Name(state));
    const std::optional<ConnectionMove> move = NextMove(state, Event::WindowDestroyed);
    ASSERT_TRUE(move);
    EXPECT_EQ(Describe(*move), "delete");
  }
}

// A sign-off or shut-down, or an installer replacing the program, comes in
// any state: a child that runs is stopped without waiting for the user, the
// icon goes, and the window closes, whatever the state was.
TEST(ConnectionTransitionsTest, SessionsEndStopsTheChildRemovesTheIconAndClosesFromEveryState) {
  for (const State state : kAllStates) {
    SCOPED_TRACE(Name(state));
    const std::optional<ConnectionMove> move = NextMove(state, Event::SessionEnded);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->effects.child, Effects::Child::EndNow);
    EXPECT_EQ(move->effects.icon, platform::ui::NotifyIconAction::Delete);
    EXPECT_EQ(move->effects.window, Effects::Show::Close);
    EXPECT_FALSE(move->balloon);
  }
}

// Only the session's end closes the window or cuts the wait for the child
// short: Disconnect and the window's own end wait as long as the child
// needs.
TEST(ConnectionTransitionsTest, OnlyTheSessionsEndClosesTheWindowAndCutsTheWaitShort) {
  ForEveryMove([](State, Event event, const ConnectionMove& move) {
    EXPECT_EQ(move.effects.window == Effects::Show::Close, event == Event::SessionEnded);
    EXPECT_EQ(move.effects.child == Effects::Child::EndNow, event == Event::SessionEnded);
  });
}

}  // namespace

}  // namespace orvex
