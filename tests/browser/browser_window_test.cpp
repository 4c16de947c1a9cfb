// The browser element's host window under the main window: creation and
// teardown, the client site it takes over, and its visibility and place.
#include <windows.h>
#include <exdispid.h>
#include <mshtmhst.h>

#include "browser_fixture.h"
#include "ui_message.h"
#include "ui_window.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::FakeBrowser;

namespace {

// Gives a window's place in its parent's client coordinates, the terms in which the element's rect
// is written, so the tests can compare edges directly wherever the main window stands on the
// screen.
RECT ChildRect(HWND child) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(child, &r);
  // A RECT has the layout of two POINTs, hence the cast and the count of 2; the null source window
  // stands for screen coordinates.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A client site of the test's, with or without a document host handler,
// that answers what the host window passes on to it.
class ReplacedSite : public IOleClientSite, public IDocHostUIHandler {
 public:
  // The flag is fixed for the object's life and only changes what QueryInterface admits to. The
  // calls are implemented either way, so a site "without a handler" is one that refuses the
  // handler interface.
  explicit ReplacedSite(bool withHandler) : withHandler_(withHandler) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
    *out = nullptr;
    // Two bases bring in IUnknown, so the cast has to name one of them. Answering IUnknown through
    // IOleClientSite keeps the object's identity the same pointer on each query.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) *out = static_cast<IOleClientSite*>(this);
    else if (withHandler_ && IsEqualIID(iid, IID_IDocHostUIHandler)) *out = static_cast<IDocHostUIHandler*>(this);
    else return E_NOINTERFACE;
    // The caller owns this reference, and a holder that fails to give it back shows up in the
    // final check that refs is 1.
    AddRef();
    return S_OK;
  }
  // The tests keep this object on the stack, so the count is only a record: Release deletes
  // nothing.
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  STDMETHOD_(ULONG, Release)() override {
    // A count of 1 means that only the test's own reference is left. The result is written again
    // at each drop to 1, so short-lived references taken earlier do not matter and the last
    // release decides. It is true only if the browser was closed and had let go of this site by
    // then.
    if (--refs == 1 && watched) releasedAfterBrowserClosed = watched->closes > 0 && watched->site != this;
    return refs;
  }
  // Each method answers with a number of its own, which is neither S_OK nor an error. Getting that
  // number back proves that the call reached this object and was not answered by the host window
  // itself.
  STDMETHOD(SaveObject)() override { return Note(L"SaveObject", 0x1001); }
  STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker**) override { return Note(L"GetMoniker", 0x1002); }
  STDMETHOD(GetContainer)(IOleContainer**) override { return Note(L"GetContainer", 0x1003); }
  STDMETHOD(ShowObject)() override { return Note(L"ShowObject", 0x1004); }
  STDMETHOD(OnShowWindow)(BOOL) override { return Note(L"OnShowWindow", 0x1005); }
  STDMETHOD(RequestNewObjectLayout)() override { return Note(L"RequestNewObjectLayout", 0x1006); }
  // The host window is expected to answer S_OK without asking, so this S_FALSE would give away a
  // call that was passed on.
  STDMETHOD(ShowContextMenu)(DWORD, POINT*, IUnknown*, IDispatch*) override { return Note(L"ShowContextMenu", S_FALSE); }
  STDMETHOD(GetHostInfo)(DOCHOSTUIINFO* info) override {
    // Kept as they arrive, so a test can see which flags were set before this handler had its
    // turn.
    flagsSeen = info ? info->dwFlags : 0;
    return Note(L"GetHostInfo", 0x2002);
  }
  STDMETHOD(ShowUI)(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*, IOleInPlaceUIWindow*) override {
    return Note(L"ShowUI", 0x2003);
  }
  STDMETHOD(HideUI)() override { return Note(L"HideUI", 0x2004); }
  STDMETHOD(UpdateUI)() override { return Note(L"UpdateUI", 0x2005); }
  STDMETHOD(EnableModeless)(BOOL) override { return Note(L"EnableModeless", 0x2006); }
  STDMETHOD(OnDocWindowActivate)(BOOL) override { return Note(L"OnDocWindowActivate", 0x2007); }
  STDMETHOD(OnFrameWindowActivate)(BOOL) override { return Note(L"OnFrameWindowActivate", 0x2008); }
  STDMETHOD(ResizeBorder)(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return Note(L"ResizeBorder", 0x2009); }
  STDMETHOD(TranslateAccelerator)(LPMSG, const GUID*, DWORD) override { return Note(L"TranslateAccelerator", 0x200A); }
  STDMETHOD(GetOptionKeyPath)(LPOLESTR*, DWORD) override { return Note(L"GetOptionKeyPath", 0x200B); }
  // Variable, because what the host window returns depends on it: S_FALSE comes out as E_FAIL,
  // while E_NOTIMPL comes out unchanged.
  STDMETHOD(GetDropTarget)(IDropTarget*, IDropTarget**) override { return Note(L"GetDropTarget", dropTargetAnswer); }
  STDMETHOD(GetExternal)(IDispatch**) override { return Note(L"GetExternal", 0x200D); }
  STDMETHOD(TranslateUrl)(DWORD, LPWSTR, LPWSTR*) override { return Note(L"TranslateUrl", 0x200E); }
  STDMETHOD(FilterDataObject)(IDataObject*, IDataObject**) override { return Note(L"FilterDataObject", 0x200F); }

  // Starts at the test's own reference, so 1 at the end means that everything taken was given
  // back.
  LONG refs = 1;
  // Names in the order of the calls. Nothing here empties the list; a test clears it before the
  // call it wants to look at.
  std::vector<std::wstring> calls;
  DWORD flagsSeen = 0;
  HRESULT dropTargetAnswer = S_FALSE;
  // The browser whose site this was: when the host window lets go of this
  // site, whether that browser was closed already.
  FakeBrowser* watched = nullptr;
  bool releasedAfterBrowserClosed = false;

 private:
  // Records the call and hands the given answer back, which keeps each interface method to a
  // single line.
  HRESULT Note(const wchar_t* name, HRESULT hr) {
    calls.push_back(name);
    return hr;
  }
  bool withHandler_;
};

}  // namespace

