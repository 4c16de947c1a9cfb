// Tab controls and tab pages of the "devices" theme: pages keyed by device
// identity, their layout, events, flashing and frames.
#include <windows.h>

#include "devices_fixture.h"
#include "dib_surface.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

const COLORREF kFrames[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)};

const std::wstring Phone1 = DevicesTest::Device(L"0x05c6_0x9018", L"S1");
const std::wstring Phone2 = DevicesTest::Device(L"0x05c6_0x9018", L"S2");  // same model
const std::wstring Other = DevicesTest::Device(L"0x0bb4_0x0c02", L"S3");
const std::wstring Fourth = DevicesTest::Device(L"0x22b8_0x2e82", L"S4");

std::wstring RectText(const RECT& r) {
  wchar_t t[64];
  swprintf(t, 64, L"%ld, %ld, %ld, %ld", r.left, r.top, r.right, r.bottom);
  return t;
}

class TabTest : public DevicesTest {
 protected:
  void SetUp() override {
    DevicesTest::SetUp();
    tab_ = CComQIPtr<IUITab>(session_->Control(L"MainDlg", L"tab"));
    tabControl_ = ControlOf(L"tab");
    ASSERT_TRUE(tab_);
    strip_ = ChildOf(tabControl_, 0);
    ASSERT_TRUE(strip_);
  }
  CComPtr<IUIControl> PageControl(UINT i) { return ChildOf(strip_, i); }
  CComQIPtr<IUITabPage> Page(UINT i) { return CComQIPtr<IUITabPage>(PageControl(i)); }
  UINT Pages() { return strip_->GetChildCount(); }
  int Add(const std::wstring& text, const std::wstring& data) {
    int index = -7;
    CComBSTR t(text.c_str()), d(data.c_str());
    EXPECT_EQ(tab_->AddTabData(t, d, &index), S_OK);
    return index;
  }
  std::wstring DataOf(UINT i) {
    CComQIPtr<IUIBaseControl> base(PageControl(i));
    CComBSTR d;
    if (base) base->get_data(&d);
    return d ? std::wstring(d) : std::wstring();
  }
  std::wstring LabelText(UINT i) {
    CComPtr<IUIControl> label;
    PageControl(i)->FindChild(L"logtext1", &label);
    CComQIPtr<IUIBaseControl> base(label);
    CComBSTR t;
    if (base) base->get_text(&t);
    return t ? std::wstring(t) : std::wstring();
  }
  unsigned Count() {
    unsigned n = 0;
    tab_->get_count(&n);
    return n;
  }
  int Selected() {
    int s = -7;
    tab_->get_select(&s);
    return s;
  }
  RECT RectOf(IUIControl* c) {
    RECT r = {0, 0, 0, 0};
    c->GetRect(&r);
    return r;
  }
  // The frame a page paints, read at a point of it.
  int FrameOf(UINT page) {
    CComQIPtr<IUIMessage> msg(PageControl(page));
    RECT r = RectOf(PageControl(page));
    DibSurface dib(600, 400, RGB(1, 2, 3));
    msg->OnPaint(dib.dc(), &r);
    COLORREF c = dib.Pixel(r.left + 2, r.bottom - 2);
    for (int i = 0; i < 5; ++i)
      if (c == kFrames[i]) return i;
    return -1;
  }
  void PumpFor(DWORD ms) {
    session_->PumpUntil(ms, [] { return false; });
  }

  CComQIPtr<IUITab> tab_;
  CComPtr<IUIControl> tabControl_, strip_;
};

}  // namespace

