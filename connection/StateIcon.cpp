#include "connection/StateIcon.h"

namespace orvex {

using namespace platform::ui;

NotifyIconRecord StateIconRecord(WindowHandle window, IconHandle icon, std::u16string_view title, bool balloon) {
  NotifyIconRecord record;
  record.owner = window;
  // The window owns exactly one icon.
  record.iconId = 0;
  record.flags = NotifyIconFlag::Message | NotifyIconFlag::Icon | NotifyIconFlag::Tip;
  record.icon = icon;
  SetRecordText(record.tip, title);
  if (balloon) {
    record.flags |= NotifyIconFlag::Info;
    record.timeout = kBalloonTimeoutMs;
    SetRecordText(record.info, title);
    SetRecordText(record.infoTitle, title);
  }
  return record;
}

}  // namespace orvex
