#include "platform/ui/Application.h"

#include <atomic>
#include <utility>

namespace platform::ui {

namespace {
std::atomic<Application*> current{nullptr};
}  // namespace

Application::Application(std::u16string name) : name_(std::move(name)) {
  Application* none = nullptr;
  current.compare_exchange_strong(none, this);
}

Application::~Application() {
  Application* self = this;
  current.compare_exchange_strong(self, nullptr);
}

int Application::Run(std::u16string argumentText) {
  argumentText_ = std::move(argumentText);
  // Every dialog has run inside InitInstance, so the program is done when
  // it returns, whatever it gives; there is no message loop to enter.
  InitInstance();
  return 0;
}

Application* Application::Current() { return current.load(); }

std::u16string ApplicationName() {
  const Application* application = Application::Current();
  return application ? application->Name() : std::u16string();
}

}  // namespace platform::ui
