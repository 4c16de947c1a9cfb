// The ActiveX host window, its host object, CAxWindowT and the event sink,
// over the fake browser registered for CLSID_WebBrowser.
#include <windows.h>
#include <exdisp.h>
#include <exdispid.h>
#include <gtest/gtest.h>

#include <memory>

#include "atl.h"
#include "com_test.h"
#include "fake_browser.h"

using atl::CComPtr;
using testing_support::FakeBrowser;
using testing_support::FakeBrowserClass;
using testing_support::RecordingDispatch;

namespace {

// Edges, not sizes: the window is 210 - 10 = 200 wide and 170 - 20 = 150 high, the numbers the
// in-place test expects back.
const RECT kRect = {10, 20, 210, 170};

// A window of our own over the host class, as the browser window is made.
class CHostedWindow : public atl::CWindowImpl<CHostedWindow, atl::CAxWindowT<atl::CWindow>,
                                              atl::CWinTraits<WS_CHILD | WS_VISIBLE, 0>> {
 public:
  // Builds on the host's window class, so messages not handled here reach the host's own
  // procedure.
  DECLARE_WND_SUPERCLASS(nullptr, atl::CAxWindow::GetWndClassName())
  BEGIN_MSG_MAP(CHostedWindow)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
  END_MSG_MAP()

  LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
    // The base handling must come first: it runs the host's WM_CREATE, which makes the control.
    // Before it QueryControl would have nothing to return.
    LRESULT r = DefWindowProc();
    createdWith = QueryControl(&browser);
    return r;
  }
  void OnFinalMessage(HWND) override { ++finalMessages; }

  // A counted reference kept past OnCreate; a test must release it before it checks the fake's
  // count.
  CComPtr<IWebBrowser2> browser;
  // E_PENDING marks that OnCreate has not run, apart from a QueryControl failure.
  HRESULT createdWith = E_PENDING;
  int finalMessages = 0;
};

// An object with a DWebBrowserEvents2 sink.
class EventListener : public atl::IDispEventSimpleImpl<0, EventListener, &DIID_DWebBrowserEvents2> {
 public:
  BEGIN_SINK_MAP(EventListener)
    SINK_ENTRY_EX(0, DIID_DWebBrowserEvents2, DISPID_DOCUMENTCOMPLETE, OnDocumentComplete)
    SINK_ENTRY_EX(0, DIID_DWebBrowserEvents2, DISPID_DOWNLOADBEGIN, OnDownloadBegin)
  END_SINK_MAP()

  void OnDocumentComplete(const atl::EventArgs& args) {
    ++completes;
    count = args.Count();
    // Both arguments are checked for presence and type first, so an event with fewer or other
    // arguments leaves who and url as they were.
    if (args.At(0) && V_VT(args.At(0)) == VT_DISPATCH) who = V_DISPATCH(args.At(0));
    if (args.At(1) && V_VT(args.At(1)) == VT_BSTR) url = V_BSTR(args.At(1));
  }
  void OnDownloadBegin(const atl::EventArgs&) { ++downloads; }

  int completes = 0, downloads = 0;
  UINT count = 0;
  // Not counted: kept only to compare identity with the browser that fired the event.
  IDispatch* who = nullptr;
  std::wstring url;
};

class AxHostTest : public testing_support::ComTest {
 protected:
  // The class must be registered before a host window is made, because the host creates its
  // browser by class. The fake comes first since the class object is given a pointer to it.
  void SetUp() override {
    ComTest::SetUp();
    browser_.reset(new FakeBrowser());
    class_.reset(new FakeBrowserClass(browser_.get()));
    ASSERT_EQ(class_->registration(), S_OK);
    parent_ = CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent_);
  }
  // Destroying the parent also destroys host windows a test left open, so their references are
  // gone before the count is checked. The one left is the fixture's own.
  void TearDown() override {
    DestroyWindow(parent_);
    class_.reset();
    EXPECT_EQ(browser_->refs, 1);
    browser_.reset();
    ComTest::TearDown();
  }
  // The window text tells the host what to create: an address, a CLSID or a ProgID. Returns null
  // when the control cannot be made. CreateWindowExW takes a width and height, hence the
  // subtractions.
  HWND Host(const wchar_t* text) {
    return CreateWindowExW(0, atl::CAxWindow::GetWndClassName(), text, WS_CHILD | WS_VISIBLE, kRect.left, kRect.top,
                           kRect.right - kRect.left, kRect.bottom - kRect.top, parent_, nullptr,
                           atl::ModuleInstance(), nullptr);
  }

  std::unique_ptr<FakeBrowser> browser_;
  std::unique_ptr<FakeBrowserClass> class_;
  HWND parent_ = nullptr;
};

