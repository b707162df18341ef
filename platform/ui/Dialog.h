#pragma once
// A modal dialog built from a dialog template of the program's resources,
// in the manner of the classic dialog classes: derive from it, override
// DoDataExchange and OnInitDialog, bind commands and notices with a
// HandlerTable, override the typed events it needs (timer, notification-
// area icon, ...), and run it with DoModal.
//
// Built in: the Ok command (Enter, the default button) runs OnOK, which
// saves the data exchange and ends the dialog with CommandId::Ok; the
// Cancel command (Esc, the close box) runs OnCancel, which ends it with
// CommandId::Cancel. A handler that throws is reported in a message box and
// the dialog goes on.
#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/ui/HandlerTable.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowSystem.h"

namespace platform::ui {

class DataExchange;

class Dialog : private DialogHost {
 public:
  explicit Dialog(int templateId, const HandlerTableBase* handlers = nullptr);
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;
  virtual ~Dialog();

  // Creates the dialog window, runs it until EndDialog and gives the result
  // (-1 when the window could not be created).
  DialogResult DoModal(WindowHandle owner = WindowHandle::None);
  int TemplateId() const { return templateId_; }
  // The dialog window while it exists, else WindowHandle::None. Any thread.
  WindowHandle Handle() const { return handle_.load(); }
  Window Self() const { return Window(Handle()); }
  Window Control(int id) const;

  // Runs DoDataExchange towards the controls (false) or from them (true).
  // Gives false when a check failed; the user has then been told why.
  bool UpdateData(bool saveAndValidate);
  void EndDialog(DialogResult result);

 protected:
  virtual void DoDataExchange(DataExchange& exchange);
  // The base loads the data exchange into the controls and gives true (the
  // platform then focuses the first tab stop). Derived dialogs call it first.
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnTimer(TimerId timer);
  virtual void OnTrayEvent(TrayEvent event);
  virtual void OnNotificationAreaCreated();
  // See DialogHost::HandleSessionEnd. The base does nothing: a dialog that
  // has nothing to finish ends with the process.
  virtual void OnSessionEnd();
  // The window is being destroyed; its controls still exist.
  virtual void OnDestroy();

 private:
  // DialogHost: each event reaches the derived dialog through Guarded.
  bool HandleInit(WindowHandle dialog) override;
  void HandleCommand(int controlId, CommandEvent event) override;
  void HandleNotice(NoticeId notice) override;
  void HandleTimer(TimerId timer) override;
  void HandleTrayEvent(std::uint32_t iconId, TrayEvent event) override;
  void HandleNotificationAreaCreated() override;
  void HandleSessionEnd() override;
  void HandleCall(const std::function<void()>& call) override;
  void HandleDestroy() override;
  void HandleDestroyed() override;
  // Runs `handler`; what it throws is reported and the dialog goes on.
  // Any callable, taken as it is: wrapping it would allocate outside the
  // guard, where running out of memory would end the program.
  template <typename Handler>
  void Guarded(Handler&& handler);

  const int templateId_;
  const HandlerTableBase* const handlers_;
  std::atomic<WindowHandle> handle_{WindowHandle::None};
};

}  // namespace platform::ui
