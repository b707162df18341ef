#pragma once
// The dialog framework's window system on real Win32: modal dialogs from
// the templates in the program's resource section, whose dialog procedure
// (DialogProcedure.cpp) hands the typed events to the dialog's host, and the
// typed operations on windows, controls (Controls.cpp), fonts and the
// notification area (NotifyIcon.cpp). Message numbers, WPARAM/LPARAM and
// the casts between them and handles or pointers stay in this folder.
#include <windows.h>

#include <map>
#include <mutex>
#include <vector>

#include "platform/ui/WindowInspection.h"
#include "platform/ui/WindowSystem.h"

namespace platform::win32 {

class Win32WindowSystem final : public ui::WindowSystem, public ui::WindowInspection, private ui::ResourceModule {
 public:
  Win32WindowSystem();

  // --- dialogs and threads ---
  const ui::ResourceModule& ProgramResources() override { return *this; }
  ui::DialogResult RunModalDialog(int templateId, ui::WindowHandle owner, ui::DialogHost& host) override;
  bool EndDialog(ui::WindowHandle dialog, ui::DialogResult result) override;
  bool SendCall(ui::WindowHandle window, const std::function<void()>& call) override;
  bool PostNotice(ui::WindowHandle window, ui::NoticeId notice) override;
  bool WaitAnsweringSentMessages(const std::function<bool()>& wait) override;
  bool Exists(ui::WindowHandle window) override;
  bool IsDialogOfProcess(ui::WindowHandle window, std::uint32_t processId) override;
  bool SetTimer(ui::WindowHandle window, ui::TimerId id, std::uint32_t intervalMs) override;
  void KillTimer(ui::WindowHandle window, ui::TimerId id) override;

  // --- windows ---
  ui::WindowHandle DialogItem(ui::WindowHandle dialog, int id) override;
  int ControlId(ui::WindowHandle control) override;
  std::vector<ui::WindowHandle> Children(ui::WindowHandle window) override;
  std::u16string Text(ui::WindowHandle window) override;
  void SetText(ui::WindowHandle window, std::u16string_view text) override;
  void Enable(ui::WindowHandle window, bool enable) override;
  void Show(ui::WindowHandle window, ui::ShowCommand command) override;
  bool BringToForeground(ui::WindowHandle window) override;
  bool AllowForeground(ui::WindowHandle window) override;
  void FlashUntilActivated(ui::WindowHandle window) override;
  void Focus(ui::WindowHandle window) override;
  void SetIcons(ui::WindowHandle window, const ui::IconImages& icons) override;

  // --- edit controls, check boxes, item lists (Controls.cpp) ---
  void SelectText(ui::WindowHandle edit, int start, int end) override;
  void SelectTextEnd(ui::WindowHandle edit) override;
  void ReplaceSelection(ui::WindowHandle edit, std::u16string_view text) override;
  void ScrollCaretIntoView(ui::WindowHandle edit) override;
  void LimitText(ui::WindowHandle edit, int characters) override;
  bool IsChecked(ui::WindowHandle button) override;
  void SetChecked(ui::WindowHandle button, bool checked) override;
  int AddItem(ui::WindowHandle list, ui::ListKind kind, std::u16string_view text) override;
  int InsertItem(ui::WindowHandle list, ui::ListKind kind, int position, std::u16string_view text) override;
  bool DeleteItem(ui::WindowHandle list, ui::ListKind kind, int position) override;
  int ItemCount(ui::WindowHandle list, ui::ListKind kind) override;
  std::u16string ItemText(ui::WindowHandle list, ui::ListKind kind, int position) override;
  int SelectedItem(ui::WindowHandle list, ui::ListKind kind) override;
  void SelectItem(ui::WindowHandle list, ui::ListKind kind, int position) override;
  int FindItem(ui::WindowHandle list, ui::ListKind kind, std::u16string_view text, ui::ItemMatch match) override;

  // --- geometry and fonts ---
  void SetClientSize(ui::WindowHandle window, ui::Size size) override;
  void Move(ui::WindowHandle window, ui::Rect rect, bool repaint) override;
  ui::FontHandle NewFont(const ui::FontDescription& font) override;
  void DeleteFont(ui::FontHandle font) override;
  ui::FontHandle Font(ui::WindowHandle window) override;
  void SetFont(ui::WindowHandle window, ui::FontHandle font, bool redraw) override;
  ui::FontMeasure MeasureFont(ui::WindowHandle window, ui::FontHandle font, std::string_view sample) override;

  // --- icons, message boxes, the notification area (NotifyIcon.cpp) ---
  ui::IconImages LoadIconResource(int id) override;
  int ShowMessageBox(ui::WindowHandle owner, std::u16string_view text, std::u16string_view caption,
                     std::uint32_t style) override;
  bool NotifyIcon(ui::NotifyIconAction action, const ui::NotifyIconRecord& record) override;

  // --- ui::WindowInspection, for tests ---
  bool IsEnabled(ui::WindowHandle window) override;
  bool IsVisible(ui::WindowHandle window) override;
  ui::IconImages Icons(ui::WindowHandle window) override;
  int TextLimit(ui::WindowHandle edit) override;
  ui::Rect ClientRect(ui::WindowHandle window) override;
  ui::Point ClientToScreen(ui::WindowHandle window, ui::Point point) override;
  ui::Rect ChildRect(ui::WindowHandle child) override;

 private:
  std::span<const std::uint8_t> DialogTemplate(int id) const override;

  // Icons loaded so far by resource id, for the life of the process.
  std::mutex iconsMutex_;
  std::map<int, ui::IconImages> icons_;
};

}  // namespace platform::win32
