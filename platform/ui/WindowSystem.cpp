/*
 * Holds the process-wide pointer to the window system in use, without owning it.
 */
#include "platform/ui/WindowSystem.h"

#include <atomic>
#include <stdexcept>

namespace platform::ui {

namespace {
std::atomic<WindowSystem*> current{nullptr};
}  // namespace

WindowSystem& CurrentWindowSystem() {
  WindowSystem* system = current.load();
  if (!system) throw std::logic_error("no window system installed");
  return *system;
}

UseWindowSystem::UseWindowSystem(WindowSystem& system) : previous_(current.exchange(&system)) {}

// Nested installations must end in reverse order, or an outdated pointer is put back.
UseWindowSystem::~UseWindowSystem() { current.store(previous_); }

}  // namespace platform::ui