// Checks the state that the fixture has already built by the time the test body runs: the window,
// the fake browser in it, and what the fake was told along the way.
TEST_F(BrowserTest, ElementCreatesItsHostWindowAtItsRectWithTheFakeInsideAndItsSiteTakenOver) {
  HWND w = BrowserWindow();
  ASSERT_TRUE(w);
  EXPECT_EQ(GetParent(w), Main());
  wchar_t text[64] = {};
  GetWindowTextW(w, text, 64);
  EXPECT_STREQ(text, L"about:blank");
  RECT r = ChildRect(w);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  // Right and bottom are edges and not sizes: from 10 to 310 and from 20 to 220 the window is 300
  // wide and 200 high.
  EXPECT_EQ(r.right, 310);
  EXPECT_EQ(r.bottom, 220);
  // Masked with the same value it is compared with, so all of these style bits must be set while
  // other bits may be anything.
  EXPECT_EQ(GetWindowLongW(w, GWL_STYLE) & 0x52000000, 0x52000000);

  EXPECT_EQ(class_->created, 1);
  ASSERT_EQ(browser_->navigations.size(), 1u);
  EXPECT_EQ(browser_->navigations[0].url, L"about:blank");
  // The host object's site first, then the host window's in its place.
  ASSERT_EQ(browser_->sitesSet.size(), 2u);
  EXPECT_NE(browser_->sitesSet[0], browser_->sitesSet[1]);
  // Two different sites are not enough; the later one must still be in force when creation is
  // over.
  EXPECT_EQ(browser_->site, browser_->sitesSet[1]);
  CComPtr<IUnknown> ex;
  EXPECT_EQ(browser_->site->QueryInterface(IID_IWebBrowserWndEx, reinterpret_cast<void**>(&ex)), S_OK);
  // Site calls reach the replaced one: the host object saves (S_OK) where
  // the host window alone would fail.
  EXPECT_EQ(browser_->site->SaveObject(), S_OK);
  ASSERT_EQ(browser_->dropTargetCalls.size(), 1u);
  EXPECT_EQ(browser_->dropTargetCalls[0], VARIANT_FALSE);
  ASSERT_EQ(browser_->sinks.size(), 1u);
  // The entry must be checked as well as the size, since an entry stays in the list and turns null
  // when its sink is unadvised, as the teardown test shows.
  EXPECT_TRUE(browser_->sinks[0]);
  // The element's window takes the focus when it is made.
  EXPECT_EQ(GetFocus(), w);
}

