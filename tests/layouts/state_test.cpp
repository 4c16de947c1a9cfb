// State switchers of the "layouts" theme, and the static class.
#include <windows.h>

#include <string>

#include "dib_surface.h"
#include "layouts_fixture.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

const COLORREF kCardA = RGB(200, 0, 0), kCardB = RGB(0, 200, 0), kCardC = RGB(0, 0, 200);

// Looks at a state in two independent ways: Shown reads the children's visible flags, Painted
// reads a pixel. A switch that changed the flags but not the picture, or the reverse, fails one of
// them.
class StateTest : public LayoutsTest {
 protected:
  // The visible children of a state, e.g. "b" or "a,c".
  std::wstring Shown(const wchar_t* stateId) {
    std::wstring out;
    CComPtr<IUIControl> state = ControlOf(stateId);
    for (UINT i = 0; i < state->GetChildCount(); ++i) {
      CComPtr<IUIControl> child;
      state->GetChild(i, &child);
      if (!child->IsVisible()) continue;
      CComBSTR id;
      child->GetAttribute(L"id", &id);
      if (!out.empty()) out += L",";
      // A visible child without an id still counts, as "?", so an unexpected card cannot go
      // unnoticed.
      out += id ? std::wstring(id) : L"?";
    }
    return out;
  }
  // The colour the state paints at its centre.
  COLORREF Painted(const wchar_t* stateId) {
    DibSurface dib(1000, 600);
    // PaintInto clears the surface to kBlank first, so a state that paints nothing gives kBlank
    // here and not a colour left from before.
    PaintInto(stateId, &dib);
    RECT r = {0, 0, 0, 0};
    ControlOf(stateId)->GetRect(&r);
    // The surface uses the window's coordinates, so the control's own rectangle locates the pixel:
    // 10, 20, 110, 70 gives the point 60, 45.
    return dib.Pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  CComQIPtr<IUIState> State(const wchar_t* id) { return CComQIPtr<IUIState>(Control(id)); }
  // Sets the selection through the interface, without the script engine that the tests' Run calls
  // go through.
  HRESULT Select(const wchar_t* stateId, const wchar_t* id) {
    CComBSTR v(id);
    return State(stateId)->put_OnLoad(v);
  }
};

}  // namespace

TEST_F(StateTest, OnlyTheSelectedCardIsShownAndPainted) {
  EXPECT_EQ(Shown(L"st"), L"b");
  EXPECT_EQ(Painted(L"st"), kCardB);
  // A script switches the card at once.
  ASSERT_EQ(Run(L"MainDlg.child('st').OnLoad = 'c';"), S_OK);
  EXPECT_EQ(Shown(L"st"), L"c");
  EXPECT_EQ(Painted(L"st"), kCardC);
  CComBSTR selected;
  EXPECT_EQ(State(L"st")->get_OnLoad(&selected), S_OK);
  EXPECT_STREQ(selected, L"c");

  // Without "onloadCtrl" the first child is the card.
  EXPECT_EQ(Shown(L"firstCard"), L"f1");
  EXPECT_EQ(Painted(L"firstCard"), kCardA);
  CComBSTR none;
  EXPECT_EQ(State(L"firstCard")->get_OnLoad(&none), S_OK);
  // The fallback to the first child is not stored as a selection: the getter succeeds but hands
  // back no string, although "f1" is shown.
  EXPECT_TRUE(!none);

  // An empty id switches the children again to the current card.
  Control(L"a")->put_visible(1);
  // Making a card visible by hand does not switch the state, so "a" shows beside the selected "c"
  // until the next selection.
  EXPECT_EQ(Shown(L"st"), L"a,c");
  EXPECT_EQ(Select(L"st", L""), S_OK);
  EXPECT_EQ(Shown(L"st"), L"c");
  Control(L"f2")->put_visible(1);
  EXPECT_EQ(Select(L"firstCard", L""), S_OK);
  EXPECT_EQ(Shown(L"firstCard"), L"f1");

  // An unknown id hides every card.
  EXPECT_EQ(Select(L"st", L"nobody"), S_OK);
  EXPECT_EQ(Shown(L"st"), L"");
  EXPECT_EQ(Painted(L"st"), kBlank);

  EXPECT_EQ(State(L"st")->put_OnLoad(nullptr), E_INVALIDARG);
  EXPECT_EQ(State(L"st")->get_OnLoad(nullptr), E_INVALIDARG);
}

