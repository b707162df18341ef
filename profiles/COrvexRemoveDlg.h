#pragma once
// The remove-connection wizard: the connections whose configuration lies
// in the program's folder, one selected; Remove asks, then deletes the
// connection's desktop and start-menu shortcuts and its two files. A
// failure is shown and the removal goes on where it can; the name leaves
// the list only once the files are gone. The wizard stays open for more
// removals until Quit.
#include <string>

#include "platform/ui/ListBox.h"
#include "profiles/ConnectionProfile.h"
#include "text/ProgramDialog.h"

namespace orvex {

class COrvexRemoveDlg : public ProgramDialog {
 public:
  // Lists and removes the connections of the running program's folder.
  COrvexRemoveDlg();
  // Those of `programFolder`.
  explicit COrvexRemoveDlg(std::u16string programFolder);

 protected:
  void DoDataExchange(platform::ui::DataExchange& exchange) override;
  bool OnInitDialog() override;

 private:
  void OnRemove();

  static const platform::ui::HandlerTable<COrvexRemoveDlg> kHandlers;

  ConnectionProfile profile_;
  platform::ui::ListBox connections_;
  std::u16string selectedName_;
};

}  // namespace orvex