// Ends the whole session instead of destroying the one window, so the element has to take down its
// own window, sink and browser references.
TEST_F(BrowserTest, TeardownUnadvisesTheSinkClosesTheFakeAndGivesItsReferencesBack) {
  ASSERT_EQ(browser_->sinks.size(), 1u);
  // Taken before the session goes, because afterwards there is no element left to find the window
  // through.
  HWND w = BrowserWindow();
  session_.reset();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(browser_->sinks[0], nullptr);
  EXPECT_EQ(browser_->closes, 1);
  EXPECT_EQ(browser_->site, nullptr);
  // The remaining reference is that of the fake's holder; the fakes that other tests keep on the
  // stack end on the same count.
  EXPECT_EQ(browser_->refs, 1);
  // Events after teardown reach nobody.
  Complete();
}

// Visible and draw are separate switches. Each is turned off while the other is on, which shows
// that either one alone hides the real window.
TEST_F(BrowserTest, VisibilityAndDrawOverridesShowFocusAndHideTheRealWindow) {
  CComPtr<IUIControl> web = WebControl();
  HWND w = BrowserWindow();
  // The element's window took the focus when it was made. Moving the focus away first is what
  // gives the later GetFocus check its meaning: showing the window must bring it back.
  SetFocus(Main());
  EXPECT_EQ(web->SetVisibleDeep(FALSE), S_OK);
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_EQ(web->SetVisibleDeep(TRUE), S_OK);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(GetFocus(), w);

  EXPECT_EQ(web->SetDrawDeep(FALSE), S_OK);
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_EQ(web->SetDrawDeep(TRUE), S_OK);
  EXPECT_TRUE(IsWindowVisible(w));

  // Reset: the theme's "visible" (none: visible).
  web->SetVisibleDeep(FALSE);
  EXPECT_EQ(web->ResetVisibleDeep(), S_OK);
  EXPECT_TRUE(IsWindowVisible(w));

  // Recover: the last visibility comes back, and the window follows it.
  CComQIPtr<IUIBaseControl> base(web);
  base->put_visible(0);
  // The value before this one was 0, and that is what recovery brings back. The sequence 0, 1,
  // recover therefore ends with the window hidden.
  base->put_visible(1);
  EXPECT_TRUE(IsWindowVisible(w));
  CComBSTR visible(L"visible"), other(L"text");
  EXPECT_EQ(web->RecoverLastStateDeep(visible), S_OK);
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_EQ(web->RecoverLastStateDeep(nullptr), E_INVALIDARG);
  // A name other than "visible" is accepted but changes nothing, while a null name is refused.
  EXPECT_EQ(web->RecoverLastStateDeep(other), S_OK);
  EXPECT_FALSE(IsWindowVisible(w));
  // Asking for a redraw succeeds even though the window is hidden at this point.
  EXPECT_EQ(web->Invalidate(), S_OK);
}

