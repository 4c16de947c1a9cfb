/*
 * Builds the theme session, then drives it along two paths: script code run in the main window,
 * and mouse messages posted to a dialog's window. Both find their dialog by id through the
 * session, so the helpers work only between SetUp and TearDown. Script answers come back through
 * the data of the 'fixed' dialog, which leaves the log in the main window's data untouched.
 */
#include "html_fixture.h"

#include "test_paths.h"
#include "ui_control.h"
#include "ui_script.h"
#include "ui_window.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

void HtmlTest::SetUp() {
  ComTest::SetUp();
  session_.reset(new testing_support::ThemeSession());
  // Guide pages are unpacked from the package into this folder.
  std::wstring unzip = testing_support::ScratchDir("html_theme") + L"\\";
  ASSERT_EQ(session_->Build(L"html", unzip.c_str()), S_OK);
  ASSERT_EQ(session_->Engine()->Active(SW_SHOW), S_OK);
  Pump();
}

void HtmlTest::TearDown() {
  // Released before the base's teardown, in the reverse order of SetUp.
  session_.reset();
  ComTest::TearDown();
}

CComPtr<IUIHtmlDialog> HtmlTest::Dialog(const wchar_t* id) {
  CComQIPtr<IUIHtmlDialog> dialog(session_->Control(L"MainDlg", id));
  return CComPtr<IUIHtmlDialog>(dialog);
}

HWND HtmlTest::DialogWindow(const wchar_t* id) {
  CComQIPtr<IUIWindow> window(Dialog(id));
  return window ? window->GetHWND() : nullptr;
}

HRESULT HtmlTest::Run(const std::wstring& code) { return session_->RunScript(L"MainDlg", code); }

// The expression is pasted behind a return, so it can't be a statement. Try is the theme's script
// function; the fixed text covers code that fails as a whole.
std::wstring HtmlTest::Eval(const std::wstring& expression) {
  // The answer goes to the fixed dialog's data, apart from the log.
  if (FAILED(Run(L"MainDlg.child('fixed').data = Try(function () { return " + expression + L"; });")))
    return L"(script failed)";
  return session_->Data(session_->Control(L"MainDlg", L"fixed"));
}

void HtmlTest::Click(int x, int y, const wchar_t* dialogId) {
  HWND hwnd = DialogWindow(dialogId);
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  // Both messages are queued before Pump handles them, press first.
  PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
}

bool HtmlTest::Has(const wchar_t* elementId, const wchar_t* dialogId) {
  CComPtr<IUIHtmlDialog> dialog = Dialog(dialogId);
  LONG exists = -1;
  if (!dialog || FAILED(dialog->IsChildExist(CComBSTR(elementId), &exists))) return false;
  return exists == 1;
}
