#include "profiles/COrvexRemoveDlg.h"

#include <utility>

#include "platform/FolderListing.h"
#include "platform/ProgramFolder.h"
#include "platform/Shortcuts.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBoxes.h"
#include "profiles/ConnectionName.h"
#include "resources/resource.h"
#include "text/Texts.h"

namespace orvex {

namespace ui = platform::ui;

namespace {

constexpr DialogText kTexts[] = {
    {IDC_REMOVE_INTRO, TextId::RemoveIntro},
    {ui::CommandId::Ok, TextId::RemoveButton},
    {ui::CommandId::Cancel, TextId::RemoveQuit},
};

}  // namespace

const ui::HandlerTable<COrvexRemoveDlg> COrvexRemoveDlg::kHandlers = {
    OnCommand(ui::CommandId::Ok, &COrvexRemoveDlg::OnRemove),
};

COrvexRemoveDlg::COrvexRemoveDlg() : COrvexRemoveDlg(platform::ProgramFolder()) {}

COrvexRemoveDlg::COrvexRemoveDlg(std::u16string programFolder)
    : ProgramDialog(IDD_REMOVE_DIALOG, &kHandlers, TextId::RemoveTitle, kTexts), profile_(std::move(programFolder)) {}

void COrvexRemoveDlg::DoDataExchange(ui::DataExchange& exchange) {
  exchange.Control(IDC_CONNECTIONS, connections_);
  exchange.ListSelection(IDC_CONNECTIONS, selectedName_);
}

bool COrvexRemoveDlg::OnInitDialog() {
  ProgramDialog::OnInitDialog();
  // Each name goes on top: the list shows the finder's order reversed (its
  // sort style does not reorder inserted items). The names stay as the
  // finder gave them, wide, and Remove deletes by them; a title that names
  // no file of this folder (a device name, dots only) is left out, so that
  // everything listed can be removed.
  for (const platform::FolderEntry& entry :
       platform::ListFolder(FormatText(TextId::ConfigPath, profile_.Folder(), u"*")).entries)
    if (IsPlainFileStem(entry.title)) connections_.InsertAt(0, entry.title);
  connections_.Select(0);
  return true;
}

void COrvexRemoveDlg::OnRemove() {
  UpdateData(true);
  if (selectedName_.empty()) return;
  const std::u16string name = selectedName_;
  const std::u16string caption = FormatText(TextId::RemoveCaption, name);
  if (!AskYesNo(Handle(), FormatText(TextId::RemoveQuestion, name), caption)) return;

  // Each step goes on after a failure: what can be removed is removed.
  if (!platform::DeleteShortcut(platform::SpecialFolder::Desktop, FormatText(TextId::DesktopShortcutPath, name))
           .Succeeded())
    ShowError(Handle(), LoadText(TextId::RemoveDesktopShortcutFailed), caption);
  if (!platform::DeleteShortcut(platform::SpecialFolder::Programs, FormatText(TextId::StartMenuShortcutPath, name))
           .Succeeded())
    ShowError(Handle(), LoadText(TextId::RemoveStartMenuShortcutFailed), caption);
  if (!profile_.DeleteFiles(name).Succeeded()) {
    ShowError(Handle(), LoadText(TextId::RemoveConfigFailed), caption);
    return;
  }
  const int item = connections_.FindExact(name);
  if (item >= 0) connections_.Delete(item);
  connections_.Select(-1);
}

}  // namespace orvex