TEST_F(AxHostTest, UrlTextCreatesTheBrowserInPlaceNavigatedThereAndTeardownGivesEveryReferenceBack) {
  HWND w = Host(L"about:blank");
  ASSERT_TRUE(w);
  EXPECT_EQ(class_->created, 1);
  ASSERT_EQ(browser_->navigations.size(), 1u);
  EXPECT_EQ(browser_->navigations[0].url, L"about:blank");
  ASSERT_EQ(browser_->verbs.size(), 1u);
  EXPECT_EQ(browser_->verbs[0], OLEIVERB_INPLACEACTIVATE);
  EXPECT_EQ(browser_->parentWindow, w);
  // The in-place context: the host window's client area.
  ASSERT_FALSE(browser_->objectRects.empty());
  // The latest rectangle counts, as there may have been several. Only its size is compared.
  RECT pos = browser_->objectRects.back();
  EXPECT_EQ(pos.right - pos.left, 200);
  EXPECT_EQ(pos.bottom - pos.top, 150);
  ASSERT_TRUE(browser_->site);
  CComPtr<IOleInPlaceSite> inPlace;
  EXPECT_EQ(browser_->site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)), S_OK);
  HWND siteWindow = nullptr;
  EXPECT_EQ(inPlace->GetWindow(&siteWindow), S_OK);
  EXPECT_EQ(siteWindow, w);
  // Released before the window goes, or this reference would keep the site object alive through
  // the teardown checks.
  inPlace.Release();

  // Sized with the window.
  SetWindowPos(w, nullptr, 0, 0, 120, 80, SWP_NOZORDER | SWP_NOMOVE);
  // SetWindowPos sends its size messages before it returns, so the new rectangle is already
  // recorded without pumping messages.
  RECT last = browser_->objectRects.back();
  EXPECT_EQ(last.right - last.left, 120);
  EXPECT_EQ(last.bottom - last.top, 80);

  // Destruction must close and deactivate the control once and clear its site; a count of 1 shows
  // that the host kept no reference.
  DestroyWindow(w);
  EXPECT_EQ(browser_->closes, 1);
  EXPECT_EQ(browser_->deactivations, 1);
  EXPECT_EQ(browser_->site, nullptr);
  EXPECT_EQ(browser_->refs, 1);
}

TEST_F(AxHostTest, ClsidAndProgIdTextsCreateThatClassWithoutNavigating) {
  // The CLSID and the ProgID of the same WebBrowser class, so both passes reach the one registered
  // fake.
  const wchar_t* texts[] = {L"{8856F961-340A-11D0-A96B-00C04FD705A2}", L"Shell.Explorer.2"};
  for (const wchar_t* text : texts) {
    SCOPED_TRACE(testing::Message() << "text " << std::string(text, text + wcslen(text)));
    // The count runs on across passes, 0 to 1 and then 1 to 2, so each pass compares with its own
    // start.
    size_t made = static_cast<size_t>(class_->created);
    HWND w = Host(text);
    ASSERT_TRUE(w);
    EXPECT_EQ(static_cast<size_t>(class_->created), made + 1);
    EXPECT_TRUE(browser_->navigations.empty());
    DestroyWindow(w);
    EXPECT_EQ(browser_->refs, 1);
  }
  // A CLSID nobody serves: the window is not made.
  EXPECT_FALSE(Host(L"{00000000-1111-2222-3333-444444444444}"));
  // The failed creation must not have touched the registered fake either.
  EXPECT_EQ(browser_->refs, 1);
}

