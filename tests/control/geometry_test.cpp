// Layout, size resolution, CalcRect, hit testing and state texts.
#include <gtest/gtest.h>

#include "attribute_text.h"
#include "test_controls.h"
#include "theme_registry.h"

using namespace testing_support;
using atl::CComBSTR;
using atl::CComPtr;

namespace {

// Attribute names and values in the order ControlWith sets them. The pointers are not owned, so
// the texts must outlive the list; string literals do.
struct Attrs {
  std::vector<std::pair<const wchar_t*, const wchar_t*>> list;
};

ObjectPtr<CTestControl> ControlWith(const Attrs& a) {
  auto c = NewTestControl();
  for (auto& kv : a.list) c->SetAttribute(kv.first, kv.second);
  return c;
}

}  // namespace

TEST(ControlLayout, AnchorsSizesAndPercentages) {
  const RECT parent = {0, 0, 400, 300};
  // With flag 1 each axis is worked out from its own attributes. A right or bottom value is a
  // distance from the far edge: right 10 and width 100 in 400 give 290 to 390. A percentage after
  // a left anchor is taken of what remains: left 100 leaves 300, and 50% of that ends at 250.
  // Without an anchor it is 25% of the full 400, so 100. An axis with neither size nor anchor
  // collapses to 0, 0.
  struct Row { const char* name; Attrs attrs; DWORD flags; const wchar_t* rect; } rows[] = {
      {"fill", {{{L"id", L"x"}}}, 0, L"0, 0, 400, 300"},
      {"left top size", {{{L"left", L"10"}, {L"top", L"20"}, {L"Width", L"100"}, {L"Height", L"50"}}}, 1,
       L"10, 20, 110, 70"},
      {"right top size", {{{L"right", L"10"}, {L"top", L"20"}, {L"Width", L"100"}, {L"Height", L"50"}}}, 1,
       L"290, 20, 390, 70"},
      {"left right", {{{L"left", L"10"}, {L"right", L"20"}, {L"top", L"5"}, {L"bottom", L"5"}}}, 1,
       L"10, 5, 380, 295"},
      {"percent width from left", {{{L"left", L"100"}, {L"Width", L"50%"}}}, 1, L"100, 0, 250, 0"},
      {"no anchor percent", {{{L"Width", L"25%"}, {L"Height", L"10%"}}}, 1, L"0, 0, 100, 30"},
      {"bottom anchored height", {{{L"bottom", L"10"}, {L"Height", L"40"}}}, 1, L"0, 250, 0, 290"},
  };
  for (const Row& r : rows) {
    auto c = ControlWith(r.attrs);
    EXPECT_TRUE(c->OnLayout(r.flags, &parent)) << r.name;
    EXPECT_EQ(AttributeText(c, L"rect"), r.rect) << r.name;
  }
  auto c = NewTestControl();
  EXPECT_FALSE(c->OnLayout(0, nullptr));
}

// The two numbers are the parent's width and height. A width alone gives S_OK and 50% of 200 is
// 100; with both given the answer is S_FALSE, yet the height of 20 is still filled in. Both zero
// is a bad argument, and a control without sizes fails.
TEST(ControlLayout, ResolveSizeAnswers) {
  auto c = ControlWith({{{L"Width", L"50%"}, {L"Height", L"20"}}});
  SIZE s;
  EXPECT_EQ(c->ResolveSize(&s, 200, 0), S_OK);
  EXPECT_EQ(s.cx, 100);
  EXPECT_EQ(c->ResolveSize(&s, 200, 100), S_FALSE);
  EXPECT_EQ(s.cy, 20);
  EXPECT_EQ(c->ResolveSize(&s, 0, 0), E_INVALIDARG);
  auto empty = NewTestControl();
  EXPECT_EQ(empty->ResolveSize(&s, 10, 0), E_FAIL);
}

