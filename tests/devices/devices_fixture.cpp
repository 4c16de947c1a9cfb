/*
 * Builds and shows the "devices" theme for each test, then lets the test drive it through script,
 * posted mouse messages and child lookups. Run executes statements in the main window's engine;
 * Eval builds on it and reads the value back from that window's tooltip, so it overwrites any
 * tooltip set there. These helpers need the session that SetUp creates and TearDown destroys
 * before the base class cleans up.
 */
#include "devices_fixture.h"

#include "ui_script.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

void DevicesTest::SetUp() {
  ComTest::SetUp();
  session_.reset(new testing_support::ThemeSession());
  ASSERT_EQ(session_->Build(L"devices"), S_OK);
  ASSERT_EQ(session_->Engine()->Active(SW_SHOW), S_OK);
  session_->Pump();
}

void DevicesTest::TearDown() {
  session_.reset();
  ComTest::TearDown();
}

HRESULT DevicesTest::Run(const std::wstring& code) {
  CComQIPtr<IUIScriptOwner> owner(session_->Window(L"MainDlg"));
  if (!owner) return E_NOINTERFACE;
  CComPtr<IUIScriptEngine> engine;
  HRESULT hr = owner->GetScriptEngine(&engine);
  // Success without an engine becomes E_FAIL, so a caller never mistakes it for a script that ran.
  if (FAILED(hr) || !engine) return FAILED(hr) ? hr : E_FAIL;
  CComBSTR text(code.c_str());
  VARIANT result;
  VariantInit(&result);
  hr = engine->Execute(text, &result);
  VariantClear(&result);
  return hr;
}

std::wstring DevicesTest::Eval(const std::wstring& expression) {
  CComPtr<IUIBaseControl> main = session_->Window(L"MainDlg");
  // Set before the script runs: if the expression throws, Out is never called and this marker
  // remains.
  CComBSTR none(L"<error>");
  main->put_tooltip(none);
  Run(L"Out(" + expression + L")");
  CComBSTR out;
  main->get_tooltip(&out);
  return out ? std::wstring(out) : std::wstring();
}

std::wstring DevicesTest::Device(const wchar_t* deviceId, const wchar_t* serial) {
  return std::wstring(L"<root CmdTye=\"\"><item name=\"DeviceID\" value=\"") + deviceId +
         L"\"/><item name=\"SerialNum\" value=\"" + serial + L"\"/></root>";
}

std::wstring DevicesTest::Quoted(const std::wstring& text) { return L"'" + text + L"'"; }

void DevicesTest::Click(int x, int y) {
  PostMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(Main(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  session_->Pump();
}

CComPtr<IUIControl> DevicesTest::ChildOf(IUIControl* c, UINT index) {
  CComPtr<IUIControl> child;
  if (c) c->GetChild(index, &child);
  return child;
}

std::wstring DevicesTest::IdOf(IUIControl* c) {
  CComQIPtr<IUIBaseControl> base(c);
  CComBSTR id;
  if (base) base->get_id(&id);
  return id ? std::wstring(id) : std::wstring(L"<none>");
}
