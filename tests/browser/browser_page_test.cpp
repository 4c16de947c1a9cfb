// Completed pages, page function calls in the page and its frames, and the
// page's window.external, through the browser element and the fake.
#include <windows.h>

#include "browser_fixture.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::FakeDocument;
using testing_support::RecordingDispatch;

namespace {

std::vector<std::wstring> Names(const RecordingDispatch& script) {
  std::vector<std::wstring> names;
  for (const auto& c : script.calls) names.push_back(c.name);
  return names;
}

// The text arguments of a recorded call, first argument first.
std::vector<std::wstring> Args(const RecordingDispatch::Call& call) {
  std::vector<std::wstring> args;
  for (size_t i = call.args.size(); i > 0; --i) {
    const VARIANT& v = call.args[i - 1];
    args.push_back(V_VT(&v) == VT_BSTR ? V_BSTR(&v) : L"<not a BSTR>");
  }
  return args;
}

}  // namespace

TEST_F(BrowserTest, CompletedPageRunsTheQueueInKeyOrderAndTellsTheOwnerButBlankAndFramesDoNot) {
  FakeDocument frame({L"f"});
  CComBSTR frameName(L"frame1");
  Run(L"web.CallBrowserJS('c()'); web.CallBrowserJS('b()');");
  EXPECT_TRUE(browser_->document.script.calls.empty());

  // The blank page and a frame's document are not the page.
  Complete(L"about:blank");
  RecordingDispatch frameBrowser({});
  browser_->FireDocumentComplete(&frameBrowser, L"file:///C:/frame.htm");
  EXPECT_TRUE(browser_->document.script.calls.empty());
  Run(L"web.Home(0);");  // still not loaded: navigates
  EXPECT_EQ(browser_->navigations.size(), 2u);

  // A call for a frame waits too, and runs in that frame.
  ASSERT_EQ(Web()->RegisterFrameInternalJSDisp(frameName, &frame), S_OK);
  CComBSTR call(L"f(1)");
  EXPECT_EQ(Web()->CallBrowserJS(call, frameName), S_OK);
  EXPECT_TRUE(frame.script.calls.empty());

  ShowWindow(BrowserWindow(), SW_HIDE);
  SetFocus(Main());
  Complete();
  EXPECT_EQ(Names(browser_->document.script), (std::vector<std::wstring>{L"b", L"c"}));
  ASSERT_EQ(frame.script.calls.size(), 1u);
  EXPECT_EQ(Args(frame.script.calls[0]), (std::vector<std::wstring>{L"1"}));
  // The owner knows: loaded, so Home(0) navigates no more; shown and focused.
  EXPECT_TRUE(IsWindowVisible(BrowserWindow()));
  EXPECT_EQ(GetFocus(), BrowserWindow());
  Run(L"web.Home(0);");
  EXPECT_EQ(browser_->navigations.size(), 2u);
  // The queue is empty now: a second completion runs nothing again.
  Complete();
  EXPECT_EQ(browser_->document.script.calls.size(), 2u);
}

TEST_F(BrowserTest, CompletedPageLeavesTheWindowHiddenWhileTheControlIsInvisible) {
  CComQIPtr<IUIBaseControl> base(WebControl());
  base->put_visible(0);
  ShowWindow(BrowserWindow(), SW_HIDE);
  Complete();
  EXPECT_FALSE(IsWindowVisible(BrowserWindow()));
}

TEST_F(BrowserTest, QueuedFunctionThatCallsThePageAgainLeavesTheRestOfTheQueueToRun) {
  CComPtr<IUIWebBrowser> web = Web();
  browser_->document.script.onCall = [&web](const std::wstring& name) {
    if (name != L"b") return;
    CComBSTR call(L"x()"), frame(L"");
    web->CallBrowserJS(call, frame);
  };
  Run(L"web.CallBrowserJS('c()'); web.CallBrowserJS('b()');");
  Complete();
  EXPECT_EQ(Names(browser_->document.script), (std::vector<std::wstring>{L"b", L"x", L"c"}));
  browser_->document.script.onCall = nullptr;
}

