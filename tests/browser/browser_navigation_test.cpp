// Navigate, Home and the navigation message of the browser element, driven
// from the theme's script, as the fake browser records them.
#include <windows.h>
#include <shlwapi.h>

#include "browser_fixture.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::FakeBrowser;

namespace {

bool NotGiven(const VARIANT& v) { return V_VT(&v) == VT_ERROR && V_ERROR(&v) == DISP_E_PARAMNOTFOUND; }

std::wstring DeviceXml(const std::wstring& serial, const std::wstring& id) {
  return L"<root CmdTye=''><item name='DeviceID' value='" + id + L"'/><item name='SerialNum' value='" + serial +
         L"'/></root>";
}

}  // namespace

TEST_F(BrowserTest, NavigateOpensWebAddressesAndPackagePagesAndRejectsTheRest) {
  const std::wstring unzip = UnzipFolder();
  ASSERT_FALSE(unzip.empty());
  // "resource" made the package page the site.
  EXPECT_EQ(Attribute(WebControl(), L"site"), unzip + L"pages\\index.htm");

  struct Case {
    const wchar_t* script;  // the argument as JScript text
    const wchar_t* result;
    std::wstring navigated;  // empty: no navigation
  };
  const Case cases[] = {
      {L"'http://www.example.test/a?b=1'", L"ok", L"http://www.example.test/a?b=1"},
      {L"'pages\\\\frame.htm'", L"ok", unzip + L"pages\\frame.htm"},
      {L"'index.htm'", L"0x80004005", L""},
      {L"'http://example.test/'", L"0x80004005", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.script, c.script + wcslen(c.script)));
    size_t before = browser_->navigations.size();
    std::wstring siteBefore = Attribute(WebControl(), L"site");
    Run(L"log = []; Try(function () { web.Navigate(" + std::wstring(c.script) + L"); });");
    EXPECT_EQ(Log(), c.result);
    if (c.navigated.empty()) {
      EXPECT_EQ(browser_->navigations.size(), before);
      EXPECT_EQ(Attribute(WebControl(), L"site"), siteBefore);
      continue;
    }
    ASSERT_EQ(browser_->navigations.size(), before + 1);
    const FakeBrowser::Navigation& n = browser_->navigations.back();
    EXPECT_EQ(n.url, c.navigated);
    EXPECT_EQ(Attribute(WebControl(), L"site"), c.navigated);
    EXPECT_TRUE(NotGiven(n.flags) && NotGiven(n.target) && NotGiven(n.postData) && NotGiven(n.headers));
  }
  // The package folder of the page was unpacked.
  EXPECT_TRUE(PathFileExistsW((unzip + L"pages\\frame.htm").c_str()));
  EXPECT_EQ(Web()->Navigate(nullptr), E_INVALIDARG);
}

TEST_F(BrowserTest, HomeReloadsByDefaultCallsTheOnloadFunctionAndCarriesTheDeviceIdentity) {
  const std::wstring site = Attribute(WebControl(), L"site");
  // Both arguments omitted: reload, and the device information "0" (no XML).
  Run(L"web.Home();");
  EXPECT_EQ(Log(), L"home:0");
  ASSERT_EQ(browser_->navigations.size(), 2u);
  EXPECT_EQ(browser_->navigations.back().url, site + L"?&");
  // Loading now, yet the omitted bReload (1) navigates again.
  Run(L"web.Home();");
  EXPECT_EQ(Log(), L"home:0|home:0");
  ASSERT_EQ(browser_->navigations.size(), 3u);

  // Loading: Home(0) only shows the window.
  ShowWindow(BrowserWindow(), SW_HIDE);
  Run(L"web.Home(0);");
  EXPECT_EQ(browser_->navigations.size(), 3u);
  EXPECT_EQ(Log(), L"home:0|home:0");
  EXPECT_TRUE(IsWindowVisible(BrowserWindow()));

  struct Case {
    std::wstring serial, id, query;
  };
  const Case cases[] = {
      {L"ABC", L"0x1_0x2", L"?ABC&0x1_0x2"},
      // Values that would add parameters or break the address are encoded.
      {L"A&amp;B=C d", L"0x1_0x2#x", L"?A%26B%3DC%20d&0x1_0x2%23x"},
      {L"\u00E9\u4E2D", L"", L"?%C3%A9%E4%B8%AD&"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.query.size());
    Run(L"log = []; web.Home(1, \"" + DeviceXml(c.serial, c.id) + L"\");");
    EXPECT_EQ(Log().substr(0, 10), L"home:<root");
    EXPECT_EQ(browser_->navigations.back().url, site + c.query);
  }

  // Unload stops the browser and the next Home(0) navigates again.
  size_t before = browser_->navigations.size();
  EXPECT_EQ(Web()->Unload(), S_OK);
  EXPECT_EQ(browser_->stops, 1);
  Run(L"log = []; web.Home(0);");
  EXPECT_EQ(browser_->navigations.size(), before + 1);
  EXPECT_EQ(Log(), L"home:0");
}

