/*
 * Creates a bare engine window for each test, loads HTML into it from memory and reads the result
 * back as elements, text, boxes or pixels. Lookups start at the root element, and the engine's
 * callbacks copy what they are given into a local of the calling method. Load() has to come before
 * any query about a page, and the window lasts until TearDown().
 */
#include "layer_fixture.h"

namespace layer_test {

void LayerTest::SetUp() {
  // A popup without a frame has a client area equal to its window size, so page coordinates run
  // from 0 to width_ and height_. The window is created hidden.
  hwnd_ = CreateWindowExW(0, HTMLayoutClassNameW(), L"", WS_POPUP, 0, 0, width_, height_, nullptr, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(hwnd_, nullptr);
}

void LayerTest::TearDown() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void LayerTest::Load(const std::string& html) {
  ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, reinterpret_cast<LPCBYTE>(html.data()), static_cast<UINT>(html.size())));
}

void LayerTest::Paint(testing_support::DibSurface& surface) {
  SendMessageW(hwnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);
}

COLORREF LayerTest::PixelAt(int x, int y) {
  // The unusual fill colour makes a pixel the window never painted differ from the colours the
  // tests expect.
  testing_support::DibSurface surface(width_, height_, RGB(1, 2, 3));
  Paint(surface);
  return surface.Pixel(x, y);
}

HELEMENT LayerTest::Root() {
  HELEMENT root = nullptr;
  EXPECT_EQ(HTMLayoutGetRootElement(hwnd_, &root), HLDOM_OK);
  return root;
}

namespace {
BOOL CALLBACK First(HELEMENT he, LPVOID param) {
  *static_cast<HELEMENT*>(param) = he;
  // TRUE ends the visit, so the first match is the one kept.
  return TRUE;
}
BOOL CALLBACK Collect(HELEMENT he, LPVOID param) {
  static_cast<std::vector<std::string>*>(param)->push_back(AttributeOf(he, "id"));
  // FALSE lets the selection go on to the next match.
  return FALSE;
}
VOID CALLBACK TakeBytes(LPCBYTE bytes, UINT length, LPVOID param) {
  static_cast<std::string*>(param)->assign(reinterpret_cast<const char*>(bytes), length);
}
VOID CALLBACK TakeText(LPCWSTR text, UINT length, LPVOID param) {
  static_cast<std::wstring*>(param)->assign(text, length);
}
}  // namespace

HELEMENT LayerTest::ById(const char* id) {
  // Stays null when no element has the id, which tests use to check that an element is gone.
  HELEMENT found = nullptr;
  std::wstring wide(id, id + strlen(id));
  HTMLayoutVisitElements(Root(), nullptr, "id", wide.c_str(), &First, &found, 0);
  return found;
}

std::string LayerTest::Html(HELEMENT he, bool outer) {
  std::string html;
  EXPECT_EQ(HTMLayoutGetElementHtmlCB(he, outer, &TakeBytes, &html), HLDOM_OK);
  return html;
}

std::wstring LayerTest::Text(HELEMENT he) {
  std::wstring text;
  EXPECT_EQ(HTMLayoutGetElementInnerTextCB(he, &TakeText, &text), HLDOM_OK);
  return text;
}

RECT LayerTest::Box(HELEMENT he, UINT areas) {
  // If the call fails without writing, the result is a box no layout gives.
  RECT r = {-1, -1, -1, -1};
  EXPECT_EQ(HTMLayoutGetElementLocation(he, &r, areas), HLDOM_OK);
  return r;
}

std::vector<std::string> LayerTest::Select(HELEMENT he, const char* selector) {
  std::vector<std::string> ids;
  EXPECT_EQ(HTMLayoutSelectElements(he, selector, &Collect, &ids), HLDOM_OK);
  return ids;
}

std::string TagOf(HELEMENT he) {
  LPCSTR tag = nullptr;
  HTMLayoutGetElementType(he, &tag);
  return tag ? tag : "";
}

std::string AttributeOf(HELEMENT he, const char* name) {
  LPCWSTR value = nullptr;
  HTMLayoutGetAttributeByName(he, name, &value);
  // A missing attribute and an empty one both come back as "".
  if (!value) return "";
  std::string out;
  // Each UTF-16 unit is cut to its low byte, so only ASCII survives: 0x0142 would become 0x42, a
  // 'B'.
  for (; *value; ++value) out += static_cast<char>(*value);
  return out;
}

}  // namespace layer_test