TEST(ControlLayout, CalcRectFromEdgesAndSizes) {
  // In the expected rectangles -1 marks an edge that no attribute sets, so a left of 0 is a real
  // position. Unlike OnLayout, a percentage here is of the whole parent: left 10 plus 50% of 200
  // ends at 110. An edge past the parent is cut, so 150 + 100 becomes 200. A right of -10 counts
  // back from 200 to 190, and width 40 then puts the left at 150.
  struct Row { const char* name; Attrs attrs; RECT expected; } rows[] = {
      {"left and percent width", {{{L"left", L"10"}, {L"Width", L"50%"}}}, {10, -1, 110, -1}},
      {"right cut to parent", {{{L"left", L"150"}, {L"Width", L"100"}}}, {150, -1, 200, -1}},
      {"bottom cut to parent", {{{L"top", L"80"}, {L"Height", L"50"}}}, {-1, 80, -1, 100}},
      {"right offset", {{{L"right", L"-10"}, {L"Width", L"40"}}}, {150, -1, 190, -1}},
      {"left zero counts", {{{L"left", L"0"}, {L"Width", L"30"}}}, {0, -1, 30, -1}},
  };
  for (const Row& r : rows) {
    auto c = ControlWith(r.attrs);
    RECT out;
    c->CalcRect(&out, 0, 0, 200, 100);
    EXPECT_EQ(out.left, r.expected.left) << r.name;
    EXPECT_EQ(out.top, r.expected.top) << r.name;
    EXPECT_EQ(out.right, r.expected.right) << r.name;
    EXPECT_EQ(out.bottom, r.expected.bottom) << r.name;
  }
}

TEST(ControlHitTest, DeepestVisibleNearestCentreAndTransparency) {
  auto root = ControlWith({{{L"rect", L"0,0,100,100"}}});
  auto wide = ControlWith({{{L"id", L"wide"}, {L"rect", L"0,0,100,50"}}});
  auto small = ControlWith({{{L"id", L"small"}, {L"rect", L"20,20,40,40"}}});
  auto hidden = ControlWith({{{L"id", L"hidden"}, {L"rect", L"25,25,35,35"}}});
  hidden->put_visible(0);
  root->AddChild(wide);
  root->AddChild(small);
  root->AddChild(hidden);

  // Turns a hit into a name to compare. The root is the one control here without an id, so a hit
  // with no id reads as "root"; S_FALSE reads as "outside" and other failures as "error".
  auto idAt = [&](int x, int y) {
    POINT pt = {x, y};
    CComPtr<IUIControl> hit;
    HRESULT hr = root->HitTest(&pt, &hit);
    if (hr != S_OK) return std::wstring(hr == S_FALSE ? L"outside" : L"error");
    CComBSTR id;
    hit->GetAttribute(L"id", &id);
    return id ? std::wstring(id) : L"root";
  };
  // The centre of small is (30, 30) itself, while that of wide is (50, 25), about 20.6 away.
  EXPECT_EQ(idAt(30, 30), L"small");  // its centre is nearer than wide's
  EXPECT_EQ(idAt(5, 45), L"wide");
  EXPECT_EQ(idAt(50, 80), L"root");
  EXPECT_EQ(idAt(100, 50), L"outside");  // the right edge is outside

  // A transparent control is never the answer, a control inside it still is.
  auto glass = ControlWith({{{L"id", L"glass"}, {L"rect", L"60,60,90,90"}}});
  glass->SetMouseTransparent();
  auto inside = ControlWith({{{L"id", L"inside"}, {L"rect", L"70,70,80,80"}}});
  glass->AddChild(inside);
  root->AddChild(glass);
  EXPECT_EQ(idAt(75, 75), L"inside");
  // The point lies in glass but outside its child, so the search falls back to the root.
  EXPECT_EQ(idAt(62, 62), L"root");

  // Equal distances keep the earlier child.
  auto twinA = ControlWith({{{L"id", L"twinA"}, {L"rect", L"0,60,20,80"}}});
  auto twinB = ControlWith({{{L"id", L"twinB"}, {L"rect", L"0,60,20,80"}}});
  root->AddChild(twinA);
  root->AddChild(twinB);
  EXPECT_EQ(idAt(10, 70), L"twinA");
  root->ReleaseTree();
}