TEST_F(BrowserTest, LayoutPlacesTheWindowAtTheControlsRect) {
  CComQIPtr<IUIMessage> msg(WebControl());
  // Differs from the theme's rect on every edge, so a window that stayed at 10, 20, 310, 220 would
  // fail each check.
  RECT area = {5, 6, 105, 56};
  EXPECT_TRUE(msg->OnLayout(0, &area));
  RECT r = ChildRect(BrowserWindow());
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right, 105);
  EXPECT_EQ(r.bottom, 56);
  // The fake is sized with its window.
  ASSERT_FALSE(browser_->objectRects.empty());
  // The browser's rect starts at the host window's own corner: 105 - 5 gives 100 and 56 - 6 gives
  // 50, not the 105 and 56 of the parent's coordinates.
  EXPECT_EQ(browser_->objectRects.back().right, 100);
  EXPECT_EQ(browser_->objectRects.back().bottom, 50);

  // A control without a window places nothing.
  CComPtr<IUIControl> loose = NewBrowserControl();
  CComQIPtr<IUIMessage> looseMsg(loose);
  // This control was never placed in a main window, so it has no host window to move and the
  // layout message reports FALSE.
  EXPECT_FALSE(looseMsg->OnLayout(0, &area));
}

TEST_F(BrowserTest, HandlerShowsNoContextMenuAndPassesTheRestToTheHostsHandler) {
  CComPtr<IDocHostUIHandler> handler = browser_->SiteHandler();
  ASSERT_TRUE(handler);
  POINT pt = {1, 1};
  // To the browser S_OK means that the host has dealt with the menu, so it shows none of its own.
  EXPECT_EQ(handler->ShowContextMenu(0, &pt, nullptr, nullptr), S_OK);
  // The host object's handler answers E_NOTIMPL after the flags were set.
  DOCHOSTUIINFO info = {sizeof(info)};
  EXPECT_EQ(handler->GetHostInfo(&info), E_NOTIMPL);
  EXPECT_EQ(info.dwFlags, static_cast<DWORD>(DOCHOSTUIFLAG_THEME));
  CComPtr<IDispatch> external;
  EXPECT_EQ(handler->GetExternal(&external), S_FALSE);  // none set yet
  EXPECT_EQ(handler->UpdateUI(), S_OK);
}