TEST_F(AxHostTest, HostGivesTheControlAndTheExternalDispatchToThePage) {
  atl::CAxWindow w;
  ASSERT_TRUE(w.Create(parent_, kRect, L"about:blank", WS_CHILD));
  CComPtr<IWebBrowser2> control;
  ASSERT_EQ(w.QueryControl(&control), S_OK);
  EXPECT_EQ(static_cast<IWebBrowser2*>(control), browser_->Self());
  control.Release();
  CComPtr<atl::IAxWinHostWindow> host;
  ASSERT_EQ(w.QueryHost(&host), S_OK);

  // Before an external object is set the page sees none.
  CComPtr<IDocHostUIHandler> handler = browser_->SiteHandler();
  ASSERT_TRUE(handler);
  CComPtr<IDispatch> external;
  // S_FALSE with a null pointer is a success code, so the result alone does not tell that an
  // object was given.
  EXPECT_EQ(handler->GetExternal(&external), S_FALSE);
  EXPECT_FALSE(external);

  // Lives on the stack with a count of 1 of its own; the host adds to it and must give that back.
  RecordingDispatch object({L"notify"});
  EXPECT_EQ(w.SetExternalDispatch(&object), S_OK);
  EXPECT_EQ(browser_->CallExternal(L"notify", {L"a", L"b"}), S_OK);
  ASSERT_EQ(object.calls.size(), 1u);
  EXPECT_EQ(object.calls[0].name, L"notify");
  ASSERT_EQ(object.calls[0].args.size(), 2u);
  // IDispatch::Invoke receives arguments last first: for notify(a, b), args[0] is "b" and args[1]
  // is "a".
  EXPECT_STREQ(V_BSTR(&object.calls[0].args[1]), L"a");
  EXPECT_EQ(browser_->CallExternal(L"missing", {}), DISP_E_UNKNOWNNAME);

  handler.Release();
  // With the handler and host references gone, destroying the window frees the host object, which
  // then drops the external object. It also leaves host empty for the query below.
  host.Release();
  DestroyWindow(w.m_hWnd);
  EXPECT_EQ(object.refs, 1);
  // A window handle that hosts nothing answers E_FAIL.
  EXPECT_EQ(atl::AxQueryHost(parent_, __uuidof(atl::IAxWinHostWindow), reinterpret_cast<void**>(&host)),
            E_FAIL);
}

TEST_F(AxHostTest, SuperclassedWindowReachesTheControlOnCreateAndFinalMessageRunsLast) {
  CHostedWindow w;
  ASSERT_TRUE(w.Create(parent_, kRect, L"about:blank"));
  EXPECT_EQ(w.createdWith, S_OK);
  EXPECT_EQ(static_cast<IWebBrowser2*>(w.browser), browser_->Self());
  // w outlives the count check at the end, so its member would still hold the fake there.
  w.browser.Release();
  DestroyWindow(w.m_hWnd);
  EXPECT_EQ(w.finalMessages, 1);
  // The handle is cleared although the C++ object lives on.
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_EQ(browser_->refs, 1);
}

TEST_F(AxHostTest, SinkRoutesEventsByDispidWithByRefArgumentsUnpackedAndUnadvises) {
  EventListener listener;
  EXPECT_EQ(listener.DispEventAdvise(nullptr), E_INVALIDARG);
  ASSERT_EQ(listener.DispEventAdvise(browser_->Self()), S_OK);
  EXPECT_TRUE(listener.IsAdvised());
  ASSERT_EQ(browser_->sinks.size(), 1u);

  browser_->FireDocumentComplete(browser_->Self(), L"http://www.example.test/");
  EXPECT_EQ(listener.completes, 1);
  // The two arguments are the browser and the address, in declared order. OnDocumentComplete
  // accepts only a plain VT_BSTR, so the by-reference address has to arrive unpacked.
  EXPECT_EQ(listener.count, 2u);
  EXPECT_EQ(listener.who, browser_->Self());
  EXPECT_EQ(listener.url, L"http://www.example.test/");
  browser_->FireEvent(DISPID_DOWNLOADBEGIN);
  browser_->FireEvent(DISPID_NAVIGATEERROR);  // no handler: ignored
  EXPECT_EQ(listener.downloads, 1);

  EXPECT_EQ(listener.DispEventUnadvise(browser_->Self()), S_OK);
  EXPECT_FALSE(listener.IsAdvised());
  // The fake empties the slot but keeps it, so index 0 stays valid.
  EXPECT_EQ(browser_->sinks[0], nullptr);
  EXPECT_EQ(listener.DispEventUnadvise(browser_->Self()), CONNECT_E_NOCONNECTION);
  // Fired after the unadvise: completes must stay at 1.
  browser_->FireDocumentComplete(browser_->Self(), L"x");
  EXPECT_EQ(listener.completes, 1);

  // A source without the connection point.
  browser_->adviseResult = CONNECT_E_CANNOTCONNECT;
  // The source's own error comes back, and a failed advise must leave the listener unadvised.
  EXPECT_EQ(listener.DispEventAdvise(browser_->Self()), CONNECT_E_CANNOTCONNECT);
  EXPECT_FALSE(listener.IsAdvised());
}

}  // namespace
