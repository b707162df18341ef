#pragma once
// The application object: one per process, built before start-up. Run calls
// InitInstance, in which the program runs its modal dialogs; the process
// ends when Run returns. There is no message loop of its own.
#include <string>

namespace platform::ui {

class Application {
 public:
  // `name` captions the framework's own message boxes.
  explicit Application(std::u16string name);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application();

  // Keeps `argumentText` (the command line after the program's own name)
  // and runs InitInstance. Gives the process exit code.
  int Run(std::u16string argumentText);
  const std::u16string& ArgumentText() const { return argumentText_; }
  const std::u16string& Name() const { return name_; }

  // The application object of this process, or nullptr.
  static Application* Current();

 protected:
  virtual bool InitInstance() = 0;

 private:
  std::u16string name_;
  std::u16string argumentText_;
};

// Caption of the framework's own message boxes: the application's name, or
// empty (the platform's default caption) without an application object.
std::u16string ApplicationName();

}  // namespace platform::ui