TEST(ControlState, SaveAndLoadStateTextsThroughTheRegistry) {
  CoInitialize(nullptr);
  auto root = ControlWith({{{L"id", L"root"}}});
  auto list = ControlWith({{{L"id", L"list1"}}});
  auto nameless = NewTestControl();
  list->stateToSave = L"<root><data selectIndex='3'/></root>";
  nameless->stateToSave = L"<lost/>";
  root->AddChild(list);
  root->AddChild(nameless);
  EXPECT_EQ(root->SaveStateDeep(), S_OK);
  BSTR saved = nullptr;
  ASSERT_TRUE(GetThemeRegistry()->GetValue(L"list1", &saved));
  EXPECT_STREQ(saved, L"<root><data selectIndex='3'/></root>");
  // GetValue hands over a string that the caller has to free.
  SysFreeString(saved);

  // A new tree with the same id gets the text; a control with an empty id does not.
  auto again = ControlWith({{{L"id", L"list1"}}});
  auto empty = NewTestControl();
  again->AddChild(empty);
  GetThemeRegistry()->SetValue(L"", L"<should-not-load/>");
  EXPECT_EQ(again->LoadStateDeep(), S_OK);
  // Stops the test here if nothing was loaded, because the next line reads element 0.
  ASSERT_EQ(again->loadedStates.size(), 1u);
  EXPECT_EQ(again->loadedStates[0], L"<root><data selectIndex='3'/></root>");
  EXPECT_TRUE(empty->loadedStates.empty());
  root->ReleaseTree();
  again->ReleaseTree();
  CoUninitialize();
}

TEST(ControlMessages, ButtonUpIsOfferedInOrderUntilOneTakesIt) {
  // The log is shared between tests, so entries left by an earlier one must go first.
  EventLog().clear();
  auto box = ControlWith({{{L"id", L"box"}}});
  auto first = ControlWith({{{L"id", L"first"}}});
  auto second = ControlWith({{{L"id", L"second"}}});
  auto third = ControlWith({{{L"id", L"third"}}});
  second->buttonUpAnswer = TRUE;
  box->AddChild(first);
  box->AddChild(second);
  box->AddChild(third);
  EXPECT_TRUE(box->OnLButtonUp(0, 500, 500));  // the point is not tested
  // The box is asked before its children, and "third" is missing because "second" answered TRUE
  // and ended the search.
  EXPECT_EQ(EventLog(), (std::vector<std::wstring>{L"up:box", L"up:first", L"up:second"}));
  auto lonely = NewTestControl();
  EXPECT_FALSE(lonely->OnLButtonUp(0, 1, 1));
  box->ReleaseTree();
}

TEST(ControlMessages, PaintChildrenPaintsThoseThatMeetTheRectangle) {
  EventLog().clear();
  auto box = NewTestControl();
  auto a = ControlWith({{{L"id", L"a"}, {L"rect", L"0,0,10,10"}}});
  auto b = ControlWith({{{L"id", L"b"}, {L"rect", L"50,50,60,60"}}});
  auto norect = ControlWith({{{L"id", L"norect"}}});
  box->AddChild(a);
  box->AddChild(b);
  box->AddChild(norect);
  RECT paint = {5, 5, 20, 20};
  // The result is the number of children, not of those painted: it stays 3 below, where nothing is
  // painted. Here the rectangle overlaps "a" from 5 to 10 on both axes, misses "b", and a control
  // without a rectangle is skipped.
  EXPECT_EQ(PaintChildren(box, nullptr, &paint), 3);
  EXPECT_EQ(EventLog(), std::vector<std::wstring>{L"paint:a"});
  EventLog().clear();
  RECT nowhere = {200, 200, 300, 300};
  EXPECT_EQ(PaintChildren(box, nullptr, &nowhere), 3);
  EXPECT_TRUE(EventLog().empty());
  box->ReleaseTree();
}

TEST(ControlMessages, CloseReachesEveryDescendantDepthFirst) {
  EventLog().clear();
  auto root = ControlWith({{{L"id", L"root"}}});
  auto a = ControlWith({{{L"id", L"a"}}});
  auto a1 = ControlWith({{{L"id", L"a1"}}});
  auto b = ControlWith({{{L"id", L"b"}}});
  root->AddChild(a);
  a->AddChild(a1);
  root->AddChild(b);
  // The qualified name calls the base class handler directly, past any override in CTestControl.
  // The expected log has no entry for the root itself, and "a1" comes before its parent's sibling
  // "b".
  root->IUIMessageImpl<CTestControl>::OnClose(0, 0);
  EXPECT_EQ(EventLog(), (std::vector<std::wstring>{L"close:a", L"close:a1", L"close:b"}));
  root->ReleaseTree();
}
