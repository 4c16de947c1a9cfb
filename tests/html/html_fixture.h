// The "html" theme (a main window with three HTML dialogs) built by an
// engine with the sample host's site, in real windows.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com_test.h"
#include "theme_session.h"
#include "VireoLib.h"

class HtmlTest : public testing_support::ComTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The log of the theme's scripts ("|" between entries).
  std::wstring Log() { return session_->Data(session_->Window(L"MainDlg")); }
  atl::CComPtr<IUIHtmlDialog> Dialog(const wchar_t* id = L"guide");
  HWND DialogWindow(const wchar_t* id = L"guide");
  // Runs script code in the main window's engine.
  HRESULT Run(const std::wstring& code);
  // A script expression's value as text, or "error <hex code>".
  std::wstring Eval(const std::wstring& expression);
  // A press and release posted at a client point of a dialog.
  void Click(int x, int y, const wchar_t* dialogId = L"guide");
  void Pump() { session_->Pump(); }
  // Whether the dialog's page has an element control of that id.
  bool Has(const wchar_t* elementId, const wchar_t* dialogId = L"guide");

  std::unique_ptr<testing_support::ThemeSession> session_;
};