TEST_F(TabTest, TheStripIsABandOfTheTallestPageWithThePagesAlignedInIt) {
  ASSERT_EQ(Pages(), 2u);
  const RECT tab = RectOf(tabControl_);
  EXPECT_EQ(RectText(tab), L"10, 130, 390, 290");
  const RECT p0 = RectOf(PageControl(0)), p1 = RectOf(PageControl(1));
  EXPECT_EQ(p0.bottom, 160);  // bottoms aligned in a band of 30
  EXPECT_EQ(p1.bottom, 160);
  EXPECT_EQ(p0.bottom - p0.top, 24);
  EXPECT_EQ(p1.bottom - p1.top, 30);
  EXPECT_EQ(RectText(RectOf(strip_)), L"10, 130, 390, 160");
  RECT content = {0, 0, 0, 0};
  EXPECT_EQ(tab_->GetTabWindowRect(&content), S_OK);  // a RECT: through the vtable
  EXPECT_EQ(RectText(content), L"10, 160, 390, 290");
  EXPECT_EQ(tab_->GetTabWindowRect(nullptr), E_INVALIDARG);

  // "VCenter": a band along the left, as wide as the widest page.
  CComQIPtr<IUITab> vtab(session_->Control(L"MainDlg", L"vtab"));
  CComPtr<IUIControl> vstrip = ChildOf(ControlOf(L"vtab"), 0);
  EXPECT_EQ(vtab->GetTabWindowRect(&content), S_OK);
  EXPECT_EQ(RectText(content), L"480, 10, 580, 210");
  EXPECT_EQ(RectText(RectOf(vstrip)), L"400, 10, 480, 210");
  EXPECT_EQ(RectOf(ChildOf(vstrip, 0)).right, 480);  // moved right by the band less its width
}

TEST_F(TabTest, PagesAreFilledByDeviceReusedByEitherItemAndCopiedWhenAllAreTaken) {
  EXPECT_EQ(Add(L"first", Phone1), 0);
  EXPECT_EQ(Log(), L"add 1");
  EXPECT_EQ(DataOf(0), Phone1);
  // The same DeviceID with another serial number reuses page 0: a match on
  // either item is enough, so two phones of one model share a page.
  EXPECT_EQ(Add(L"second", Phone2), 0);
  EXPECT_EQ(DataOf(0), Phone2);
  EXPECT_EQ(Add(L"other", Other), 1);  // the free page
  EXPECT_EQ(Count(), 2u);
  EXPECT_EQ(Add(L"fourth", Fourth), 2);  // every page taken: a copy of page 0
  EXPECT_EQ(Pages(), 3u);
  EXPECT_EQ(Count(), 3u);
  EXPECT_EQ(DataOf(2), Fourth);
  EXPECT_EQ(IdOf(ChildOf(PageControl(2), 0)), L"logtext1");
  EXPECT_EQ(Log(), L"add 1|add 1|add 2|add 3");

  CComBSTR unknown(L"Unknow name"), empty(L""), fifth(Device(L"0x1004_0x61f1", L"S5").c_str());
  int index = -7;
  EXPECT_EQ(tab_->AddTabDataTemp(empty, fifth, &index), S_OK);
  EXPECT_EQ(index, 3);
  CComQIPtr<IUIBaseControl> page3(PageControl(3));
  CComBSTR text;
  page3->get_text(&text);
  EXPECT_EQ(std::wstring(text), L"Unknow name");
  EXPECT_EQ(tab_->AddTabData(nullptr, fifth, &index), E_INVALIDARG);
  EXPECT_EQ(tab_->AddTabData(empty, fifth, nullptr), E_INVALIDARG);
}

