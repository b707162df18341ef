#pragma once
// The application object of OrvexGUI, one per process. InitInstance reads
// the command line and runs exactly one modal dialog: the remove wizard
// ("/Remove"); the create wizard ("/Create"), followed when it ends with OK by the new connection's
// window; or the connection window for the connection the command line
// names. There is at most one connection window per connection name in the
// user's session (a second start brings the running window forward
// instead). The process ends when InitInstance returns; there is
// no message loop besides the dialog's.
#include <string>

#include "app/InstanceMarker.h"
#include "platform/ui/Application.h"
#include "text/LanguageTable.h"

namespace orvex {

class COrvexGUIApp : public platform::ui::Application {
 public:
  COrvexGUIApp();
  // The text operations stop reading the language table, which goes first;
  // then the marker is let go of, which frees the connection name.
  ~COrvexGUIApp() override;

 protected:
  // Gives false on every path: the dialog it ran is all the program does.
  bool InitInstance() override;

 private:
  // Opens the connection window for `connectionName`, unless another
  // instance owns that name: its window is then brought forward.
  void RunConnection(const std::u16string& connectionName);

  InstanceMarker marker_;
  LanguageTable languageTable_;
};

}  // namespace orvex
