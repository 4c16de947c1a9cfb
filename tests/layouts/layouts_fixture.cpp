#include "layouts_fixture.h"

#include <stdio.h>

void LayoutsTest::SetUp() {
  ComTest::SetUp();
  session_.reset(new testing_support::ThemeSession());
  ASSERT_EQ(session_->Build(L"layouts"), S_OK);
  ASSERT_EQ(session_->Engine()->Active(SW_SHOW), S_OK);
  session_->Pump();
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
  OffsetRect(&r, -o.left, -o.top);
  wchar_t text[64];
  swprintf(text, 64, L"%ld, %ld, %ld, %ld", r.left, r.top, r.right, r.bottom);
  return text;
}
