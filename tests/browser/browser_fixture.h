// The "browser" theme built through the DLL while the fake browser is
// registered for CLSID_WebBrowser, so its WebBrowser element hosts the fake.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com_test.h"
#include "fake_browser.h"
#include "theme_session.h"
#include "ui_control.h"

class BrowserTest : public testing_support::ComTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs JScript in the main window's engine (its functions in main.js),
  // with "web" the browser element.
  HRESULT Run(const std::wstring& code);
  // The script's log ("|" between entries).
  std::wstring Log() { return session_->Data(session_->Window(L"MainDlg")); }
  atl::CComPtr<IUIWebBrowser> Web();
  atl::CComPtr<IUIControl> WebControl() { return session_->ControlOf(L"MainDlg", L"web"); }
  HWND Main() { return session_->Hwnd(L"MainDlg"); }
  // The host window: the fake is activated in it.
  HWND BrowserWindow() { return browser_->parentWindow; }
  std::wstring Attribute(IUIControl* control, const wchar_t* name);
  // The folder the theme unpacks into.
  std::wstring UnzipFolder();
  // The top-level page completes.
  void Complete(const wchar_t* url = L"file:///C:/page.htm") { browser_->FireDocumentComplete(browser_->Self(), url); }
  // A browser control made through COM, with no attributes.
  atl::CComPtr<IUIControl> NewBareBrowserControl();
  // A browser control made through COM, placed in the main window with its
  // own window (hosting next) at rect; "site" and "onload" set.
  atl::CComPtr<IUIControl> NewBrowserControl();
  HRESULT PlaceInMainWindow(IUIControl* control, const wchar_t* rect);

  std::unique_ptr<testing_support::FakeBrowser> browser_;
  std::unique_ptr<testing_support::FakeBrowserClass> class_;
  std::unique_ptr<testing_support::ThemeSession> session_;
};
