// The engine's debug output: every URL that nothing could be loaded for is
// reported as a line, through the procedure the host set.
#include "layer_fixture.h"

namespace layer_test {
namespace {

// Collects what the engine writes, one character at a time, and compares it with the lines
// expected for the resources that stayed unloaded. A test hands Take and the address of an Output
// to the engine, then loads a page. ServeOrDiscard, where set, decides during the load which
// requests get data. Both must be in place before the load, since the reports arrive while it
// runs.
struct Output {
  std::wstring text;
  int calls = 0;
};

VOID CALLBACK Take(LPVOID param, INT character) {
  auto* out = static_cast<Output*>(param);
  out->text += static_cast<wchar_t>(character);
  ++out->calls;
}

LRESULT CALLBACK ServeOrDiscard(UINT msg, WPARAM, LPARAM lParam, LPVOID) {
  if (msg != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != HLN_LOAD_DATA) return 0;
  auto* request = reinterpret_cast<NMHL_LOAD_DATA*>(lParam);
  const std::wstring uri = request->uri;
  if (uri.find(L"served.css") != std::wstring::npos) {
    static const char css[] = "body{margin:0}";
    // The data is handed over inside the notification. The size leaves out the literal's closing
    // zero, so 14 bytes go over.
    HTMLayoutDataReady(request->hdr.hwndFrom, request->uri, reinterpret_cast<LPCBYTE>(css), sizeof(css) - 1);
  }
  return uri.find(L"discarded") != std::wstring::npos ? LOAD_DISCARD : LOAD_OK;
}

class DebugOutputTest : public LayerTest {
 protected:
  void TearDown() override {
    // The setup call names no window and was given the address of out_, which dies with the
    // fixture, so the output is cleared first.
    HTMLayoutSetupDebugOutput(nullptr, nullptr);
    LayerTest::TearDown();
  }
  void LoadFrom(const wchar_t* base, const std::string& html) {
    ASSERT_TRUE(HTMLayoutLoadHtmlEx(hwnd_, reinterpret_cast<LPCBYTE>(html.data()), static_cast<UINT>(html.size()),
                                    base));
  }
  Output out_;
};

TEST_F(DebugOutputTest, WhatCouldNotBeLoadedIsReportedLineByLine) {
  HTMLayoutSetCallback(hwnd_, &ServeOrDiscard, nullptr);
  HTMLayoutSetupDebugOutput(&out_, &Take);
  LoadFrom(L"C:\\no such folder\\page.htm",
           "<html><head><link rel=stylesheet href='missing.css'><link rel=stylesheet href='served.css'>"
           "<link rel=stylesheet href='discarded.css'></head><body><img src='http://example.invalid/a.png'>"
           "<img src='res:gone.png'></body></html>");
  // Relative names are reported resolved against the base's folder, absolute ones as written.
  // served.css and discarded.css leave no line.
  EXPECT_EQ(out_.text,
            L"cannot load C:\\no such folder\\missing.css\n"
            L"cannot load http://example.invalid/a.png\n"
            L"cannot load res:gone.png\n");
  EXPECT_EQ(out_.calls, static_cast<int>(out_.text.size()));  // one character a call
  // A document that cannot be read is reported too.
  out_ = Output();
  EXPECT_FALSE(HTMLayoutLoadFile(hwnd_, L"C:\\no such folder\\other.htm"));
  EXPECT_EQ(out_.text, L"cannot load C:\\no such folder\\other.htm\n");
}

TEST_F(DebugOutputTest, NothingIsWrittenWithoutAnOutputOrAfterItIsCleared) {
  HTMLayoutSetupDebugOutput(&out_, &Take);
  HTMLayoutSetupDebugOutput(nullptr, nullptr);
  LoadFrom(L"C:\\no such folder\\page.htm", "<html><head><link rel=stylesheet href='missing.css'></head></html>");
  EXPECT_EQ(out_.calls, 0);
}

}  // namespace
}  // namespace layer_test
