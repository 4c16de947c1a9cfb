/*
 * Builds the theme session a test runs in and turns controls, scripts and painting into values a
 * test can compare. SetUp creates and shows the session before anything asks it for a control,
 * then drains the message queue, so a test body starts with posted work handled. TearDown goes in
 * reverse, dropping the session before the base fixture ends.
 */
#include "layouts_fixture.h"

#include <stdio.h>

#include "ui_message.h"
#include "ui_script.h"

void LayoutsTest::SetUp() {
  ComTest::SetUp();
  session_.reset(new testing_support::ThemeSession());
  ASSERT_EQ(session_->Build(L"layouts"), S_OK);
  ASSERT_EQ(session_->Engine()->Active(SW_SHOW), S_OK);
  Pump();
}

void LayoutsTest::TearDown() {
  session_.reset();
  ComTest::TearDown();
}

std::wstring LayoutsTest::RectIn(const wchar_t* id, const wchar_t* originId) {
  atl::CComPtr<IUIControl> c = ControlOf(id), origin = ControlOf(originId);
  if (!c || !origin) return L"<no control>";
  RECT r = {0, 0, 0, 0}, o = {0, 0, 0, 0};
  if (FAILED(c->GetRect(&r))) return L"<none>";
  origin->GetRect(&o);
  // A control at 110, 20, 210, 40 in an origin at 10, 20 becomes 100, 0, 200, 20.
  OffsetRect(&r, -o.left, -o.top);
  wchar_t text[64];
  swprintf(text, 64, L"%ld, %ld, %ld, %ld", r.left, r.top, r.right, r.bottom);
  return text;
}

HRESULT LayoutsTest::Run(const wchar_t* code) {
  atl::CComQIPtr<IUIControl> main(session_->Window(L"MainDlg"));
  atl::CComPtr<IUIScriptEngine> engine;
  if (!main || FAILED(main->GetScriptEngine(&engine)) || !engine) return E_FAIL;
  atl::CComBSTR text(code);
  atl::CComVariant result;
  return engine->Execute(text, &result);
}

void LayoutsTest::PaintInto(const wchar_t* id, testing_support::DibSurface* dib, const RECT* area) {
  dib->Clear(kBlank);
  atl::CComQIPtr<IUIMessage> msg(ControlOf(id));
  if (msg) msg->OnPaint(dib->dc(), area);
}
constexpr COLORREF LayoutsTest::kBlank;

void LayoutsTest::Pump() {
  MSG msg;
  for (int i = 0; i < 400 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    // A quit message is dropped, so the rest of the queue still gets dispatched.
    if (msg.message == WM_QUIT) continue;
    if (session_->Site()->PreTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}
