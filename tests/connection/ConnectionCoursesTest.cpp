// The moves of the connection window's state (ConnectionTransitions.h)
// along every course a connection can take, without a window: the program's
// events in every order it can bring them, each applied as the window
// applies the table's moves, and what the window then shows checked against
// what is true of the child.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "connection/ConnectionTransitions.h"
#include "tests/connection/TransitionWords.h"

namespace orvex {

namespace {

using Effects = ConnectionEffects;
using Event = ConnectionEvent;
using State = ConnectionState;
using platform::ui::NotifyIconAction;

// A window as the moves leave it, and what the program knows beside it:
// whether a child runs, whether Connect has just asked for one, whether the
// child has been asked to end.
struct Course {
  State state = State::Idle;
  bool opened = false;
  // The window has closed itself (the session ended): nothing moves it
  // any more, and its destruction may follow or not.
  bool closed = false;
  bool destroyed = false;
  bool iconShown = false;
  // The button as the dialog template makes it: enabled, its text not yet
  // the window's.
  Effects::Text buttonText = Effects::Text::Keep;
  bool buttonEnabled = true;
  bool childRuns = false;
  bool startAsked = false;
  bool stopAsked = false;
  // The session ended while a child ran.
  bool endedWithChild = false;
  // Set when a move did to the icon what its state forbids.
  std::string iconFault;

  auto operator<=>(const Course&) const = default;

  // The events the program can bring now: the window's own start and end,
  // the session's end, a click on the button while it is enabled, the
  // start that Connect asked for, and the child's lines and end while it
  // runs. The window itself reports NoChildToStop. A closed window is only
  // destroyed.
  std::vector<Event> PossibleEvents() const {
    if (destroyed) return {};
    if (!opened) return {Event::WindowOpened};
    if (closed) return {Event::WindowDestroyed};
    std::vector<Event> events{Event::WindowDestroyed, Event::SessionEnded};
    if (buttonEnabled) events.push_back(Event::ButtonClicked);
    if (startAsked) events.push_back(Event::ChildStarted);
    if (childRuns) events.insert(events.end(), {Event::ConnectedLine, Event::RestartingLine, Event::ChildEnded});
    return events;
  }

  // As the window applies `event`, with the program's side of it.
  void Take(Event event) {
    startAsked = false;
    if (event == Event::SessionEnded && childRuns) endedWithChild = true;
    if (event == Event::WindowOpened) opened = true;
    if (event == Event::ChildStarted) childRuns = true;
    if (event == Event::ChildEnded) childRuns = stopAsked = false;
    if (event == Event::WindowDestroyed) {
      // The window's end stops its child.
      destroyed = true;
      childRuns = stopAsked = false;
    }
    // The window applies nothing once it has closed.
    if (closed) return;
    const std::optional<ConnectionMove> move = NextMove(state, event);
    if (!move) return;
    state = move->next;
    const Effects& effects = move->effects;
    if (effects.buttonText != Effects::Text::Keep) buttonText = effects.buttonText;
    if (effects.button != Effects::Use::Keep) buttonEnabled = effects.button == Effects::Use::Enable;
    if (effects.icon) TakeIcon(*effects.icon);
    if (effects.window == Effects::Show::Close) closed = true;
    if (effects.child == Effects::Child::Start) startAsked = true;
    // The child is told to end and waited for: whether it made it or the
    // system ended it, the program holds no child any more.
    if (effects.child == Effects::Child::EndNow) childRuns = stopAsked = false;
    if (effects.child == Effects::Child::AskToEnd) {
      if (childRuns) {
        stopAsked = true;
      } else {
        Take(Event::NoChildToStop);
      }
    }
  }

  void TakeIcon(NotifyIconAction action) {
    if (!iconFault.empty()) return;
    if (action == NotifyIconAction::Add && iconShown) iconFault = "added twice";
    if (action != NotifyIconAction::Add && !iconShown) iconFault = "changed while there is none";
    iconShown = action != NotifyIconAction::Delete;
  }
};

std::string CourseText(const std::vector<Event>& events) {
  std::string text;
  for (const Event event : events) text += (text.empty() ? "" : ", ") + Name(event);
  return text;
}

// Calls `check` with every course the program can take from a window that
// is about to open, each with the events that led there, once for each
// different window it leaves.
template <typename Check>
void ForEveryCourse(Check check) {
  std::map<Course, std::vector<Event>> seen;
  std::deque<Course> next{Course{}};
  seen[Course{}] = {};
  while (!next.empty()) {
    const Course course = next.front();
    next.pop_front();
    const std::vector<Event> path = seen[course];
    for (const Event event : course.PossibleEvents()) {
      Course after = course;
      after.Take(event);
      if (seen.contains(after)) continue;
      std::vector<Event> longer = path;
      longer.push_back(event);
      {
        SCOPED_TRACE("after " + CourseText(longer));
        check(after);
      }
      seen[after] = std::move(longer);
      next.push_back(after);
    }
  }
  // The walk reaches every state.
  for (const State state : kAllStates) {
    bool reached = false;
    for (const auto& [course, path] : seen) reached = reached || course.state == state;
    EXPECT_TRUE(reached) << Name(state) << " is never reached";
  }
}

TEST(ConnectionCoursesTest, TheStateShownTellsWhetherAChildRuns) {
  ForEveryCourse([](const Course& course) {
    if (!course.opened || course.closed || course.destroyed) return;
    EXPECT_EQ(StateInfo(course.state).childRuns, course.childRuns) << Name(course.state);
  });
}

TEST(ConnectionCoursesTest, TheButtonOffersWhatItsClickDoes) {
  ForEveryCourse([](const Course& course) {
    if (!course.opened || course.closed || course.destroyed) return;
    EXPECT_EQ(course.buttonText, course.childRuns ? Effects::Text::Disconnect : Effects::Text::Connect)
        << Name(course.state);
  });
}

// A Disconnect must not give the button back before the child has ended,
// and once it has, the button is usable in every state that follows.
TEST(ConnectionCoursesTest, TheButtonIsDisabledExactlyWhileTheChildIsAskedToEnd) {
  ForEveryCourse([](const Course& course) {
    if (!course.opened || course.closed || course.destroyed) return;
    EXPECT_EQ(course.buttonEnabled, !course.stopAsked) << Name(course.state);
  });
}

TEST(ConnectionCoursesTest, TheIconIsAddedOnceAndLastsUntilTheWindowsEnd) {
  ForEveryCourse([](const Course& course) {
    EXPECT_EQ(course.iconFault, "");
    EXPECT_EQ(course.iconShown, course.opened && !course.closed && !course.destroyed);
  });
}

// Whenever the session ends, with a child running or not, the window is
// closed with no child left, no icon, and nothing it asked for still to
// come.
TEST(ConnectionCoursesTest, TheSessionsEndLeavesNoChildNoIconAndAClosedWindow) {
  bool endedWithChild = false;
  ForEveryCourse([&](const Course& course) {
    if (!course.closed) return;
    endedWithChild = endedWithChild || course.endedWithChild;
    EXPECT_FALSE(course.childRuns);
    EXPECT_FALSE(course.stopAsked);
    EXPECT_FALSE(course.startAsked);
    EXPECT_FALSE(course.iconShown);
  });
  EXPECT_TRUE(endedWithChild) << "no course ends the session while a child runs";
}

}  // namespace

}  // namespace orvex
