#include "app/COrvexGUIApp.h"

#include "connection/COrvexGUIDlg.h"
#include "connection/WindowNotices.h"
#include "platform/OleSession.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Window.h"
#include "profiles/COrvexCreateDlg.h"
#include "profiles/COrvexRemoveDlg.h"
#include "profiles/ConnectionName.h"
#include "text/Texts.h"

namespace orvex {

namespace {

constexpr std::u16string_view kDefaultConnection = u"Default";
// Exact and case-sensitive: "/create" or "/Remove " are connection names.
constexpr std::u16string_view kCreateArgument = u"/Create";
constexpr std::u16string_view kRemoveArgument = u"/Remove";

}  // namespace

COrvexGUIApp::COrvexGUIApp() : Application(u"OrvexGUI") {}

COrvexGUIApp::~COrvexGUIApp() { BindLanguageTable(nullptr); }

bool COrvexGUIApp::InitInstance() {
  // The shortcuts of the wizards need OLE, for as long as the dialogs run.
  const platform::OleSession ole;
  languageTable_.Load();
  BindLanguageTable(&languageTable_);

  std::u16string argument = ArgumentText();
  if (argument.empty()) argument = kDefaultConnection;
  if (argument == kRemoveArgument) {
    // No marker: several remove wizards may run at once.
    COrvexRemoveDlg wizard;
    wizard.DoModal();
    return false;
  }
  if (argument == kCreateArgument) {
    // The connection window that follows must run after it has closed.
    COrvexCreateDlg wizard;
    if (wizard.DoModal() != platform::ui::CommandId::Ok) return false;
    argument = wizard.GetConnectionName();
  }
  RunConnection(argument);
  return false;
}

void COrvexGUIApp::RunConnection(const std::u16string& connectionName) {
  // The name becomes part of file paths, object names and OpenVPN's
  // command line: anything but a plain file-name stem is refused before
  // any of them is made.
  if (!IsPlainConnectionName(connectionName)) {
    platform::ui::ShowError(platform::ui::WindowHandle::None, FormatText(TextId::ConnectionNameInvalid, connectionName),
                            FormatText(TextId::ConnectFailedCaption, connectionName));
    return;
  }
  const std::int32_t other = marker_.Claim(connectionName);
  if (other == InstanceMarker::kOtherInstanceStarting) return;
  if (other != InstanceMarker::kNoOtherInstance) {
    // The other instance's window comes forward; if it has closed in the
    // meantime the notice is lost and this start simply ends. Only the
    // foreground process (this one, just started by the user) may hand on
    // the foreground, and only before the other window asks for it: the
    // permission goes first, then the notice.
    const platform::ui::Window running(InstanceMarker::WindowOf(other));
    // Only the dialog of the instance that made the marker: once that has
    // closed, its handle may come to name any other program's window.
    if (!running.IsDialogOfProcess(marker_.OtherProcess())) return;
    // Refused when this process may not hand on the foreground either: the
    // other window then flashes instead of coming forward.
    [[maybe_unused]] const bool allowed = running.AllowForeground();
    [[maybe_unused]] const bool posted = running.PostNotice(kShowRunningNotice);
    return;
  }
  COrvexGUIDlg window(connectionName, [this](platform::ui::WindowHandle opened) { marker_.Publish(opened); });
  window.DoModal();
}

}  // namespace orvex
