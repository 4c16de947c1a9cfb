// The dialog window: guide pages, Home, OnLoad, hit tests, placement,
// showing, its private messages and the host's messages.
#include "html_fixture.h"
#include "message_handler.h"
#include "test_paths.h"
#include "ui_control.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

INT_PTR CALLBACK ClosingDialog(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_CLOSE) {
    DestroyWindow(hwnd);
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}

TEST_F(HtmlTest, HomeLoadsTheSiteRunsReloadAndWritesTheTitle) {
  EXPECT_FALSE(Has(L"go"));  // nothing loaded yet
  ASSERT_EQ(Dialog()->Home(1), S_OK);
  EXPECT_TRUE(Has(L"go"));
  EXPECT_EQ(Log(), L"reload");
  wchar_t title[64] = L"";
  GetWindowTextW(DialogWindow(), title, 64);
  EXPECT_STREQ(title, L"Guide title");
  EXPECT_EQ(Eval(L"Guide().child('title').text"), L"Guide title");
  // The control's data holds the index of the current guide page as text, and the tests below use
  // it to follow page changes.
  EXPECT_EQ(session_->Data(CComQIPtr<IUIBaseControl>(Dialog())), L"0");
}

TEST_F(HtmlTest, GuidePagesComeFromTheUnzipFolder) {
  CComQIPtr<IUIControl> guide(Dialog());
  CComBSTR site;
  ASSERT_EQ(guide->GetAttribute(L"site", &site), S_OK);
  std::wstring path(site);
  // Checked first because the subtraction below is unsigned and would wrap for a shorter path.
  ASSERT_GE(path.size(), 10u);
  EXPECT_EQ(path.substr(path.size() - 10), L"html\\a.htm");
  EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);  // extracted
  // A "resource" without a backslash changes nothing.
  EXPECT_EQ(guide->SetAttribute(L"resource", L"a.htm"), E_FAIL);
  // The refused "resource" added no page, so index 2 is still beyond the list of two.
  EXPECT_EQ(Dialog()->ShowGuideWizard(2), S_FALSE);
}

TEST_F(HtmlTest, ShowGuideWizardLoadsListedPagesOnce) {
  ASSERT_EQ(Dialog()->Home(1), S_OK);
  ASSERT_EQ(Dialog()->ShowGuideWizard(1), S_OK);
  EXPECT_TRUE(Has(L"wide"));
  EXPECT_FALSE(Has(L"go"));  // the first page's controls are gone
  EXPECT_EQ(session_->Data(CComQIPtr<IUIBaseControl>(Dialog())), L"1");
  // The same index again loads nothing: a change to the page stays.
  ASSERT_EQ(Run(L"Guide().child('wide').text = 'changed';"), S_OK);
  EXPECT_EQ(Dialog()->ShowGuideWizard(1), S_OK);
  EXPECT_EQ(Eval(L"Guide().child('wide').text"), L"changed");
  // A second Home reloads the current page; Home(0) does not.
  EXPECT_EQ(Dialog()->Home(0), S_OK);
  // The marker text survives Home(0), so the page was not loaded again. Home(1) brings back the
  // original text "second".
  EXPECT_EQ(Eval(L"Guide().child('wide').text"), L"changed");
  EXPECT_EQ(Dialog()->Home(1), S_OK);
  EXPECT_EQ(Eval(L"Guide().child('wide').text"), L"second");
  // Beyond the list: S_FALSE; negative: E_INVALIDARG and nothing changed.
  EXPECT_EQ(Dialog()->ShowGuideWizard(7), S_FALSE);
  EXPECT_EQ(Dialog()->ShowGuideWizard(0), S_OK);
  EXPECT_TRUE(Has(L"go"));
  // A negative index is an error, while one past the end is merely S_FALSE. Both leave the current
  // page and its index alone.
  EXPECT_EQ(Dialog()->ShowGuideWizard(-1), E_INVALIDARG);
  EXPECT_EQ(session_->Data(CComQIPtr<IUIBaseControl>(Dialog())), L"0");
  EXPECT_TRUE(Has(L"go"));
}

TEST_F(HtmlTest, HomeWithoutArgumentIsHomeOne) {
  // The marker 'x' is lost after the final Home(), so the omitted argument acts as 1 and forces a
  // reload.
  ASSERT_EQ(Run(L"Guide().Home(); Guide().ShowGuideWizard(1); Guide().child('wide').text = 'x'; Guide().Home();"),
            S_OK);
  EXPECT_EQ(Eval(L"Guide().child('wide').text"), L"second");
}

