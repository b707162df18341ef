#include "tests/support/WindowSystemCases.h"

namespace {

class BodyDialog : public platform::ui::Dialog {
 public:
  BodyDialog(int templateId, const std::function<void(platform::ui::Dialog&)>& body)
      : Dialog(templateId), body_(body) {}

 private:
  bool OnInitDialog() override {
    Dialog::OnInitDialog();
    body_(*this);
    EndDialog(platform::ui::CommandId::Ok);
    return true;
  }

  // A reference is enough: the dialog is a local of RunInDialog and goes before the caller's
  // function does.
  const std::function<void(platform::ui::Dialog&)>& body_;
};

platform::headless::HeadlessWindowSystem* NewHeadlessUnless(bool native) {
  return native ? nullptr : new platform::headless::HeadlessWindowSystem();
}

}  // namespace

CaseWindowSystem::CaseWindowSystem(const WindowSystemCase& windowSystem)
    : headless_(NewHeadlessUnless(windowSystem.native != nullptr)),
      inspection_(headless_ ? *headless_ : windowSystem.nativeInspection()),
      observed_(headless_ ? *headless_ : windowSystem.native(), noObserver_),
      use_(observed_) {}

platform::ui::DialogResult RunInDialog(int templateId, const std::function<void(platform::ui::Dialog&)>& body) {
  BodyDialog dialog(templateId, body);
  return dialog.DoModal();
}
