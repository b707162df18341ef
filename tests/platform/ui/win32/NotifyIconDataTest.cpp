// The shell's record made from the framework's notification-area record:
// the fields the framework no longer carries are this layer's.
#include <gtest/gtest.h>

#include "platform/ui/win32/MessageTranslation.h"
#include "platform/ui/win32/NotifyIconData.h"

namespace {

namespace ui = platform::ui;

// The Vista record: NOTIFYICON_VERSION_4 and NIF_SHOWTIP, which the window
// asks for, belong to it; the GUID and the balloon's own icon stay unset.
TEST(NotifyIconDataTest, VistaRecordWithOurCallbackAndTexts) {
  ui::NotifyIconRecord record;
  record.owner = static_cast<ui::WindowHandle>(0x42);
  record.iconId = 5;
  record.flags =
      ui::NotifyIconFlag::Message | ui::NotifyIconFlag::Icon | ui::NotifyIconFlag::Tip | ui::NotifyIconFlag::Info;
  record.icon = static_cast<ui::IconHandle>(0x99);
  ui::SetRecordText(record.tip, u"Orvex - Office is Connected");
  ui::SetRecordText(record.info, u"Connected");
  ui::SetRecordText(record.infoTitle, u"Office");
  record.timeout = 15000;
  record.infoFlags = NIIF_INFO;

  const NOTIFYICONDATAW data = platform::win32::ShellIconData(record);
  EXPECT_EQ(data.cbSize, sizeof(void*) == 8 ? 976u : 956u);
  EXPECT_GT(data.cbSize, static_cast<DWORD>(NOTIFYICONDATAW_V3_SIZE));
  EXPECT_EQ(data.guidItem, GUID{});
  EXPECT_EQ(data.hBalloonIcon, nullptr);
  EXPECT_EQ(data.hWnd, reinterpret_cast<HWND>(std::uintptr_t{0x42}));
  EXPECT_EQ(data.uID, 5u);
  EXPECT_EQ(data.uFlags, NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO | NIF_SHOWTIP);
  EXPECT_EQ(data.uCallbackMessage, static_cast<UINT>(WM_APP + 110));
  EXPECT_EQ(data.uCallbackMessage, platform::win32::kIconCallbackMessage);
  EXPECT_EQ(data.hIcon, reinterpret_cast<HICON>(std::uintptr_t{0x99}));
  EXPECT_EQ(std::wstring(data.szTip), L"Orvex - Office is Connected");
  EXPECT_EQ(std::wstring(data.szInfo), L"Connected");
  EXPECT_EQ(std::wstring(data.szInfoTitle), L"Office");
  EXPECT_EQ(data.uTimeout, 15000u);
  EXPECT_EQ(data.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
}

// Without a tooltip the record does not ask for one to be shown.
TEST(NotifyIconDataTest, TooltipIsShownOnlyWhenSet) {
  ui::NotifyIconRecord record;
  record.flags = ui::NotifyIconFlag::Icon;
  EXPECT_EQ(platform::win32::ShellIconData(record).uFlags, static_cast<UINT>(NIF_ICON));
}

}  // namespace
