// Loading: the load-data notification for the document and for what it
// references, data handed by HTMLayoutDataReady, discarded and local files.
#include <map>

#include "layer_fixture.h"
#include "test_paths.h"

namespace layer_test {
namespace {

// What the notification callback shares with a test: the test fills in served and discard before
// loading, and the callback records the rest.
struct Host {
  std::vector<std::wstring> asked;        // URIs of the load-data notifications
  std::vector<UINT> codes;
  std::map<std::wstring, std::string> served;
  std::wstring discard;                   // answered LOAD_DISCARD
  HELEMENT principal = nullptr;
};

// Logs each notification code, then answers load-data requests in one of three ways: discard, hand
// over the served data during the call, or return LOAD_OK with no data and leave the loading to
// the engine.
LRESULT CALLBACK Notify(UINT msg, WPARAM, LPARAM lParam, LPVOID param) {
  auto* host = static_cast<Host*>(param);
  if (msg != WM_NOTIFY) return 0;
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // Recorded before the filter below, so codes also holds notifications other than load-data, such
  // as the document's completion.
  host->codes.push_back(header->code);
  if (header->code != HLN_LOAD_DATA) return 0;
  auto* request = reinterpret_cast<NMHL_LOAD_DATA*>(lParam);
  host->asked.push_back(request->uri);
  // Overwritten by each request, so after a load it holds the principal of the last one.
  host->principal = request->principal;
  if (request->uri == host->discard) return LOAD_DISCARD;
  auto found = host->served.find(request->uri);
  if (found != host->served.end()) {
    // A copy is kept: the buffer goes right after.
    std::string copy = found->second;
    HTMLayoutDataReady(header->hwndFrom, request->uri, reinterpret_cast<LPCBYTE>(copy.data()),
                       static_cast<DWORD>(copy.size()));
    // Overwrites the buffer once the data is delivered. If the engine kept the pointer instead of
    // a copy, it would parse a run of x's and the page checks would fail.
    copy.assign(copy.size(), 'x');
  }
  return LOAD_OK;
}

void WriteText(const std::wstring& path, const std::string& text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

using LoadingTest = LayerTest;

TEST_F(LoadingTest, DocumentAndStyleSheetAskedFirstWithCombinedUrls) {
  Host host;
  // Keys must equal the requested URI exactly. The page names only look.css, so the sheet is found
  // only if the engine resolves it against res:pages/main.htm.
  host.served[L"res:pages/main.htm"] =
      "<html><head><link rel=stylesheet href='look.css'></head><body><div id=d></div></body></html>";
  host.served[L"res:pages/look.css"] = "body{margin:0} #d{height:30px;background:#00ff00}";
  HTMLayoutSetCallback(hwnd_, &Notify, &host);
  ASSERT_TRUE(HTMLayoutLoadFile(hwnd_, L"res:pages/main.htm"));
  ASSERT_GE(host.asked.size(), 2u);
  EXPECT_EQ(host.asked[0], L"res:pages/main.htm");
  EXPECT_EQ(host.asked[1], L"res:pages/look.css");
  EXPECT_EQ(PixelAt(10, 10), RGB(0, 255, 0));
  EXPECT_EQ(host.codes.back(), HLN_DOCUMENT_COMPLETE);
  EXPECT_EQ(host.principal, Root());
  wchar_t url[MAX_PATH] = L"img/a.png";
  // The buffer is both input and output: a relative URL is replaced by its resolved form, an
  // absolute one stays as it is.
  ASSERT_TRUE(HTMLayoutCombineURL(hwnd_, url, MAX_PATH));
  EXPECT_STREQ(url, L"res:pages/img/a.png");
  wchar_t absolute[MAX_PATH] = L"http://x/y.png";
  ASSERT_TRUE(HTMLayoutCombineURL(hwnd_, absolute, MAX_PATH));
  EXPECT_STREQ(absolute, L"http://x/y.png");
}

TEST_F(LoadingTest, DiscardedAndUnservedRequests) {
  Host host;
  host.discard = L"res:gone.htm";
  HTMLayoutSetCallback(hwnd_, &Notify, &host);
  EXPECT_FALSE(HTMLayoutLoadFile(hwnd_, L"res:gone.htm"));
  EXPECT_FALSE(HTMLayoutLoadFile(hwnd_, L"res:unknown.htm"));  // no resource scheme of its own
  EXPECT_FALSE(HTMLayoutLoadFile(hwnd_, L"http://localhost/x.htm"));
  // Each of the three loads asks the host once before it fails, whether the host discards it or
  // simply supplies nothing.
  EXPECT_EQ(host.asked.size(), 3u);
}

TEST_F(LoadingTest, LocalFilesAreReadByTheEngine) {
  std::wstring folder = testing_support::ScratchDir("htmlayout_loading");
  std::wstring page = folder + L"\\page.htm";
  WriteText(page, "<html><head><link rel=stylesheet href='s.css'></head>"
                  "<body style='margin:0'><div id=d style='height:9px'></div></body></html>");
  WriteText(folder + L"\\s.css", "#d{background:#0000ff}");
  // Nothing is served here, so both the page and its style sheet come from disk. The host is still
  // asked about each of them first.
  Host host;
  HTMLayoutSetCallback(hwnd_, &Notify, &host);
  ASSERT_TRUE(HTMLayoutLoadFile(hwnd_, page.c_str()));
  EXPECT_EQ(PixelAt(3, 3), RGB(0, 0, 255));
  ASSERT_EQ(host.asked.size(), 2u);
  EXPECT_EQ(host.asked[1], folder + L"\\s.css");
}

TEST_F(LoadingTest, EveryLoadCompletesAndReplacesTheDocument) {
  Host host;
  HTMLayoutSetCallback(hwnd_, &Notify, &host);
  Load("<html><body><p id=a></p></body></html>");
  Load("<html><body><p id=b></p></body></html>");
  int complete = 0;
  // The comparison adds 1 for each match and 0 otherwise. Loads from memory must report completion
  // just as file loads do, once per document.
  for (UINT c : host.codes) complete += c == HLN_DOCUMENT_COMPLETE;
  EXPECT_EQ(complete, 2);
  EXPECT_EQ(ById("a"), nullptr);
  EXPECT_NE(ById("b"), nullptr);
}

}  // namespace
}  // namespace layer_test
