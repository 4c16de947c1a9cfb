/*
 * Builds a real theme around a fake browser and gives the tests short ways into it. The fake's
 * class is registered before the theme is built, so the theme's browser element creates the fake
 * instead of the system browser. Tests then drive the element through script or COM and read the
 * results from the fake. Teardown goes the other way and checks that the element returned what it
 * held.
 */
#include "browser_fixture.h"

#include "ui_script.h"
#include "ui_theme.h"
#include "ui_theme_reader.h"
#include "ui_window.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::FakeBrowser;
using testing_support::FakeBrowserClass;

void BrowserTest::SetUp() {
  ComTest::SetUp();
  // The function names the fake page's script knows; a call to another name fails.
  browser_.reset(new FakeBrowser({L"f", L"b", L"c", L"g", L"x"}));
  class_.reset(new FakeBrowserClass(browser_.get()));
  ASSERT_EQ(class_->registration(), S_OK);
  session_.reset(new testing_support::ThemeSession());
  // The package unpacks into a folder of its own under the temporary folder.
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  CComBSTR package(L"test-themes\\browser.zip"), theme(L"browser.xml"),
      unzip((std::wstring(temp) + L"vireo-browser\\").c_str());
  ASSERT_EQ(session_->Engine()->BuildTheme(package, theme, unzip), S_OK);
  ASSERT_EQ(session_->Engine()->Active(SW_SHOW), S_OK);
  session_->Pump();
}

void BrowserTest::TearDown() {
  // The theme goes first, since its element holds the fake; only then can the count be back to 1.
  session_.reset();
  class_.reset();
  if (browser_) {
    EXPECT_EQ(browser_->refs, 1);
    EXPECT_EQ(browser_->site, nullptr);
  }
  browser_.reset();
  ComTest::TearDown();
}

HRESULT BrowserTest::Run(const std::wstring& code) {
  CComQIPtr<IUIScriptOwner> owner(session_->Window(L"MainDlg"));
  if (!owner) return E_NOINTERFACE;
  CComPtr<IUIScriptEngine> engine;
  HRESULT hr = owner->GetScriptEngine(&engine);
  // A success code without an engine also counts as failure.
  if (FAILED(hr) || !engine) return E_FAIL;
  // The element is there once the theme is built (after main.js ran).
  CComBSTR text((L"var web = MainDlg.child('web'); " + code).c_str());
  atl::CComVariant result;
  // The script's value is dropped; callers see the HRESULT and read effects from the log.
  return engine->Execute(text, &result);
}

CComPtr<IUIWebBrowser> BrowserTest::Web() {
  CComQIPtr<IUIWebBrowser> web(session_->Control(L"MainDlg", L"web"));
  return web;
}

std::wstring BrowserTest::Attribute(IUIControl* control, const wchar_t* name) {
  CComBSTR v;
  if (control) control->GetAttribute(name, &v);
  // A missing attribute and an empty one both give an empty string.
  return v ? std::wstring(v) : std::wstring();
}

std::wstring BrowserTest::UnzipFolder() {
  CComPtr<IUIControl> root;
  if (FAILED(WebControl()->GetRoot(&root)) || !root) return L"";
  CComQIPtr<IUITheme> theme(root);
  if (!theme) return L"";
  CComPtr<IUIThemeReader> reader;
  // Attach takes over the returned reference without adding one.
  reader.Attach(theme->GetThemeReader());
  CComBSTR folder;
  if (reader) reader->GetUnzipFolder(&folder);
  return folder ? std::wstring(folder) : std::wstring();
}

CComPtr<IUIControl> BrowserTest::NewBareBrowserControl() {
  CComPtr<IUIControl> control;
  EXPECT_EQ(CoCreateInstance(CLSID_UIWebBrowser, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUIControl),
                             reinterpret_cast<void**>(&control)),
            S_OK);
  return control;
}

CComPtr<IUIControl> BrowserTest::NewBrowserControl() {
  CComPtr<IUIControl> control = NewBareBrowserControl();
  if (control) {
    control->SetAttribute(L"site", L"http://www.example.test/home");
    control->SetAttribute(L"onload", L"OnHome");
  }
  return control;
}

// Gives the control its browser: until this has run, Home and Navigate succeed without navigating.
// The rectangle is set before the owner window and the load step, and the first failure is
// returned.
HRESULT BrowserTest::PlaceInMainWindow(IUIControl* control, const wchar_t* rect) {
  CComQIPtr<IUIWindow> window(session_->Window(L"MainDlg"));
  if (!window) return E_NOINTERFACE;
  control->SetAttribute(L"rect", rect);
  HRESULT hr = control->SetOwnerWindow(window);
  if (FAILED(hr)) return hr;
  return control->FireOnload(0, 0);
}