TEST_F(BrowserTest, ResourceAttributeChecksItsArgumentsAndNeedsAPackageFolder) {
  CComPtr<IUIControl> web = WebControl();
  const std::wstring unzip = UnzipFolder();
  EXPECT_EQ(web->SetAttribute(nullptr, L"pages\\index.htm"), E_INVALIDARG);
  EXPECT_EQ(web->SetAttribute(L"resource", nullptr), E_INVALIDARG);
  EXPECT_EQ(web->SetAttribute(L"resource", L"index.htm"), E_FAIL);
  EXPECT_EQ(Attribute(web, L"site"), unzip + L"pages\\index.htm");
  EXPECT_EQ(web->SetAttribute(L"resource", L"pages\\frame.htm"), S_OK);
  EXPECT_EQ(Attribute(web, L"site"), unzip + L"pages\\frame.htm");
  // A control outside any theme reaches no package.
  CComPtr<IUIControl> loose = NewBrowserControl();
  EXPECT_EQ(loose->SetAttribute(L"resource", L"pages\\index.htm"), E_FAIL);
}

TEST_F(BrowserTest, HomeBeforeTheWindowExistsLeavesTheNextHomeToNavigate) {
  FakeBrowser later;
  class_->SetNext(&later);
  CComPtr<IUIControl> control = NewBrowserControl();
  CComQIPtr<IUIWebBrowser> web(control);
  CComBSTR none(L"0");
  EXPECT_EQ(web->Home(0, none), S_OK);
  EXPECT_EQ(web->Navigate(none), S_OK);  // no browser yet: nothing to do
  EXPECT_EQ(class_->created, 1);

  ASSERT_EQ(PlaceInMainWindow(control, L"0, 0, 60, 40"), S_OK);
  ASSERT_EQ(later.navigations.size(), 1u);  // about:blank
  EXPECT_EQ(web->Home(0, none), S_OK);
  ASSERT_EQ(later.navigations.size(), 2u);
  EXPECT_EQ(later.navigations.back().url, L"http://www.example.test/home?&");
  EXPECT_EQ(Log(), L"home:0");  // its owner window's script now
  EXPECT_EQ(web->Home(0, none), S_OK);
  EXPECT_EQ(later.navigations.size(), 2u);

  // Without a "site" Home fails.
  CComPtr<IUIControl> bare = NewBareBrowserControl();
  ASSERT_TRUE(bare);
  bare->SetAttribute(L"rect", L"0, 0, 1, 1");
  CComQIPtr<IUIWebBrowser> bareWeb(bare);
  EXPECT_EQ(bareWeb->Home(1, none), E_FAIL);

  HWND w = later.parentWindow;
  control->ReleaseTree();
  web.Release();
  control.Release();
  DestroyWindow(w);
  EXPECT_EQ(later.refs, 1);
  class_->SetNext(browser_.get());
}

TEST_F(BrowserTest, NavigationMessageOpensTheTopWindowAndClearsTheLoadedFlag) {
  Complete();
  BSTR url = SysAllocString(L"http://www.example.test/posted");
  ASSERT_TRUE(PostMessageW(BrowserWindow(), 0x1485, 0, reinterpret_cast<LPARAM>(url)));
  session_->Pump();
  ASSERT_EQ(browser_->navigations.size(), 2u);
  const FakeBrowser::Navigation& n = browser_->navigations.back();
  EXPECT_EQ(n.url, L"http://www.example.test/posted");
  ASSERT_EQ(V_VT(&n.target), VT_BSTR);
  EXPECT_STREQ(V_BSTR(&n.target), L"_top");
  EXPECT_TRUE(NotGiven(n.flags) && NotGiven(n.postData) && NotGiven(n.headers));
  // Not loaded any more: a page call waits for the page.
  CComBSTR call(L"f()"), frame(L"");
  EXPECT_EQ(Web()->CallBrowserJS(call, frame), S_OK);
  EXPECT_TRUE(browser_->document.script.calls.empty());
  Complete();
  EXPECT_EQ(browser_->document.script.calls.size(), 1u);
}
