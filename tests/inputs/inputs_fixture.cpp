/*
 * Builds the theme in real windows for each test and gives the tests ways to drive and observe it.
 * Scripts go through the main window's engine, clicks through its message queue, and painting
 * either directly to a control or by copying the screen.
 */
#include "inputs_fixture.h"

#include "ui_message.h"
#include "ui_script.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

void InputsTest::SetUp() {
  ComTest::SetUp();
  session_.reset(new testing_support::ThemeSession());
  ASSERT_EQ(session_->Build(L"inputs"), S_OK);
  ASSERT_EQ(session_->Engine()->Active(SW_SHOW), S_OK);
  Pump();
}

void InputsTest::TearDown() {
  // The session goes first, so its windows and interfaces are released before the base class
  // cleans up.
  session_.reset();
  ComTest::TearDown();
}

HRESULT InputsTest::Run(const std::wstring& code) {
  CComQIPtr<IUIControl> main(session_->Window(L"MainDlg"));
  CComPtr<IUIScriptEngine> engine;
  if (!main || FAILED(main->GetScriptEngine(&engine)) || !engine) return E_FAIL;
  CComBSTR text(code.c_str());
  atl::CComVariant result;
  return engine->Execute(text, &result);
}

// The expression is pasted into a function body, so a throw becomes text. Each call overwrites the
// data of the button "ok".
std::wstring InputsTest::Eval(const std::wstring& expression) {
  // The answer goes to the button's data, apart from the scripts' log.
  if (FAILED(Run(L"MainDlg.child('ok').data = Try(function () { return " + expression + L"; });")))
    return L"(script failed)";
  return session_->Data(session_->Control(L"MainDlg", L"ok"));
}

void InputsTest::Click(int x, int y) {
  // Posted messages pass through the message loop, and Pump handles them before Click returns.
  PostMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(Main(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
}

COLORREF InputsTest::Color(UINT index) {
  CComPtr<IUnknown> current;
  session_->Engine()->GetCurrentTheme(&current);
  CComQIPtr<IUITheme> theme(current);
  return theme ? theme->GetColor(index) : CLR_INVALID;
}

void InputsTest::PaintControl(const wchar_t* id, testing_support::DibSurface& dib) {
  CComQIPtr<IUIMessage> msg(ControlOf(id));
  ASSERT_TRUE(msg);
  RECT all = {0, 0, dib.width(), dib.height()};
  msg->OnPaint(dib.dc(), &all);
}

void InputsTest::Capture(HWND hwnd, testing_support::DibSurface& dib) {
  HDC dc = GetDC(hwnd);
  BitBlt(dib.dc(), 0, 0, dib.width(), dib.height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, dc);
}