TEST_F(TabTest, RemovingTheOnlyPageEmptiesItAndRemovingAnotherShiftsDataLabelsAndFlashing) {
  Add(L"one", Phone1);
  Add(L"two", Other);
  Add(L"three", Fourth);
  ASSERT_EQ(Pages(), 3u);
  // Page 2 flashes under the script's timer.
  ASSERT_EQ(Run(L"var p = MainDlg.child('tab').child(" + Quoted(Fourth) +
                L"); p.FlashTabPage(1); p.settimer(29, 1000, 'FlashTagPageOnTimer', " + Quoted(Fourth) + L");"),
            S_OK);
  CComPtr<IUIControl> label2;
  PageControl(2)->FindChild(L"logtext1", &label2);
  label2->SetAttribute(L"text", L"label of three");
  Run(L"log = []; MainDlg.data = '';");

  int index = -7;
  CComBSTR phone1(Phone1.c_str());
  EXPECT_EQ(tab_->RemoveData(phone1, &index), S_OK);
  EXPECT_EQ(index, 0);
  // "onRemove" saw the departing page's data; then page 0 became selected.
  EXPECT_EQ(Log(), L"remove " + Phone1 + L"|select 0");
  ASSERT_EQ(Pages(), 2u);
  EXPECT_EQ(DataOf(0), Other);
  EXPECT_EQ(DataOf(1), Fourth);
  EXPECT_EQ(LabelText(1), L"label of three");
  int flashing = 0;
  Page(1)->IsFlashTabpage(&flashing);
  EXPECT_EQ(flashing, 1);
  EXPECT_EQ(Selected(), 0);
  // The removed page is out of the tab's own children too.
  EXPECT_EQ(tabControl_->GetChildCount(), 3u);
  // The moved timer calls the script with the moved data.
  Run(L"log = []; MainDlg.data = '';");
  PumpFor(1300);
  EXPECT_NE(Log().find(L"flash " + Fourth), std::wstring::npos) << Log().c_str();

  CComBSTR other(Other.c_str()), fourth(Fourth.c_str());
  EXPECT_EQ(tab_->RemoveData(other, &index), S_OK);
  ASSERT_EQ(Pages(), 1u);
  EXPECT_EQ(tab_->RemoveData(other, &index), S_FALSE);  // gone already
  EXPECT_EQ(tab_->RemoveData(fourth, &index), S_OK);  // the only page: emptied
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Pages(), 1u);
  EXPECT_EQ(Count(), 0u);
  EXPECT_FALSE(PageControl(0)->IsVisible());
  EXPECT_EQ(tab_->RemoveData(nullptr, &index), E_INVALIDARG);
}

TEST_F(TabTest, ARemovedFlashingPageTakesItsTimerWithIt) {
  Add(L"one", Phone1);
  Add(L"two", Other);
  // Page 0 flashes; removing it moves page 1's device onto page 0's control.
  ASSERT_EQ(Run(L"var p = MainDlg.child('tab').child(" + Quoted(Phone1) +
                L"); p.FlashTabPage(1); p.settimer(29, 1000, 'FlashTagPageOnTimer', " + Quoted(Phone1) + L");"),
            S_OK);
  int index = -7;
  CComBSTR phone1(Phone1.c_str());
  EXPECT_EQ(tab_->RemoveData(phone1, &index), S_OK);
  ASSERT_EQ(DataOf(0), Other);
  Run(L"log = []; MainDlg.data = '';");
  PumpFor(1500);
  EXPECT_EQ(Log().find(L"flash"), std::wstring::npos) << Log().c_str();
}

TEST_F(TabTest, SelectionAcrossBadIndicesAndClicksOnThemePages) {
  EXPECT_TRUE(FAILED(tab_->put_select(5)));  // the page-access error
  // The bad index does not block later selections.
  EXPECT_EQ(tab_->put_select(1), S_OK);
  EXPECT_EQ(Selected(), 1);
  EXPECT_TRUE(FAILED(tab_->put_select(5)));
  EXPECT_EQ(Selected(), 0);  // beyond the pages: read back as 0
  const RECT p0 = RectOf(PageControl(0));
  Click(p0.left + 60, p0.top + 10);  // a theme page selects itself on a click
  EXPECT_EQ(Log(), L"select 0");
  EXPECT_EQ(Selected(), 0);
  // A click on the caption label reaches the page, not the label.
  CComPtr<IUIControl> hit;
  POINT onLabel = {p0.left + 10, p0.top + 8};
  EXPECT_EQ(PageControl(0)->HitTest(&onLabel, &hit), S_OK);
  EXPECT_EQ(static_cast<IUIControl*>(hit), static_cast<IUIControl*>(PageControl(0)));
  EXPECT_EQ(tab_->get_select(nullptr), E_FAIL);
}