TEST_F(BrowserTest, PageCallsSplitTheirArgumentsAndLookTheNameUpOnce) {
  Complete();
  struct Case {
    const wchar_t* call;
    HRESULT result;
    const wchar_t* name;
    std::vector<std::wstring> args;
  };
  const Case cases[] = {
      {L"f(a,b)", S_OK, L"f", {L"a", L"b"}},
      {L"f(#{{x,y}}#,z)", S_OK, L"f", {L"x,y", L"z"}},
      {L"f(#{{x}}#)", S_OK, L"f", {L"#{{x}}#"}},
      {L"f(a,,b)", S_OK, L"f", {L"a"}},
      {L"f()", S_OK, L"f", {}},
      {L"f", S_OK, L"f", {}},
      {L"f(a,b", S_OK, L"f", {L"a"}},
      {L"f(", S_OK, L"f", {}},
      {L"f (a)", E_FAIL, L"f ", {}},
      {L"nothing(1)", E_FAIL, L"nothing", {}},
  };
  RecordingDispatch& script = browser_->document.script;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.call, c.call + wcslen(c.call)));
    size_t calls = script.calls.size(), lookups = script.lookups.size();
    CComBSTR call(c.call), frame(L"");
    EXPECT_EQ(Web()->CallBrowserJS(call, frame), c.result);
    ASSERT_EQ(script.lookups.size(), lookups + 1);
    EXPECT_EQ(script.lookups.back().names, (std::vector<std::wstring>{c.name}));
    EXPECT_EQ(script.lookups.back().lcid, 0x800u);
    if (FAILED(c.result)) {
      EXPECT_EQ(script.calls.size(), calls);
      continue;
    }
    ASSERT_EQ(script.calls.size(), calls + 1);
    const RecordingDispatch::Call& made = script.calls.back();
    EXPECT_EQ(made.flags, DISPATCH_METHOD);
    EXPECT_EQ(made.lcid, 0u);
    EXPECT_TRUE(made.named.empty());
    EXPECT_EQ(Args(made), c.args);
  }
  EXPECT_EQ(Web()->CallBrowserJS(nullptr, nullptr), E_INVALIDARG);
  // A page whose document gives no script object.
  browser_->document.scriptResult = E_ACCESSDENIED;
  CComBSTR call(L"f()"), frame(L"");
  EXPECT_EQ(Web()->CallBrowserJS(call, frame), E_ACCESSDENIED);
}

TEST_F(BrowserTest, FramesAreRegisteredReplacedAndFoundByNameOrAsTheCurrentFrame) {
  Complete();
  FakeDocument first({L"f"}), second({L"f"});
  CComPtr<IUIWebBrowser> web = Web();
  CComBSTR frame1(L"frame1"), frame2(L"frame2");
  EXPECT_EQ(web->IsBrowserLoadedPage(frame1), E_FAIL);
  EXPECT_EQ(web->IsBrowserLoadedPage(nullptr), E_INVALIDARG);
  ASSERT_EQ(web->RegisterFrameInternalJSDisp(frame1, &first), S_OK);
  EXPECT_EQ(first.refs, 2);
  EXPECT_EQ(web->IsBrowserLoadedPage(frame1), S_OK);
  EXPECT_EQ(web->IsBrowserLoadedPage(frame2), E_FAIL);
  CComBSTR call(L"f(1)");
  EXPECT_EQ(web->CallBrowserJS(call, frame1), S_OK);
  EXPECT_EQ(first.script.calls.size(), 1u);

  // Registered again: the first object is released, the second called.
  ASSERT_EQ(web->RegisterFrameInternalJSDisp(frame1, &second), S_OK);
  EXPECT_EQ(first.refs, 1);
  EXPECT_EQ(web->CallBrowserJS(call, frame1), S_OK);
  EXPECT_EQ(second.script.calls.size(), 1u);
  EXPECT_EQ(web->CallBrowserJS(call, frame2), E_FAIL);

  // The current frame: an empty name, "CurrentIframe", or the frame omitted.
  CComBSTR empty(L""), current(L"CurrentIframe");
  EXPECT_EQ(web->CallBrowserJS(call, empty), S_OK);
  EXPECT_EQ(web->CallBrowserJS(call, current), S_OK);
  Run(L"log = []; Try(function () { web.CallBrowserJS('f(2)'); });");
  EXPECT_EQ(Log(), L"ok");
  ASSERT_EQ(second.script.calls.size(), 4u);
  EXPECT_EQ(Args(second.script.calls[3]), (std::vector<std::wstring>{L"2"}));
  EXPECT_TRUE(browser_->document.script.calls.empty());

  // Null arguments: the name still becomes the current frame.
  EXPECT_EQ(web->RegisterFrameInternalJSDisp(nullptr, &first), E_INVALIDARG);
  EXPECT_EQ(web->RegisterFrameInternalJSDisp(frame2, nullptr), E_INVALIDARG);
  EXPECT_EQ(web->CallBrowserJS(call, empty), E_FAIL);  // frame2 holds nothing
  EXPECT_EQ(first.refs, 1);

  web.Release();
  session_.reset();
  EXPECT_EQ(second.refs, 1);
}

TEST_F(BrowserTest, PageReachesTheScriptsExternalObjectThroughWindowExternal) {
  Run(L"Try(function () { web.SetExteranlDisp(external); });");
  EXPECT_EQ(Log(), L"ok");
  EXPECT_EQ(browser_->CallExternal(L"notify", {L"a", L"b"}), S_OK);
  EXPECT_EQ(Log(), L"ok|external:a,b");
  EXPECT_EQ(Web()->SetExteranlDisp(nullptr), E_INVALIDARG);

  // Before its window exists a control has no host to give it to.
  CComPtr<IUIControl> loose = NewBrowserControl();
  CComQIPtr<IUIWebBrowser> looseWeb(loose);
  RecordingDispatch object({L"notify"});
  EXPECT_EQ(looseWeb->SetExteranlDisp(&object), E_FAIL);
  EXPECT_EQ(object.refs, 1);
}