TEST_F(StateTest, AnInvisibleStateStoresTheSelectionUntilItPaints) {
  CComQIPtr<IUIControl> st(ControlOf(L"st"));
  Control(L"st")->put_visible(0);
  EXPECT_EQ(Select(L"st", L"a"), S_OK);
  EXPECT_EQ(Shown(L"st"), L"b");  // unchanged while hidden
  EXPECT_EQ(Painted(L"st"), kBlank);
  Control(L"st")->put_visible(1);
  // Painting comes before the check of the flags because the stored selection takes effect with
  // the paint. While the state was hidden, "b" kept its flag.
  EXPECT_EQ(Painted(L"st"), kCardA);
  EXPECT_EQ(Shown(L"st"), L"a");

  // Hidden deeply: no card; shown deeply: only the card.
  EXPECT_EQ(st->SetVisibleDeep(FALSE), S_OK);
  EXPECT_EQ(Shown(L"st"), L"");
  EXPECT_FALSE(st->IsVisible());
  EXPECT_EQ(st->SetVisibleDeep(TRUE), S_OK);
  EXPECT_EQ(Shown(L"st"), L"a");
  EXPECT_TRUE(st->IsVisible());
}

TEST_F(StateTest, EveryCardIsLaidOutInTheSameArea) {
  CComQIPtr<IUIMessage> st(ControlOf(L"st"));
  RECT area = {10, 20, 110, 70};
  EXPECT_EQ(st->OnLayout(0, &area), TRUE);
  // The area is 100 wide and 50 high. Relative to "st", the state and its three cards all give 0,
  // 0, 100, 50, so no card is offset or shrunk.
  for (const wchar_t* id : {L"st", L"a", L"b", L"c"}) EXPECT_EQ(RectIn(id, L"st"), L"0, 0, 100, 50") << id;
  RECT own = {0, 0, 0, 0};
  ControlOf(L"a")->GetRect(&own);
  // The relative rectangles would also match if the state and its cards had moved together, so one
  // card is checked in window coordinates.
  EXPECT_EQ(own.left, 10);
  EXPECT_EQ(own.top, 20);
  EXPECT_EQ(st->OnLayout(0, nullptr), FALSE);
}

TEST_F(StateTest, ChildFindsDirectChildrenOnly) {
  CComPtr<IUIBaseControl> found;
  CComBSTR o1(L"o1"), i1(L"i1");
  EXPECT_EQ(State(L"outer")->child(o1, &found), S_OK);
  ASSERT_TRUE(found);
  CComBSTR id;
  found->get_id(&id);
  EXPECT_STREQ(id, L"o1");
  // The reference is given up before the pointer's address is passed again; otherwise the next
  // call could overwrite it and leak the control.
  found.Release();
  // "i1" sits one level deeper, inside "o1", so the search does not go down into nested states.
  EXPECT_EQ(State(L"outer")->child(i1, &found), E_FAIL);
  EXPECT_EQ(State(L"outer")->child(i1, nullptr), E_INVALIDARG);
}

