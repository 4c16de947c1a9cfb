// Native controls in a dialog's page: date controls over their elements and
// a frame whose document the dialog's host serves like its own (module
// resources and the theme's unpacked files).
#include "html_fixture.h"
#include "dib_surface.h"
#include "test_paths.h"
#include "ui_control.h"

using atl::CComBSTR;
using atl::CComQIPtr;

namespace {

HWND ChildOfClass(HWND parent, const wchar_t* windowClass) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    wchar_t name[64] = L"";
    GetClassNameW(c, name, 64);
    if (_wcsicmp(name, windowClass) == 0) return c;
  }
  return nullptr;
}

RECT RectIn(HWND parent, HWND child) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(HtmlTest, PagesGetDateControlsAndFramesServedByTheDialog) {
  HWND hwnd = DialogWindow();
  CComBSTR site;
  ASSERT_EQ(CComQIPtr<IUIControl>(Dialog())->GetAttribute(L"site", &site), S_OK);
  std::wstring themePage(site);
  themePage.replace(themePage.size() - 5, 5, L"frames.htm");  // beside html\a.htm
  const struct {
    const wchar_t* name;
    std::wstring url;
    COLORREF frameColour;
  } cases[] = {
      {L"module page, module frame", L"res:" + testing_support::BuildPath("bin/html_pages.dll") + L"/frames.htm",
       RGB(0, 0, 255)},
      {L"theme page, theme frame", themePage, RGB(0, 255, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessageW(hwnd, 0x2401, reinterpret_cast<WPARAM>(c.url.c_str()), 1);
    Pump();
    HWND picker = ChildOfClass(hwnd, L"SysDateTimePick32");
    HWND calendar = ChildOfClass(hwnd, L"SysMonthCal32");
    HWND frame = ChildOfClass(hwnd, L"HTMLayout");
    ASSERT_TRUE(picker && calendar && frame);
    EXPECT_EQ(GetDlgCtrlID(picker), 21);
    EXPECT_EQ(GetDlgCtrlID(calendar), 22);
    EXPECT_EQ(GetDlgCtrlID(frame), 23);
    const struct {
      HWND hwnd;
      RECT expected;
    } places[] = {{picker, {0, 0, 110, 22}}, {calendar, {0, 22, 190, 182}}, {frame, {0, 182, 60, 212}}};
    for (const auto& p : places) {
      RECT r = RectIn(hwnd, p.hwnd);
      EXPECT_EQ(r.left, p.expected.left);
      EXPECT_EQ(r.top, p.expected.top);
      EXPECT_EQ(r.right, p.expected.right);
      EXPECT_EQ(r.bottom, p.expected.bottom);
    }
    testing_support::DibSurface surface(60, 30, RGB(1, 2, 3));
    SendMessageW(frame, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);
    EXPECT_EQ(surface.Pixel(55, 25), c.frameColour);
    // The dialog binds its own page's elements, not the frame's.
    EXPECT_TRUE(Has(L"21"));
    EXPECT_FALSE(Has(L"inner"));
    EXPECT_FALSE(Has(L"wide"));
  }
  // Home brings the guide page back and takes the page's windows away.
  ASSERT_EQ(Dialog()->Home(1), S_OK);
  Pump();
  EXPECT_EQ(ChildOfClass(hwnd, L"SysDateTimePick32"), nullptr);
  EXPECT_EQ(ChildOfClass(hwnd, L"HTMLayout"), nullptr);
}

}  // namespace
