// IUIBaseControl members of the base template, through the interface.
#include <gtest/gtest.h>

#include "test_controls.h"

using namespace testing_support;
using atl::CComBSTR;

namespace {

// Takes the getter as a member pointer, so one helper reads any text property. A null BSTR becomes
// "<null>", which keeps it apart from an empty string.
std::wstring Get(IUIBaseControl* c, HRESULT (STDMETHODCALLTYPE IUIBaseControl::*get)(BSTR*)) {
  CComBSTR v;
  EXPECT_EQ((c->*get)(&v), S_OK);
  return v ? std::wstring(v) : L"<null>";
}

}  // namespace

TEST(BaseControl, NewControlDefaults) {
  auto c = NewTestControl(2);
  IUIBaseControl* b = c;
  // Starts at a value that no getter here should give, so the first check fails if nothing is
  // written.
  LONG v = -5;
  b->get_visible(&v);
  EXPECT_EQ(v, 1);
  b->get_enabled(&v);
  EXPECT_EQ(v, 1);
  b->get_draw(&v);
  EXPECT_EQ(v, 1);
  b->get_lockpos(&v);
  EXPECT_EQ(v, 0);
  ULONG type = 0;
  b->getType(&type);
  EXPECT_EQ(type, 2u);
  EXPECT_EQ(Get(b, &IUIBaseControl::get_rect), L"0, 0, 0, 0");
  // Unset texts come back as empty strings and not as null, which Get would show as "<null>".
  // get_text is left out because it answers null, as a later test shows.
  for (auto get : {&IUIBaseControl::get_id, &IUIBaseControl::get_tooltip, &IUIBaseControl::get_width,
                   &IUIBaseControl::get_height, &IUIBaseControl::get_bmpimage, &IUIBaseControl::get_top,
                   &IUIBaseControl::get_bottom, &IUIBaseControl::get_left, &IUIBaseControl::get_right,
                   &IUIBaseControl::get_data})
    EXPECT_EQ(Get(b, get), L"");
}

TEST(BaseControl, NullOutPointersAndValues) {
  auto c = NewTestControl();
  IUIBaseControl* b = c;
  EXPECT_EQ(b->get_id(nullptr), E_INVALIDARG);
  EXPECT_EQ(b->get_text(nullptr), E_INVALIDARG);
  EXPECT_EQ(b->get_lockpos(nullptr), E_INVALIDARG);
  EXPECT_EQ(b->put_tooltip(nullptr), E_INVALIDARG);
  EXPECT_EQ(b->put_rect(nullptr), E_INVALIDARG);
  EXPECT_EQ(b->getType(nullptr), E_INVALIDARG);
  EXPECT_EQ(b->GetCapstone(nullptr, 0), E_INVALIDARG);
  EXPECT_EQ(c->GetTag(nullptr), E_INVALIDARG);
  EXPECT_EQ(c->SetTag(nullptr), E_INVALIDARG);
}

// S_OK marks a percentage of the base and S_FALSE a plain number. Fractions of the result are cut
// off: 50% of 3 is 1.5 and gives 1. Those in the text count: 12.5% of 400 gives 50. In "%50" no
// number stands in front of the sign, so the result is 0.
TEST(BaseControl, AbsoluteValues) {
  struct Row { long base; const wchar_t* text; HRESULT hr; long value; } rows[] = {
      {300, L"50%", S_OK, 150},  {200, L"25%", S_OK, 50},   {200, L"25", S_FALSE, 25}, {3, L"50%", S_OK, 1},
      {300, L"%50", S_OK, 0},    {100, L"  7", S_FALSE, 7}, {100, L"-20", S_FALSE, -20}, {400, L"12.5%", S_OK, 50},
  };
  auto c = NewTestControl();
  for (const Row& r : rows) {
    LONG out = -99;
    CComBSTR text(r.text);
    EXPECT_EQ(c->GetAbsoluteValue(r.base, text, &out), r.hr) << r.text;
    EXPECT_EQ(out, r.value) << r.text;
  }
  LONG out = -99;
  CComBSTR empty(L"");
  EXPECT_EQ(c->GetAbsoluteValue(200, empty, &out), E_FAIL);
  // A failed call leaves the caller's value untouched.
  EXPECT_EQ(out, -99);
  EXPECT_EQ(c->GetAbsoluteValue(200, nullptr, &out), E_INVALIDARG);
}

TEST(BaseControl, RectTextsInAndOut) {
  struct Row { const wchar_t* in; const wchar_t* out; } rows[] = {
      {L"10,20,30,40", L"10, 20, 30, 40"},   {L"10, 20, 30, 40", L"10, 20, 30, 40"},
      {L"1,2", L"1, 2, 0, 0"},               {L"", L"0, 0, 0, 0"},
      {L"5, 6, 7, 8, 9", L"5, 6, 7, 8"},     {L"-1,0,10,20", L"-1, 0, 10, 20"},
      {L"1,,2,3", L"1, 0, 2, 3"},
  };
  // One control serves all rows, so each text must set all four edges: "1,2" comes after 30 and 40
  // and still ends in zeros. An empty place between commas counts as 0, and a fifth number is
  // dropped.
  auto c = NewTestControl();
  for (const Row& r : rows) {
    CComBSTR in(r.in);
    EXPECT_EQ(c->put_rect(in), S_OK);
    EXPECT_EQ(Get(c, &IUIBaseControl::get_rect), r.out) << r.in;
  }
}