TEST_F(StateTest, AttributesAndCopies) {
  CComQIPtr<IUIControl> st(ControlOf(L"st"));
  EXPECT_EQ(st->SetAttribute(nullptr, L"x"), E_INVALIDARG);
  EXPECT_EQ(st->SetAttribute(L"onloadCtrl", nullptr), E_INVALIDARG);
  EXPECT_EQ(st->SetAttribute(L"image", L"missing.png"), S_OK);  // the default's failure is hidden
  EXPECT_EQ(st->SetAttribute(L"mystery", L"1"), S_OK);
  EXPECT_EQ(st->GetType(), 20);

  // A copy takes the template's selection and no later change of it.
  CLSID clsid = {};
  ASSERT_EQ(CLSIDFromProgID(L"Vireo.UIState", &clsid), S_OK);
  CComPtr<IUIControl> copy;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUIControl),
                             reinterpret_cast<void**>(&copy)),
            S_OK);
  // The copy is made while the template still selects "b". The template's change to "c" comes
  // afterwards, so reading "b" again shows that the two do not share the selection.
  EXPECT_EQ(copy->CopyFromTemplate(st, TRUE), S_OK);
  EXPECT_EQ(copy->GetChildCount(), 3u);
  CComQIPtr<IUIState> copyState(copy);
  CComBSTR selected;
  copyState->get_OnLoad(&selected);
  EXPECT_STREQ(selected, L"b");
  st->SetAttribute(L"onloadCtrl", L"c");
  // Frees the first string before its address is handed out again.
  selected.Empty();
  copyState->get_OnLoad(&selected);
  EXPECT_STREQ(selected, L"b");
  EXPECT_EQ(copy->CopyFromTemplate(nullptr, FALSE), E_INVALIDARG);
}

TEST_F(StateTest, NestedStatesInAShownWindowLeaveNothingToRepaint) {
  EXPECT_EQ(Shown(L"outer"), L"o1");
  EXPECT_EQ(Shown(L"o1"), L"i2");
  // UpdateWindow paints at once and Pump handles what that posts. If painting a state invalidated
  // the window again each time, an update region would still be pending after Pump's limit of 400
  // messages, and GetUpdateRect would report it.
  UpdateWindow(Main());
  Pump();
  EXPECT_FALSE(GetUpdateRect(Main(), nullptr, FALSE));
  EXPECT_EQ(Painted(L"outer"), kCardB);

  // The other card: a state without "onloadCtrl" shows its first child.
  EXPECT_EQ(Select(L"outer", L"o2"), S_OK);
  UpdateWindow(Main());
  Pump();
  EXPECT_FALSE(GetUpdateRect(Main(), nullptr, FALSE));
  EXPECT_EQ(Shown(L"o2"), L"j1");
  // Leaving "o1" hides its inner card "i2" as well, so the nested state has no visible child left.
  EXPECT_EQ(Shown(L"o1"), L"");
  EXPECT_EQ(Painted(L"outer"), kCardC);
}

TEST_F(StateTest, StaticAnswersOnlyItsOwnInterfaceAndDispatch) {
  CLSID clsid = {};
  ASSERT_EQ(CLSIDFromProgID(L"Vireo.UIStatic", &clsid), S_OK);
  CComPtr<IUIStatic> stat;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUIStatic, reinterpret_cast<void**>(&stat)),
            S_OK);
  CComPtr<IUnknown> other;
  EXPECT_EQ(stat->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&other)), S_OK);
  other.Release();
  // "other" is empty on entry to the loop and has to stay so after each refusal, as a failed
  // QueryInterface must hand back null.
  for (REFIID iid : {IID_IUIBaseControl, __uuidof(IUIControl), __uuidof(IUIMessage)}) {
    EXPECT_EQ(stat->QueryInterface(iid, reinterpret_cast<void**>(&other)), E_NOINTERFACE);
    EXPECT_FALSE(other);
  }
  ULONG type = 0;
  EXPECT_EQ(stat->getType(&type), S_OK);
  // The type is unsigned, so -1 is read back as 0xFFFFFFFF and the expected value needs the cast.
  EXPECT_EQ(type, static_cast<ULONG>(-1));
  CComBSTR id(L"s");
  EXPECT_EQ(stat->put_id(id), S_OK);
  CComBSTR back;
  stat->get_id(&back);
  EXPECT_STREQ(back, L"s");
}
