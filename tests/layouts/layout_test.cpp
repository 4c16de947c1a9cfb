// Horizontal and vertical layouts and the canvas of the "layouts" theme,
// laid out and painted by a shown main window.
#include <windows.h>

#include "dib_surface.h"
#include "layouts_fixture.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

const COLORREF kQuarters[2][2] = {{RGB(255, 0, 0), RGB(0, 255, 0)}, {RGB(0, 0, 255), RGB(255, 255, 0)}};
const COLORREF kMark = RGB(255, 0, 255);

}  // namespace

TEST_F(LayoutsTest, ChildrenGetTheirRectanglesFromRowsStacksAndTheCanvas) {
  struct Row {
    const wchar_t* layout;
    const wchar_t* child;
    const wchar_t* rect;  // relative to the layout's top-left corner
  } rows[] = {
      // "Center": widths 100 and 50 in 300 start at 75 and 175.
      {L"hCenter", L"hCenter1", L"75, 0, 175, 20"},
      {L"hCenter", L"hCenter2", L"175, 0, 225, 20"},
      // 50% and 200 in 300: the share of 150 is cut to the 100 left.
      {L"hHalf", L"hHalfP", L"0, 0, 100, 20"},
      {L"hHalf", L"hHalfF", L"100, 0, 300, 20"},
      {L"vHalf", L"vHalfP", L"0, 0, 20, 100"},
      {L"vHalf", L"vHalfF", L"0, 100, 20, 300"},
      // 25%: the row keeps 75, the stack gives all that is left.
      {L"hQuarter", L"hQuarterP", L"0, 0, 75, 20"},
      {L"hQuarter", L"hQuarterF", L"75, 0, 275, 20"},
      {L"vQuarter", L"vQuarterP", L"0, 0, 20, 100"},
      {L"vQuarter", L"vQuarterF", L"0, 100, 20, 300"},
      // "right" 10 and width 40 end 10 before the right edge; the share
      // before it is taken of the length up to it.
      {L"hRight", L"hRightP", L"0, 0, 125, 20"},
      {L"hRight", L"hRightA", L"250, 0, 290, 40"},
      // An empty rectangle takes no space and is not moved; top and bottom
      // anchors across the row.
      {L"hEmptyC", L"hEmptyC", L"0, 0, 100, 30"},
      {L"hEmpty", L"hEmptyC", L"100, 5, 200, 35"},
      // Alignments and their case rules.
      {L"hRightAlign", L"hRightAlignC", L"200, 0, 300, 20"},
      {L"hLowerCenter", L"hLowerCenterC", L"100, 0, 200, 20"},
      {L"hBottom", L"hBottomC", L"0, 0, 100, 20"},
      {L"vBottom", L"vBottomC", L"0, 200, 20, 300"},
      {L"vCenter", L"vCenterC", L"0, 100, 20, 200"},
      {L"vLowerCenter", L"vLowerCenterC", L"0, 0, 20, 100"},
      {L"vLowerName", L"vLowerNameC", L"0, 0, 20, 100"},
      // The stack's leading anchor, first without children waiting...
      {L"vLead", L"vLeadT", L"0, 30, 20, 80"},
      {L"vLead", L"vLeadN", L"5, 80, 35, 120"},
      // ... then after one: the run ends at the anchor.
      {L"vLeadWaiting", L"vLeadWaitingW", L"0, 0, 20, 100"},
      {L"vLeadWaiting", L"vLeadWaitingT", L"0, 100, 20, 200"},
      // A stack inside a row lays out its own children.
      {L"hNested", L"hNestedV", L"0, 0, 100, 60"},
      {L"hNested", L"hNestedV1", L"0, 0, 100, 20"},
      {L"hNested", L"hNestedV2", L"0, 20, 100, 40"},
      {L"hNested", L"hNestedB", L"100, 0, 150, 20"},
      // Shares that add up to 0 give nothing and divide by nothing.
      {L"hZero", L"hZero1", L"0, 0, 0, 20"},
      {L"hZero", L"hZero2", L"0, 0, 0, 20"},
      {L"hZero", L"hZeroP", L"0, 0, 100, 20"},
      {L"vZero", L"vZero1", L"0, 0, 20, 0"},
      {L"vZero", L"vZero2", L"0, 0, 20, 0"},
      {L"vZero", L"vZeroP", L"0, 0, 20, 100"},
      // A plain child ends at the row's end, not at the stack's.
      {L"hOver", L"hOver2", L"150, 0, 200, 20"},
      {L"vOver", L"vOver2", L"0, 200, 20, 400"},
      // A canvas child at left 10, top 20.
      {L"canvas", L"canvasC", L"10, 20, 40, 60"},
  };
  for (const Row& row : rows) EXPECT_EQ(RectIn(row.child, row.layout), row.rect) << row.child;
  // The empty child keeps the rectangle the theme gave it.
  RECT e = {0, 0, 0, 0};
  ControlOf(L"hEmptyE")->GetRect(&e);
  EXPECT_EQ(e.left, 5);
  EXPECT_EQ(e.bottom, 25);
}