TEST_F(TabTest, LookupsRefreshCleanAndStates) {
  Add(L"one", Phone1);
  Add(L"two", Other);
  CComBSTR phone1(Phone1.c_str()), phone2(Phone2.c_str()), other(Other.c_str()), fourth(Fourth.c_str());
  CComPtr<IUIBaseControl> page;
  EXPECT_EQ(tab_->child(other, &page), S_OK);
  EXPECT_EQ(static_cast<IUIBaseControl*>(page), CComQIPtr<IUIBaseControl>(PageControl(1)).p_);
  page.Release();
  EXPECT_EQ(tab_->child(phone2, &page), S_OK);  // exact data only
  EXPECT_EQ(static_cast<IUIBaseControl*>(page), nullptr);
  EXPECT_EQ(Eval(L"MainDlg.child('tab').find(" + Quoted(Phone2) + L")"), L"0");
  EXPECT_EQ(Eval(L"MainDlg.child('tab').get_child_data(" + Quoted(Other) + L")"), Other);
  BSTR none = nullptr;
  EXPECT_EQ(tab_->get_child_data(fourth, &none), E_FAIL);

  EXPECT_EQ(tab_->RefreshTabData(other, fourth), S_OK);
  EXPECT_EQ(DataOf(1), Fourth);
  EXPECT_EQ(tab_->RefreshTabData(other, fourth), E_FAIL);
  EXPECT_EQ(tab_->RefreshTabData(nullptr, fourth), E_INVALIDARG);

  EXPECT_EQ(tab_->ShowTabPage(1, FALSE), S_OK);
  EXPECT_FALSE(PageControl(1)->IsVisible());
  EXPECT_EQ(tab_->ShowTabPage(1, TRUE), S_OK);
  EXPECT_TRUE(PageControl(1)->IsVisible());
  EXPECT_NE(tab_->ShowTabPage(9, TRUE), S_OK);

  EXPECT_EQ(tab_->SetTabsState(0x04), S_OK);
  EXPECT_EQ(FrameOf(0), 3);
  EXPECT_EQ(FrameOf(1), 3);

  // Clean takes the page of exactly that data, not its sibling of one model.
  Add(L"phone two", Phone2);  // reuses page 0 (same DeviceID)
  tab_->RefreshTabData(fourth, phone1);  // page 1 now holds phone 1
  ASSERT_EQ(DataOf(0), Phone2);
  ASSERT_EQ(DataOf(1), Phone1);
  EXPECT_EQ(tab_->Clean(phone1), S_OK);
  ASSERT_EQ(Pages(), 1u);
  EXPECT_EQ(DataOf(0), Phone2);
  EXPECT_EQ(tab_->Clean(nullptr), E_INVALIDARG);
}

TEST_F(TabTest, PageFramesFollowStateAndFlashingDrawsAtOnce) {
  CComQIPtr<IUITabPage> page = Page(1);
  page->Enable(FALSE);
  EXPECT_EQ(FrameOf(1), 0);
  CComQIPtr<IUIMessage> msg(PageControl(1));
  const RECT r = RectOf(PageControl(1));
  msg->OnMouseMove(0, r.left + 30, r.top + 5);
  EXPECT_EQ(FrameOf(1), 1);
  msg->OnMouseLeave(0, 0);
  EXPECT_EQ(FrameOf(1), 0);
  page->Enable(TRUE);
  EXPECT_EQ(FrameOf(1), 2);
  page->SetState(0x04);  // disabled look over the selected bits
  EXPECT_EQ(FrameOf(1), 3);
  page->SetState(0);  // clears 0x04, keeps 0x90
  EXPECT_EQ(FrameOf(1), 2);

  // SetState with 0x10 shows the close button; without it, hides it.
  CComPtr<IUIControl> close;
  PageControl(1)->FindChild(L"tabclose", &close);
  page->SetState(0x10);
  EXPECT_TRUE(close->IsVisible());
  page->SetState(0x80);
  EXPECT_FALSE(close->IsVisible());

  // Flashing draws frame 4, then 0, straight onto the start window.
  HDC dc = GetDC(Main());
  const int x = r.left + 2, y = r.bottom - 2;
  int flashing = 0;
  EXPECT_EQ(page->FlashTabPage(TRUE), S_OK);
  EXPECT_EQ(GetPixel(dc, x, y), kFrames[4]);
  page->IsFlashTabpage(&flashing);
  EXPECT_EQ(flashing, 1);
  EXPECT_EQ(page->FlashTabPage(TRUE), S_OK);
  EXPECT_EQ(GetPixel(dc, x, y), kFrames[0]);
  page->IsFlashTabpage(&flashing);
  EXPECT_EQ(flashing, 1);
  EXPECT_EQ(page->FlashTabPage(FALSE), S_OK);
  page->IsFlashTabpage(&flashing);
  EXPECT_EQ(flashing, 0);
  ReleaseDC(Main(), dc);
  EXPECT_EQ(page->IsFlashTabpage(nullptr), E_INVALIDARG);

  // Pages without a label or close button.
  CComQIPtr<IUITabPage> bare(ChildOf(ChildOf(ControlOf(L"vtab"), 0), 0));
  EXPECT_EQ(bare->FlashTabPage(TRUE), E_FAIL);
  EXPECT_EQ(bare->ShowTabClose(TRUE), E_FAIL);
  CComPtr<IUIBaseControl> child;
  CComBSTR id(L"logtext1");
  EXPECT_EQ(bare->child(id, &child), E_FAIL);
  EXPECT_EQ(page->child(id, &child), S_OK);
}

