/*
 * Builds the "list" theme for each test, shows its main window and drives it through posted
 * messages, script calls and hit tests. SetUp has to run first, because the helpers go through
 * session_, which TearDown drops before the base class cleans up. Post queues a message and pumps
 * the session at once, so a test can check the effect as soon as the helper returns.
 */
#include "list_fixture.h"

#include "ui_script.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

void ListTest::SetUp() {
  ComTest::SetUp();
  session_.reset(new testing_support::ThemeSession());
  ASSERT_EQ(session_->Build(L"list"), S_OK);
  ASSERT_EQ(session_->Engine()->Active(SW_SHOW), S_OK);
  session_->Pump();
  UpdateWindow(Main());
}

void ListTest::TearDown() {
  session_.reset();
  ComTest::TearDown();
}

CComQIPtr<IUIList> ListTest::List(const wchar_t* id, const wchar_t* window) {
  return CComQIPtr<IUIList>(session_->Control(window, id));
}

std::wstring ListTest::Call(const wchar_t* function, std::initializer_list<std::wstring> args) {
  CComQIPtr<IUIScriptOwner> owner(session_->Window(L"MainDlg"));
  CComPtr<IUIScriptEngine> engine;
  if (!owner || FAILED(owner->GetScriptEngine(&engine)) || !engine) return L"<no engine>";
  engine->ClearArgs();
  // The engine hands its arguments over as pushed: the last one first.
  for (auto it = args.end(); it != args.begin();) {
    atl::CComVariant v((--it)->c_str());
    engine->PushArg(&v);
  }
  CComBSTR name(function);
  atl::CComVariant result;
  if (FAILED(engine->CallFunction(name, &result))) return L"<failed>";
  // Converted in place, so a result that isn't text, such as a number, can still be compared as a
  // string.
  if (FAILED(VariantChangeType(&result, &result, 0, VT_BSTR))) return L"<no text>";
  return V_BSTR(&result) ? V_BSTR(&result) : L"";
}

unsigned ListTest::Count(const wchar_t* id) {
  // An unlikely start value: if get_ItemCount writes nothing, the caller doesn't mistake that for
  // an empty list.
  unsigned n = 12345;
  List(id)->get_ItemCount(&n);
  return n;
}

void ListTest::Post(UINT message, WPARAM wParam, int x, int y, HWND window) {
  PostMessageW(window ? window : Main(), message, wParam, MAKELPARAM(x, y));
  session_->Pump();
}

void ListTest::Click(int x, int y, HWND window) {
  Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y, window);
  Post(WM_LBUTTONUP, 0, x, y, window);
}

RECT ListTest::RectOf(IUIControl* c) {
  // Stays at -1 on all sides for a null control, which sets it apart from an empty rect at the
  // origin.
  RECT r = {-1, -1, -1, -1};
  if (c) c->GetRect(&r);
  return r;
}

CComPtr<IUIControl> ListTest::ControlAt(const wchar_t* listId, int x, int y) {
  CComPtr<IUIControl> hit;
  POINT pt = {x, y};
  ControlOf(listId)->HitTest(&pt, &hit);
  return hit;
}

std::wstring ListTest::Rows(int count, const wchar_t* attribute) {
  std::wstring xml = L"<rows>";
  for (int i = 0; i < count; ++i)
    xml += L"<r " + std::wstring(attribute) + L"=\"v" + std::to_wstring(i) + L"\"/>";
  return xml + L"</rows>";
}