TEST_F(LayoutsTest, AChildWithoutTheControlInterfaceFailsTheLayoutAfterTheChildrenBefore) {
  CComQIPtr<IUIMessage> broken(ControlOf(L"hBroken"));
  ASSERT_TRUE(broken);
  RECT area = {0, 0, 300, 40};
  EXPECT_EQ(broken->OnLayout(0, &area), static_cast<BOOL>(E_FAIL));
  EXPECT_EQ(RectIn(L"hBrokenA", L"hBroken"), L"0, 0, 100, 20");
  EXPECT_EQ(RectIn(L"hBrokenB", L"hBroken"), L"<none>");
  EXPECT_EQ(broken->OnLayout(0, nullptr), FALSE);
}

TEST_F(LayoutsTest, LayoutsWithoutChildrenAnswerAsTheirKindDoes) {
  for (const wchar_t* progId : {L"Vireo.UIHorizontalLayout", L"Vireo.UIVerticalLayout", L"Vireo.Canvas"}) {
    CLSID clsid = {};
    ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
    CComPtr<IUIMessage> msg;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUIMessage),
                               reinterpret_cast<void**>(&msg)),
              S_OK);
    RECT area = {0, 0, 100, 100};
    const BOOL expected = wcscmp(progId, L"Vireo.UIVerticalLayout") == 0 ? TRUE : FALSE;
    EXPECT_EQ(msg->OnLayout(0, &area), expected) << progId;
    CComQIPtr<IUIControl> control(msg);
    EXPECT_TRUE(control->IsMouseTransparent()) << progId;
    EXPECT_EQ(control->SetAttribute(nullptr, L"Left"), E_INVALIDARG);
    EXPECT_EQ(control->SetAttribute(L"Layout", nullptr), E_INVALIDARG);
    CComQIPtr<IUIBaseControl> base(msg);
    ULONG type = 0;
    base->getType(&type);
    EXPECT_EQ(type, wcscmp(progId, L"Vireo.Canvas") == 0 ? 26u : expected ? 12u : 13u);
  }
}

TEST_F(LayoutsTest, UnknownLayoutValuesAndAttributesChangeNothing) {
  CComPtr<IUIControl> row = ControlOf(L"hCenter");
  EXPECT_EQ(row->SetAttribute(L"Layout", L"Middle"), S_OK);
  EXPECT_EQ(row->SetAttribute(L"Spacing", L"12"), S_OK);
  CComQIPtr<IUIMessage> msg(row);
  RECT area = {0, 0, 300, 40};
  msg->OnLayout(0, &area);
  EXPECT_EQ(RectIn(L"hCenter1", L"hCenter"), L"75, 0, 175, 20");  // still centred
  EXPECT_EQ(row->SetAttribute(L"LAYOUT", L"left"), S_OK);
  msg->OnLayout(0, &area);
  EXPECT_EQ(RectIn(L"hCenter1", L"hCenter"), L"0, 0, 100, 20");
}

