#include "connection/StateIcon.h"

namespace orvex {

namespace ui = platform::ui;

ui::NotifyIconRecord StateIconRecord(ui::WindowHandle window, ui::IconHandle icon, std::u16string_view title,
                                     bool balloon) {
  ui::NotifyIconRecord record;
  record.owner = window;
  // The window owns exactly one icon.
  record.iconId = 0;
  record.flags = ui::NotifyIconFlag::Message | ui::NotifyIconFlag::Icon | ui::NotifyIconFlag::Tip;
  record.icon = icon;
  ui::SetRecordText(record.tip, title);
  if (balloon) {
    record.flags |= ui::NotifyIconFlag::Info;
    record.timeout = kBalloonTimeoutMs;
    ui::SetRecordText(record.info, title);
    ui::SetRecordText(record.infoTitle, title);
  }
  return record;
}

}  // namespace orvex