// Makes a second element whose fake browser names the test's site as its current one. The host
// window then has to pass calls on to that site, and each case checks both the answer and the
// method reached.
TEST_F(BrowserTest, SiteAndHandlerCallsGoToAReplacedSiteThatHasAHandler) {
  FakeBrowser second;
  ReplacedSite replaced(true);
  second.reportSite = true;
  second.reportedSite = &replaced;
  replaced.watched = &second;
  // Must come before the control is made and placed, so that the browser created for it is this
  // fake and not the fixture's.
  class_->SetNext(&second);
  CComPtr<IUIControl> control = NewBrowserControl();
  ASSERT_EQ(PlaceInMainWindow(control, L"0, 0, 50, 50"), S_OK);
  ASSERT_EQ(second.sitesSet.size(), 2u);
  // A plain pointer without a reference, good only while the fake holds its site. The handler
  // below does own a reference and has to be released before the counts are checked.
  IOleClientSite* site = second.site;
  CComPtr<IDocHostUIHandler> handler = second.SiteHandler();
  ASSERT_TRUE(handler);

  // The calls are lambdas without captures, which turn into plain function pointers, so the table
  // needs no state. Each takes both interfaces and uses the one its method belongs to.
  struct Case {
    const wchar_t* name;
    HRESULT (*call)(IOleClientSite*, IDocHostUIHandler*);
    HRESULT expected;
  };
  const Case cases[] = {
      {L"SaveObject", [](IOleClientSite* s, IDocHostUIHandler*) { return s->SaveObject(); }, 0x1001},
      {L"GetMoniker", [](IOleClientSite* s, IDocHostUIHandler*) { IMoniker* m; return s->GetMoniker(0, 0, &m); }, 0x1002},
      {L"GetContainer", [](IOleClientSite* s, IDocHostUIHandler*) { IOleContainer* c; return s->GetContainer(&c); }, 0x1003},
      {L"ShowObject", [](IOleClientSite* s, IDocHostUIHandler*) { return s->ShowObject(); }, 0x1004},
      {L"OnShowWindow", [](IOleClientSite* s, IDocHostUIHandler*) { return s->OnShowWindow(TRUE); }, 0x1005},
      {L"RequestNewObjectLayout", [](IOleClientSite* s, IDocHostUIHandler*) { return s->RequestNewObjectLayout(); }, 0x1006},
      {L"ShowUI", [](IOleClientSite*, IDocHostUIHandler* h) { return h->ShowUI(0, nullptr, nullptr, nullptr, nullptr); }, 0x2003},
      {L"HideUI", [](IOleClientSite*, IDocHostUIHandler* h) { return h->HideUI(); }, 0x2004},
      {L"UpdateUI", [](IOleClientSite*, IDocHostUIHandler* h) { return h->UpdateUI(); }, 0x2005},
      {L"EnableModeless", [](IOleClientSite*, IDocHostUIHandler* h) { return h->EnableModeless(TRUE); }, 0x2006},
      {L"OnDocWindowActivate", [](IOleClientSite*, IDocHostUIHandler* h) { return h->OnDocWindowActivate(TRUE); }, 0x2007},
      {L"OnFrameWindowActivate", [](IOleClientSite*, IDocHostUIHandler* h) { return h->OnFrameWindowActivate(TRUE); }, 0x2008},
      {L"ResizeBorder", [](IOleClientSite*, IDocHostUIHandler* h) { return h->ResizeBorder(nullptr, nullptr, TRUE); }, 0x2009},
      {L"TranslateAccelerator", [](IOleClientSite*, IDocHostUIHandler* h) { MSG m = {}; return h->TranslateAccelerator(&m, nullptr, 0); }, 0x200A},
      {L"GetOptionKeyPath", [](IOleClientSite*, IDocHostUIHandler* h) { LPOLESTR k; return h->GetOptionKeyPath(&k, 0); }, 0x200B},
      {L"GetExternal", [](IOleClientSite*, IDocHostUIHandler* h) { IDispatch* d; return h->GetExternal(&d); }, 0x200D},
      {L"TranslateUrl", [](IOleClientSite*, IDocHostUIHandler* h) { LPWSTR u; return h->TranslateUrl(0, nullptr, &u); }, 0x200E},
      {L"FilterDataObject", [](IOleClientSite*, IDocHostUIHandler* h) { IDataObject* d; return h->FilterDataObject(nullptr, &d); }, 0x200F},
  };
  for (const Case& c : cases) {
    // Copies the wide name character by character into a narrow string for the trace, which works
    // because the names are plain ASCII.
    SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)));
    // Cleared for each case, so exactly one entry afterwards means the method was reached once and
    // no other was called on the way.
    replaced.calls.clear();
    EXPECT_EQ(c.call(site, handler), c.expected);
    ASSERT_EQ(replaced.calls.size(), 1u);
    EXPECT_EQ(replaced.calls[0], c.name);
  }
  // Never the replaced handler's menu; host info themed first, its answer wins.
  replaced.calls.clear();
  EXPECT_EQ(handler->ShowContextMenu(0, nullptr, nullptr, nullptr), S_OK);
  EXPECT_TRUE(replaced.calls.empty());
  DOCHOSTUIINFO info = {sizeof(info)};
  // The host window sets the theme flag first, and the handler both sees it and decides the
  // result, so 0x2002 comes back.
  EXPECT_EQ(handler->GetHostInfo(&info), 0x2002);
  EXPECT_EQ(replaced.flagsSeen, static_cast<DWORD>(DOCHOSTUIFLAG_THEME));
  // A drop target the handler declines (S_FALSE) is a failure.
  IDropTarget* target = nullptr;
  EXPECT_EQ(handler->GetDropTarget(nullptr, &target), E_FAIL);
  replaced.dropTargetAnswer = E_NOTIMPL;
  // A real error from the handler is passed on as it is; only the S_FALSE above is turned into a
  // failure.
  EXPECT_EQ(handler->GetDropTarget(nullptr, &target), E_NOTIMPL);

  // Everything that may hold the site or the fake has to go before the counts are read: the
  // handler pointer, the control's tree, the control, then the session with the host window.
  handler.Release();
  control->ReleaseTree();
  control.Release();
  session_.reset();
  EXPECT_EQ(replaced.refs, 1);
  // The replaced site goes last, after the browser was closed.
  EXPECT_TRUE(replaced.releasedAfterBrowserClosed);
  EXPECT_EQ(second.refs, 1);
}