TEST_F(TabTest, CopiesOfAPageKeepTheirPlaceWhenTheTemplateMoves) {
  Add(L"one", Phone1);
  Add(L"two", Other);
  Add(L"three", Fourth);  // a copy of page 0
  const RECT before = RectOf(PageControl(2));
  PageControl(0)->SetAttribute(L"rect", L"0, 0, 5, 5");
  EXPECT_EQ(RectText(RectOf(PageControl(2))), RectText(before));
  // The copy stopped following its template altogether.
  PageControl(0)->SetAttribute(L"tooltip", L"moved");
  CComQIPtr<IUIBaseControl> copy(PageControl(2));
  CComBSTR tip;
  copy->get_tooltip(&tip);
  EXPECT_NE(std::wstring(tip ? static_cast<const wchar_t*>(tip) : L""), L"moved");
}

TEST_F(TabTest, DataThatIsNotCommandXmlChangesNothingAndRunsNoScript) {
  Add(L"one", Phone1);
  Add(L"two", Other);
  Run(L"log = []; MainDlg.data = '';");
  CComBSTR junk(L"<not xml"), text(L"x");
  int index = 77;
  const HRESULT add = tab_->AddTabData(text, junk, &index);
  EXPECT_TRUE(FAILED(add));
  EXPECT_EQ(tab_->AddTabDataTemp(text, junk, &index), add);
  EXPECT_EQ(tab_->RemoveData(junk, &index), add);
  EXPECT_EQ(tab_->Clean(junk), add);
  BSTR data = nullptr;
  EXPECT_EQ(tab_->get_child_data(junk, &data), add);
  EXPECT_EQ(index, 77);
  EXPECT_EQ(Pages(), 2u);
  EXPECT_EQ(DataOf(1), Other);
  EXPECT_EQ(Log(), L"");
  EXPECT_EQ(tab_->find(junk, &index), S_OK);
  EXPECT_EQ(static_cast<HRESULT>(index), add);

  // A page whose data does not load is no match, and blocks nobody.
  PageControl(0)->SetAttribute(L"data", L"foreign");
  CComBSTR other(Other.c_str());
  EXPECT_EQ(tab_->RemoveData(other, &index), S_OK);
  EXPECT_EQ(index, 1);
}

TEST_F(TabTest, ATabWithoutPagesAnswersWithoutAStripAndTakesOnlyPages) {
  CComQIPtr<IUITab> bare(session_->Control(L"MainDlg", L"bare"));
  CComPtr<IUIControl> bareControl = ControlOf(L"bare");
  unsigned n = 9;
  EXPECT_EQ(bare->get_count(&n), S_OK);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(bare->SetTabsState(0), S_FALSE);
  CComBSTR text(L"x"), phone(Phone1.c_str());
  int index = -7;
  EXPECT_EQ(bare->AddTabData(text, phone, &index), E_FAIL);
  EXPECT_NE(bare->AddTabPage(0), S_OK);
  EXPECT_EQ(bareControl->GetChildCount(), 0u);
  // A child that is no page joins nothing.
  CComPtr<IUIControl> button = ControlOf(L"box");
  EXPECT_EQ(bareControl->AddChild(button), E_FAIL);
  EXPECT_EQ(bareControl->GetChildCount(), 0u);
  EXPECT_EQ(tab_->AddTabPage(7), E_OUTOFMEMORY);  // outside the strip: nothing made
  EXPECT_EQ(Pages(), 2u);
}
