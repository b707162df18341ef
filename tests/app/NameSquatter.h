#pragma once
// The halves of the name squatter (NameSquatter.cpp): the names of the
// program made first, as another program of the user's session could make
// them, without the program's own security; and a window of the squatter's
// own that reports every notice it gets.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/NamedEvent.h"

namespace orvex {

// Something the squatter holds until it ends.
class Squat {
 public:
  virtual ~Squat() = default;
};

// The instance marker `markerName` made with the default security, holding
// `window` and the squatter's own process id. Null when it could not be made.
std::unique_ptr<Squat> SquatMarker(const std::u16string& markerName, std::int32_t window);

// The exit event `eventName` made with the default security, already set;
// with `locked`, with security that lets nobody else open it at all.
std::unique_ptr<Squat> SquatEvent(const std::u16string& eventName, bool locked);

// A window of the squatter's own; `noticed` runs for every show-running
// notice it gets. Nothing when no window could be made.
struct SquatWindow {
  std::unique_ptr<Squat> held;
  std::int32_t handle = 0;
};
std::optional<SquatWindow> OpenSquatWindow(std::function<void()> noticed);

// Waits until `close` is set, handling what comes to the squatter's window
// meanwhile; whatever was posted to it before is handled before it returns.
void HoldUntil(const platform::NamedEvent& close);

}  // namespace orvex