// Runs twice, with a site that refuses the handler interface and with no site. The handler
// defaults are the same in both rounds; only the client site calls differ.
TEST_F(BrowserTest, WithoutAReplacedSiteOrHandlerTheHostWindowGivesTheDefaultAnswers) {
  for (bool siteWithoutHandler : {true, false}) {
    SCOPED_TRACE(siteWithoutHandler ? "site without a handler" : "no site");
    // Made inside the loop, so each round starts with fresh counts and nothing carries over.
    FakeBrowser other;
    ReplacedSite replaced(false);
    other.reportSite = true;
    other.reportedSite = siteWithoutHandler ? &replaced : nullptr;
    class_->SetNext(&other);
    CComPtr<IUIControl> control = NewBrowserControl();
    ASSERT_EQ(PlaceInMainWindow(control, L"0, 0, 50, 50"), S_OK);
    IOleClientSite* site = other.site;
    ASSERT_TRUE(site);
    CComPtr<IDocHostUIHandler> h = other.SiteHandler();
    ASSERT_TRUE(h);

    if (!siteWithoutHandler) {
      // The out pointers start at 1, which is not null and is never followed. Finding null
      // afterwards proves that the method wrote to them even though it failed.
      IMoniker* moniker = reinterpret_cast<IMoniker*>(1);
      IOleContainer* container = reinterpret_cast<IOleContainer*>(1);
      EXPECT_EQ(site->SaveObject(), E_FAIL);
      EXPECT_EQ(site->GetMoniker(0, 0, &moniker), E_NOTIMPL);
      EXPECT_EQ(moniker, nullptr);
      EXPECT_EQ(site->GetContainer(&container), E_NOINTERFACE);
      EXPECT_EQ(container, nullptr);
      EXPECT_EQ(site->ShowObject(), S_OK);
      EXPECT_EQ(site->OnShowWindow(TRUE), S_OK);
      EXPECT_EQ(site->RequestNewObjectLayout(), E_NOTIMPL);
    } else {
      // A site without a handler still receives the client site calls, here with its own number as
      // the answer.
      EXPECT_EQ(site->SaveObject(), 0x1001);
    }
    DOCHOSTUIINFO info = {sizeof(info)};
    EXPECT_EQ(h->ShowContextMenu(0, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(h->GetHostInfo(&info), E_NOTIMPL);
    // The theme flag is set only on the way to a replaced handler. With none to pass the call to,
    // the structure stays as it was.
    EXPECT_EQ(info.dwFlags, 0u);
    EXPECT_EQ(h->ShowUI(0, nullptr, nullptr, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(h->HideUI(), E_NOTIMPL);
    EXPECT_EQ(h->UpdateUI(), E_NOTIMPL);
    EXPECT_EQ(h->EnableModeless(TRUE), E_NOTIMPL);
    EXPECT_EQ(h->OnDocWindowActivate(TRUE), E_NOTIMPL);
    EXPECT_EQ(h->OnFrameWindowActivate(TRUE), E_NOTIMPL);
    EXPECT_EQ(h->ResizeBorder(nullptr, nullptr, TRUE), E_NOTIMPL);
    MSG m = {};
    EXPECT_EQ(h->TranslateAccelerator(&m, nullptr, 0), E_NOTIMPL);
    LPOLESTR key = reinterpret_cast<LPOLESTR>(1);
    EXPECT_EQ(h->GetOptionKeyPath(&key, 0), E_NOTIMPL);
    EXPECT_EQ(key, nullptr);
    IDropTarget* target = reinterpret_cast<IDropTarget*>(1);
    EXPECT_EQ(h->GetDropTarget(nullptr, &target), E_NOTIMPL);
    EXPECT_EQ(target, nullptr);
    IDispatch* external = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(h->GetExternal(&external), E_NOTIMPL);
    EXPECT_EQ(external, nullptr);
    LPWSTR url = reinterpret_cast<LPWSTR>(1);
    // S_FALSE tells the browser that the address was not translated, and the null result goes with
    // it.
    EXPECT_EQ(h->TranslateUrl(0, nullptr, &url), S_FALSE);
    EXPECT_EQ(url, nullptr);
    IDataObject* data = reinterpret_cast<IDataObject*>(1);
    EXPECT_EQ(h->FilterDataObject(nullptr, &data), S_FALSE);
    EXPECT_EQ(data, nullptr);

    h.Release();
    // Read now because the session lives on for the next round. The window has to be destroyed by
    // hand, after the control's references are gone and before the counts are checked.
    HWND w = other.parentWindow;
    control->ReleaseTree();
    control.Release();
    DestroyWindow(w);
    EXPECT_EQ(other.refs, 1);
    EXPECT_EQ(replaced.refs, 1);
    // The fake dies at the end of this round, so the class object is pointed back at the fixture's
    // browser.
    class_->SetNext(browser_.get());
  }
}

// Makes the copy by hand, outside the theme, to show that it shares the template's attributes but
// neither its window nor its browser.
TEST_F(BrowserTest, CopyOfTheElementTakesItsSiteAndOnloadAndMakesItsOwnWindow) {
  FakeBrowser copyBrowser;
  class_->SetNext(&copyBrowser);
  CComPtr<IUIControl> copy = NewBareBrowserControl();
  ASSERT_TRUE(copy);
  CComQIPtr<IUIWindow> main(session_->Window(L"MainDlg"));
  // The rect and the owner window are set before the copying, so the copy has both a place and a
  // parent for its host window.
  copy->SetAttribute(L"rect", L"0, 0, 30, 30");
  ASSERT_EQ(copy->SetOwnerWindow(main), S_OK);
  CComPtr<IUIControl> web = WebControl();
  EXPECT_EQ(copy->CopyFromTemplate(web, FALSE), S_OK);
  EXPECT_EQ(Attribute(copy, L"site"), Attribute(web, L"site"));
  EXPECT_EQ(Attribute(copy, L"onload"), L"OnHome");
  // One browser for the theme's element and one for the copy. The count must still be 2 after
  // FireOnload, which would otherwise have made another.
  EXPECT_EQ(class_->created, 2);
  ASSERT_TRUE(copyBrowser.parentWindow);
  EXPECT_EQ(GetParent(copyBrowser.parentWindow), Main());
  EXPECT_EQ(copy->FireOnload(0, 0), S_OK);  // a window exists: nothing more
  EXPECT_EQ(class_->created, 2);

  // The template passes its attribute changes on to its copies, so it has to forget this one
  // before the copy is taken apart.
  web->RemoveTemplateCopy(copy);
  copy->ReleaseTree();
  copy.Release();
  // The session outlives the copy, so the window is destroyed here to make the fake's references
  // come back before the count is read.
  DestroyWindow(copyBrowser.parentWindow);
  EXPECT_EQ(copyBrowser.refs, 1);
  class_->SetNext(browser_.get());
}