TEST(BaseControl, VisibleRecoversItsLastValue) {
  auto c = NewTestControl();
  CComBSTR visible(L"visible"), capital(L"Visible");
  // A new control is visible, so this leaves 1 as the last value, which recovery then restores.
  // The name must match exactly: "Visible" and null are both turned down.
  c->put_visible(0);
  EXPECT_EQ(c->RecoverLastState(capital), E_NOTIMPL);
  EXPECT_EQ(c->RecoverLastState(nullptr), E_NOTIMPL);
  EXPECT_EQ(c->RecoverLastState(visible), S_OK);
  LONG v = 0;
  c->get_visible(&v);
  EXPECT_EQ(v, 1);
}

// Counts the requests that reach the owner window. Visible and draw ask for a redraw only when the
// value changes, enabled asks each time, and setting the rect asks for none.
TEST(BaseControl, RedrawRequestsFollowTheChangeRules) {
  auto window = NewTestWindow();
  auto c = NewTestControl();
  c->SetOwnerWindow(window);
  CComBSTR rect(L"1, 2, 3, 4");
  c->put_rect(rect);
  c->put_visible(1);  // unchanged: no redraw
  EXPECT_EQ(window->invalidated.size(), 0u);
  c->put_enabled(1);  // unchanged, redrawn all the same
  EXPECT_EQ(window->invalidated.size(), 1u);
  c->put_draw(1);
  EXPECT_EQ(window->invalidated.size(), 1u);
  c->put_draw(0);
  ASSERT_EQ(window->invalidated.size(), 2u);
  // The request carries the control's own rect, whose right edge is 3.
  EXPECT_EQ(window->invalidated[1].right, 3);
}

TEST(BaseControl, TextOfAControlWithoutThatAttributeIsNullNotUnwritten) {
  auto c = NewTestControl();
  // A junk pointer that is never followed; the getter has to replace it by null whatever it
  // returns.
  BSTR text = reinterpret_cast<BSTR>(0x1234);
  EXPECT_EQ(c->get_text(&text), S_OK);  // no attributes at all
  EXPECT_EQ(text, nullptr);
  c->SetAttribute(L"id", L"a");
  text = reinterpret_cast<BSTR>(0x1234);
  // With other attributes present the missing text gives S_FALSE, while a control with no
  // attributes gives S_OK. The pointer is null in both cases, so callers must test it and not the
  // result.
  EXPECT_EQ(c->get_text(&text), S_FALSE);
  EXPECT_EQ(text, nullptr);
  CComBSTR hello(L"hello");
  c->put_text(hello);
  CComBSTR back;
  EXPECT_EQ(c->get_text(&back), S_OK);
  EXPECT_STREQ(back, L"hello");
}

TEST(BaseControl, SettimerNeedsAFunctionAndAPeriod) {
  auto window = NewTestWindow();
  auto c = NewTestControl();
  c->SetOwnerWindow(window);
  CComBSTR func(L"Tick"), empty(L"");
  // A period of 0 or a null function name is answered with S_FALSE, and the owner window never
  // hears of it.
  EXPECT_EQ(c->settimer(1, 0, func, empty), S_FALSE);
  EXPECT_EQ(c->settimer(1, 100, nullptr, empty), S_FALSE);
  EXPECT_TRUE(window->timersSet.empty());
  EXPECT_EQ(c->settimer(7, 100, func, empty), S_OK);
  ASSERT_EQ(window->timersSet.size(), 1u);
  EXPECT_EQ(window->timersSet[0].first, 7u);
  EXPECT_EQ(c->killtimer(7), S_OK);
  EXPECT_EQ(window->timersKilled, std::vector<UINT>{7});
}

// put_id changes the property only. The attribute keeps "old", so the two can differ after a
// script renames a control.
TEST(BaseControl, IdPutLeavesTheIdAttributeAlone) {
  auto c = NewTestControl();
  c->SetAttribute(L"id", L"old");
  CComBSTR renamed(L"new");
  c->put_id(renamed);
  EXPECT_EQ(Get(c, &IUIBaseControl::get_id), L"new");
  CComBSTR attr;
  c->GetAttribute(L"id", &attr);
  EXPECT_STREQ(attr, L"old");
}

TEST(BaseControl, TagKeepsLast) {
  auto c = NewTestControl();
  c->SetTag(L"one");
  c->SetTag(L"two");
  CComBSTR tag;
  c->GetTag(&tag);
  EXPECT_STREQ(tag, L"two");
}