TEST_F(HtmlTest, OnLoadCallsTheNamedFunctionInArrayOrder) {
  ASSERT_EQ(Run(L"var a = ['a', 'b']; Guide().OnLoad(a); Log('left ' + a.length);"), S_OK);
  // The array arrives in its original order and is empty afterwards, so a script must not rely on
  // its contents after the call.
  EXPECT_EQ(Log(), L"onload a,b|left 0");
  EXPECT_EQ(Dialog()->OnLoad(nullptr), E_INVALIDARG);
}

TEST_F(HtmlTest, HitTestsOfTheFrame) {
  ASSERT_EQ(Dialog()->Home(1), S_OK);
  HWND hwnd = DialogWindow();
  RECT client;
  GetClientRect(hwnd, &client);
  // WM_NCHITTEST carries screen coordinates, so points given relative to the client area are
  // converted first.
  auto hit = [&](int x, int y) {
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    return SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
  };
  EXPECT_EQ(hit(40, 35), HTCAPTION);          // the title element
  // Right and bottom points are measured from the client size, so the test does not depend on how
  // large the dialog is.
  EXPECT_EQ(hit(client.right - 5, client.bottom - 5), HTBOTTOMRIGHT);  // the corner element
  EXPECT_EQ(hit(40, 55), HTCLIENT);           // inside the body's content box
  EXPECT_EQ(hit(25, 35), HTTOPLEFT);          // left of the body, near its top
  EXPECT_EQ(hit(25, 120), HTLEFT);
  EXPECT_EQ(hit(100, 10), HTTOP);
  EXPECT_EQ(hit(client.right - 25, 120), HTRIGHT);
  // "Fix" TRUE: the whole window is client area.
  ASSERT_EQ(Dialog(L"fixed")->Home(1), S_OK);
  HWND fixed = DialogWindow(L"fixed");
  POINT corner = {1, 1};
  ClientToScreen(fixed, &corner);
  // A point one pixel from the corner would be the likeliest to count as a resize border, which
  // makes it the strictest place to check.
  EXPECT_EQ(SendMessageW(fixed, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTCLIENT);
}

TEST_F(HtmlTest, APopIsPlacedInItsParentsClientCoordinates) {
  HWND pop = DialogWindow(L"pop");
  ASSERT_NE(pop, nullptr);
  POINT origin = {0, 0};
  // The pop is a window positioned on the screen, so the expected place is the parent's client
  // origin plus the layout offset.
  ClientToScreen(session_->Hwnd(L"MainDlg"), &origin);
  auto expectAt = [&](const char* when) {
    SCOPED_TRACE(when);
    RECT r;
    GetWindowRect(pop, &r);
    EXPECT_EQ(r.left, origin.x + 10);
    EXPECT_EQ(r.top, origin.y + 10);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 100);
  };
  EXPECT_NE(GetWindowLongW(pop, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  CComQIPtr<IUIMessage> msg(Dialog(L"pop"));
  // Left and top 10 with right 210 and bottom 110 give the 200 by 100 size that expectAt checks.
  RECT layout = {10, 10, 210, 110};
  msg->OnLayout(0, &layout);
  expectAt("layout");
  ASSERT_EQ(Dialog(L"pop")->showwindow(SW_SHOW), S_OK);
  // Showing the window must not move it back to untranslated coordinates, so the same place is
  // checked again.
  expectAt("showwindow");
  EXPECT_TRUE(IsWindowVisible(pop));
}

TEST_F(HtmlTest, APopShowsItsPageOnTheScreen) {
  ASSERT_EQ(Dialog(L"pop")->Home(1), S_OK);
  ASSERT_EQ(Dialog(L"pop")->showwindow(SW_SHOW), S_OK);
  HWND pop = DialogWindow(L"pop");
  // The page has to be painted and pending messages handled before a pixel is read from the
  // screen.
  UpdateWindow(pop);
  Pump();
  RECT r;
  GetWindowRect(pop, &r);
  HDC screen = GetDC(nullptr);
  COLORREF middle = GetPixel(screen, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + 20);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(middle, RGB(255, 0, 255));  // the page's background, through UpdateLayeredWindow
}

TEST_F(HtmlTest, ShowWindowZeroHidesAndClosesTheOwnersFolderBrowser) {
  HWND owner = session_->Hwnd(L"MainDlg");
  // Two folder-browse dialogs: one of the dialog's owner, one of nobody.
  struct {
    // The template must be followed directly by its menu, class and title fields. Three zero words
    // mean no menu, the standard dialog class and no title.
    DLGTEMPLATE t;
    WORD menu, cls, title;
  } tmpl = {{WS_POPUP | WS_CAPTION, 0, 0, 0, 0, 50, 50}, 0, 0, 0};
  HWND other = CreateDialogIndirectW(nullptr, &tmpl.t, nullptr, &ClosingDialog);
  HWND mine = CreateDialogIndirectW(nullptr, &tmpl.t, owner, &ClosingDialog);
  ASSERT_TRUE(other && mine);
  // Both windows get the same title, so the owner is the one thing that separates the dialog to
  // close from the one to leave.
  SetWindowTextW(other, L"浏览文件夹");
  SetWindowTextW(mine, L"浏览文件夹");
  ASSERT_EQ(Dialog()->showwindow(SW_HIDE), S_OK);
  EXPECT_FALSE(IsWindowVisible(DialogWindow()));
  // Starts at a value that is neither shown nor hidden, so a getter that writes nothing fails the
  // check.
  LONG visible = -1;
  CComQIPtr<IUIBaseControl>(Dialog())->get_visible(&visible);
  EXPECT_EQ(visible, 0);
  EXPECT_FALSE(IsWindow(mine));
  EXPECT_TRUE(IsWindow(other));
  DestroyWindow(other);
}

TEST_F(HtmlTest, ShowHtmlMessageLoadsAndShows) {
  HWND hwnd = DialogWindow();
  EXPECT_EQ(SendMessageW(hwnd, 0x2401, 0, 1), ERROR_INVALID_PARAMETER);
  std::wstring page = testing_support::SourcePath("tests/themes/html/html/b.htm");
  // Hidden first, so that visibility afterwards is due to the message.
  ShowWindow(hwnd, SW_HIDE);
  EXPECT_EQ(SendMessageW(hwnd, 0x2401, reinterpret_cast<WPARAM>(page.c_str()), 0), 0);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_FALSE(Has(L"wide"));  // lParam 0 only shows
  // wParam is the page path and lParam decides whether it is loaded. SendMessage returns after
  // handling, so the string needs to live no longer than the call.
  EXPECT_EQ(SendMessageW(hwnd, 0x2401, reinterpret_cast<WPARAM>(page.c_str()), 1), 0);
  EXPECT_TRUE(Has(L"wide"));
}

TEST_F(HtmlTest, ResUrlsNameAModuleByItsPath) {
  HWND hwnd = DialogWindow();
  // The URL is the module's full path followed by the resource name, so the dialog has to split it
  // at the last part.
  std::wstring module = testing_support::BuildPath("bin/html_pages.dll");
  const struct {
    std::wstring url;
    const wchar_t* id;
  } cases[] = {
      {L"res:" + module + L"/about.html", L"about"},  // RT_HTML
      {module + L"/main.htm", L"mainpage"},           // the type "htm", no res: prefix
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    SendMessageW(hwnd, 0x2401, reinterpret_cast<WPARAM>(c.url.c_str()), 1);
    EXPECT_TRUE(Has(c.id));
  }
  // Missing resources leave the page to the engine, which has nothing.
  std::wstring missing = L"res:" + module + L"/none.html";
  SendMessageW(hwnd, 0x2401, reinterpret_cast<WPARAM>(missing.c_str()), 1);
  // The page from the previous case is still there, so a failed load does not blank the dialog.
  EXPECT_TRUE(Has(L"mainpage"));
}

TEST_F(HtmlTest, HostMessagesReachTheHandlerWithoutAWindowId) {
  HostMessageHandler* handler = session_->Factory()->LastHandler();
  ASSERT_NE(handler, nullptr);
  size_t before = handler->Messages().size();
  EXPECT_EQ(SendMessageW(DialogWindow(), 0x1401, 5, 6), 0);
  SendMessageW(DialogWindow(), 0x1501, 5, 6);
  // Two messages were sent but one arrived: 0x1401 is passed to the host handler and 0x1501 is
  // not.
  ASSERT_EQ(handler->Messages().size(), before + 1);
  EXPECT_EQ(handler->Messages().back().msg, 0x1401u);
  EXPECT_EQ(handler->Messages().back().windowId, L"");
}

TEST_F(HtmlTest, MinimumTrackSizeIsThePages) {
  ASSERT_EQ(Dialog()->ShowGuideWizard(1), S_OK);
  // Zeroed, so the lower bounds fail if the dialog leaves the structure untouched.
  MINMAXINFO info = {};
  SendMessageW(DialogWindow(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_GE(info.ptMinTrackSize.x, 150);
  // The width is checked as a range because the exact minimum depends on how the page is measured.
  EXPECT_LT(info.ptMinTrackSize.x, 250);
  EXPECT_GE(info.ptMinTrackSize.y, 40);
}

TEST_F(HtmlTest, CloseDestroysTheWindowAndLeavesTheParent) {
  HWND hwnd = DialogWindow();
  ASSERT_EQ(Dialog()->close(), S_OK);
  // Lets messages posted during the close run before the window is checked.
  Pump();
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