TEST_F(LayoutsTest, ContainersPaintTheirStretchedBackgroundThenTheChildrenThatMeetThePaintRectangle) {
  DibSurface dib(800, 600, RGB(1, 2, 3));
  auto paint = [&](const wchar_t* id, const RECT* area) {
    CComQIPtr<IUIMessage> msg(ControlOf(id));
    return msg->OnPaint(dib.dc(), area);
  };
  auto at = [&](const wchar_t* id, int dx, int dy) {
    RECT r = {0, 0, 0, 0};
    ControlOf(id)->GetRect(&r);
    return dib.Pixel(r.left + dx, r.top + dy);
  };
  // The row: background over 200 x 40; only the first child meets the area.
  RECT first = {0, 0, 0, 0};
  ControlOf(L"pRow1")->GetRect(&first);
  EXPECT_EQ(paint(L"pRow", &first), TRUE);
  EXPECT_EQ(at(L"pRow", 20, 10), kMark);
  EXPECT_EQ(at(L"pRow", 60, 5), kQuarters[0][0]);  // the second child is not painted
  EXPECT_EQ(at(L"pRow", 190, 5), kQuarters[0][1]);
  EXPECT_EQ(at(L"pRow", 5, 35), kQuarters[1][0]);
  EXPECT_EQ(at(L"pRow", 190, 35), kQuarters[1][1]);

  // The stack paints only children with an "id".
  dib.Clear(RGB(1, 2, 3));
  EXPECT_EQ(paint(L"pStack", nullptr), TRUE);
  EXPECT_EQ(at(L"pStack", 10, 20), kMark);
  EXPECT_EQ(at(L"pStack", 10, 60), kQuarters[0][0]);
  EXPECT_EQ(at(L"pStack", 10, 100), kMark);
  EXPECT_EQ(at(L"pStack", 35, 190), kQuarters[1][1]);

  dib.Clear(RGB(1, 2, 3));
  EXPECT_EQ(paint(L"pCanvas", nullptr), TRUE);
  EXPECT_EQ(at(L"pCanvas", 15, 15), kMark);
  EXPECT_EQ(at(L"pCanvas", 90, 90), kQuarters[1][1]);

  // Hidden or not drawn: nothing at all.
  dib.Clear(RGB(1, 2, 3));
  Control(L"pRow")->put_draw(0);
  EXPECT_EQ(paint(L"pRow", nullptr), FALSE);
  EXPECT_EQ(at(L"pRow", 190, 5), RGB(1, 2, 3));
}

TEST_F(LayoutsTest, HitTestFindsChildrenButNeverALayoutOrCanvas) {
  CComQIPtr<IUIControl> main(session_->Window(L"MainDlg"));
  auto hit = [&](const wchar_t* id, int dx, int dy) {
    RECT r = {0, 0, 0, 0};
    ControlOf(id)->GetRect(&r);
    POINT pt = {r.left + dx, r.top + dy};
    CComPtr<IUIControl> found;
    main->HitTest(&pt, &found);
    CComBSTR foundId;
    if (found) found->GetAttribute(L"id", &foundId);
    return foundId ? std::wstring(foundId) : std::wstring(L"<none>");
  };
  EXPECT_EQ(hit(L"pRow", 20, 10), L"pRow1");
  EXPECT_EQ(hit(L"hNested", 50, 30), L"hNestedV2");
  EXPECT_EQ(hit(L"pRow", 150, 30), L"MainDlg");
  EXPECT_EQ(hit(L"canvas", 150, 80), L"MainDlg");
  EXPECT_EQ(hit(L"canvas", 15, 25), L"canvasC");
}

TEST_F(LayoutsTest, ContainerMembersFindDirectChildrenAndAcceptTheRest) {
  for (const wchar_t* id : {L"hNested", L"vLead"}) {
    CComQIPtr<IUIContainer> container(Control(id));
    ASSERT_TRUE(container) << id;
    EXPECT_EQ(container->SetPos(RECT{1, 2, 3, 4}), S_OK);
    EXPECT_EQ(container->SetScrollPos(5), S_OK);
    EXPECT_EQ(container->ProcessScrollbar(RECT{1, 2, 3, 4}, 10), S_OK);
  }
  CComQIPtr<IUIContainer> row(Control(L"hNested"));
  CComPtr<IUIBaseControl> found;
  CComBSTR direct(L"hNestedV"), grandchild(L"hNestedV1");
  EXPECT_EQ(row->child(direct, &found), S_OK);
  EXPECT_TRUE(found);
  found.Release();
  EXPECT_EQ(row->child(grandchild, &found), E_FAIL);
  EXPECT_FALSE(found);
  // The canvas describes its own interface to scripts.
  CComQIPtr<IDispatch> canvas(Control(L"canvas"));
  CComPtr<ITypeInfo> info;
  ASSERT_EQ(canvas->GetTypeInfo(0, 0, &info), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_TRUE(IsEqualGUID(attr->guid, IID_ICanvas));
  info->ReleaseTypeAttr(attr);
}
