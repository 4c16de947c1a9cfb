// Data requests served from module resources: this executable stands for
// the library's own module (it links the engine's objects and carries the
// pages of resources_test.rc).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html_window_impl.h"

namespace {

// The two lists run in step: answers[i] belongs to uris[i].
struct Requests {
  std::vector<std::wstring> uris;
  std::vector<ResourceAnswer> answers;
};

LRESULT CALLBACK Serve(UINT msg, WPARAM, LPARAM lParam, LPVOID param) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // The message is tested first because lParam points to a notification header only for WM_NOTIFY;
  // the order of the two tests matters.
  if (msg != WM_NOTIFY || header->code != HLN_LOAD_DATA) return 0;
  auto* request = reinterpret_cast<NMHL_LOAD_DATA*>(lParam);
  auto* log = static_cast<Requests*>(param);
  ResourceAnswer answer = ServeFromResources(header->hwndFrom, request->uri, false);
  log->uris.push_back(request->uri);
  log->answers.push_back(answer);
  // kLeave and kServed both become LOAD_OK, so a request left alone goes on to the engine's own
  // loading. The log keeps the two apart.
  return answer == ResourceAnswer::kDiscard ? LOAD_DISCARD : LOAD_OK;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hwnd_ = CreateWindowExW(0, HTMLayoutClassNameW(), L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hwnd_, nullptr);
    // Set before any page is loaded, so the request for the page itself reaches Serve too. The
    // window holds a pointer to log_, which outlives it: TearDown destroys the window before the
    // members go.
    HTMLayoutSetCallback(hwnd_, &Serve, &log_);
  }
  void TearDown() override { DestroyWindow(hwnd_); }
  // Widens the id character by character, which is enough for the plain ASCII ids used here. A
  // window without a root element counts as not showing it.
  bool Shows(const char* id) {
    HELEMENT root = nullptr, found = nullptr;
    HTMLayoutGetRootElement(hwnd_, &root);
    std::wstring wide(id, id + strlen(id));
    if (root) found = ElementById(root, wide.c_str());
    return found != nullptr;
  }
  HWND hwnd_ = nullptr;
  Requests log_;
};

TEST_F(ResourcesTest, NamesAndTypesOfThisModulesResources) {
  // No file "pages" exists: the module is this one; "htm" is a string type.
  EXPECT_TRUE(HTMLayoutLoadFile(hwnd_, L"res:pages/main.htm"));
  EXPECT_TRUE(Shows("typed"));
  EXPECT_TRUE(HTMLayoutLoadFile(hwnd_, L"res:main.html"));  // RT_HTML
  EXPECT_TRUE(Shows("html"));
  // Also shows that case is ignored: MAIN finds the same page as main.html.
  EXPECT_TRUE(HTMLayoutLoadFile(hwnd_, L"res:MAIN"));  // no extension: RT_HTML
  EXPECT_TRUE(Shows("html"));
  // One request per load. The count is asserted first because the loop below would pass on an
  // empty list.
  ASSERT_EQ(log_.answers.size(), 3u);
  for (ResourceAnswer a : log_.answers) EXPECT_EQ(a, ResourceAnswer::kServed);
}

TEST_F(ResourcesTest, WhatIsNotLookedUpAndWhatIsMissing) {
  const struct {
    const wchar_t* uri;
    ResourceAnswer answer;
  } cases[] = {
      {L"http://localhost/main.html", ResourceAnswer::kLeave},
      {L"https://localhost/main.html", ResourceAnswer::kLeave},
      {L"file:main.html", ResourceAnswer::kLeave},
      {L"res:none.html", ResourceAnswer::kLeave},  // no such resource: left to the engine
      {L"", ResourceAnswer::kDiscard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.uri)));
    // Called directly, without a page load, so the answer is seen before Serve maps it to a load
    // code.
    EXPECT_EQ(ServeFromResources(hwnd_, c.uri, false), c.answer);
  }
  // A web page is served nothing from modules.
  EXPECT_EQ(ServeFromResources(hwnd_, L"res:main.html", true), ResourceAnswer::kDiscard);
  // Without the "res:" prefix the name is still looked up in the module, as long as the page is
  // not a web page.
  EXPECT_EQ(ServeFromResources(hwnd_, L"main.html", false), ResourceAnswer::kServed);
}

TEST_F(ResourcesTest, AFramesDocumentIsAWebPageByItsUrl) {
  const struct {
    const wchar_t* url;
    bool web;
  } cases[] = {
      {L"http://localhost/dir/page.htm", true}, {L"https://localhost/page.htm", true},
      {L"C:\\pages\\page.htm", false},        {L"res:page.htm", false},
      {L"file:///C:/pages/page.htm", false},     {L"", false},
  };
  static const char kPage[] = "<html><body></body></html>";
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.url)));
    // The markup comes from memory and stays the same, so the URL alone decides the answer and
    // nothing needs to be fetched. The size leaves out the terminating zero.
    ASSERT_TRUE(HTMLayoutLoadHtmlEx(hwnd_, reinterpret_cast<LPCBYTE>(kPage), sizeof(kPage) - 1, c.url));
    EXPECT_EQ(FrameShowsWebPage(hwnd_), c.web);
  }
}

}  // namespace
