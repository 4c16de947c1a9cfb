// Native windows of a page's elements: the host's default makes date
// pickers, month calendars and nested frames; the layer keeps them over
// their elements' boxes and takes them away with the elements.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "htmlayout_host.h"
#include "layer_fixture.h"

namespace layer_test {
namespace {

// Loads small pages from a map in the host and compares the real child windows of the test window
// with the boxes of their elements and with the host's log of create, created and destroy calls.
// FrameHost answers the layer's requests and can, by two pairs of ids, change the page from inside
// such a call. Pages have to be in the map before the load that asks for them. The tests read
// windows and log straight after a call, without pumping messages, so loading, layout and window
// changes must be done when that call returns.
BOOL CALLBACK TakeFirst(HELEMENT he, LPVOID param) {
  *static_cast<HELEMENT*>(param) = he;
  // TRUE ends the visit, so the first match stays in param; without a match the caller's nullptr
  // is left as it was.
  return TRUE;
}

HELEMENT ElementOf(HWND hwnd, const std::string& id) {
  HELEMENT root = nullptr, found = nullptr;
  HTMLayoutGetRootElement(hwnd, &root);
  // Widens char by char, which is right for ASCII ids only.
  std::wstring wide(id.begin(), id.end());
  HTMLayoutVisitElements(root, nullptr, "id", wide.c_str(), &TakeFirst, &found, 0);
  return found;
}

// The handlers here hide those of the base, which reaches them through its template argument; one
// that wants the default behaviour has to call the base by its qualified name.
class FrameHost : public WTL::CHTMLayoutHost<FrameHost> {
 public:
  LRESULT OnLoadData(NMHL_LOAD_DATA* request) {
    asked.push_back(Request{request->hdr.hwndFrom, request->uri});
    auto found = pages.find(request->uri);
    // The data is handed over inside the request, to the window that asked, so one map serves the
    // page and its frames. An address that is not in the map gets no data but still answers
    // LOAD_OK.
    if (found != pages.end())
      HTMLayoutDataReady(request->hdr.hwndFrom, request->uri, reinterpret_cast<LPCBYTE>(found->second.data()),
                         static_cast<DWORD>(found->second.size()));
    return LOAD_OK;
  }
  LRESULT OnCreateControl(NMHL_CREATE_CONTROL* request) {
    std::string id = AttributeOf(request->helement, "id");
    log.push_back("create " + id);
    // Returns without the base's default, so the STATIC stays the answer. Its 30 by 10 size is
    // provisional: the layer is expected to move it over the element's box.
    if (id == staticFor) {
      request->outControlHwnd = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 30, 10,
                                                request->inHwndParent, nullptr, GetModuleHandleW(nullptr), nullptr);
      return 0;
    }
    // The other element goes before the default makes this one's window, so the layer is in the
    // middle of its round of requests when the page changes.
    if (id == deleteWhenAsked.first) HTMLayoutDeleteElement(ElementOf(request->inHwndParent, deleteWhenAsked.second));
    return WTL::CHTMLayoutHost<FrameHost>::OnCreateControl(request);
  }
  LRESULT OnControlCreated(NMHL_CREATE_CONTROL* request) {
    std::string id = AttributeOf(request->helement, "id");
    log.push_back("created " + id);
    // Logged before the reload, because the reload's own destroy and create calls come nested
    // inside this one and must follow it in the log.
    if (id == reloadWhenCreated.first)
      HTMLayoutLoadHtml(request->inHwndParent, reinterpret_cast<LPCBYTE>(reloadWhenCreated.second.data()),
                        static_cast<UINT>(reloadWhenCreated.second.size()));
    return 0;
  }
  LRESULT OnDestroyControl(NMHL_CREATE_CONTROL* request) {
    // The window is looked at before the base handles the call; one that is already destroyed adds
    // " (gone)", which fails the tests' exact comparison of the log.
    log.push_back("destroy " + AttributeOf(request->helement, "id") +
                  (IsWindow(request->outControlHwnd) ? "" : " (gone)"));
    return WTL::CHTMLayoutHost<FrameHost>::OnDestroyControl(request);
  }
  LRESULT OnDocumentComplete() {
    ++completed;
    return 0;
  }

  struct Request {
    HWND from;
    std::wstring uri;
  };
  std::map<std::wstring, std::string> pages;
  std::vector<Request> asked;
  std::vector<std::string> log;
  std::string staticFor = "(none)";  // the id of an element answered with a STATIC
  // Changes of the page while the host is asked: asked for the first id,
  // the element of the second goes; made for the first, a new page loads.
  std::pair<std::string, std::string> deleteWhenAsked{"(none)", ""};
  // No element of the test pages has the id "(none)", so a trigger stays off until a test sets it.
  std::pair<std::string, std::string> reloadWhenCreated{"(none)", ""};
  int completed = 0;
};

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = L"";
  GetClassNameW(hwnd, name, 64);
  return name;
}

// The direct child windows of a window (not theirs).
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  // GetWindow walks the siblings in z-order; EnumChildWindows would also go down into the windows
  // inside a nested frame.
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  return children;
}

// Gives the topmost match. Case is ignored because a class name comes back as it was registered: a
// window made as "STATIC" reports "Static".
HWND ChildOfClass(HWND parent, const wchar_t* windowClass) {
  for (HWND c : Children(parent))
    if (_wcsicmp(ClassOf(c).c_str(), windowClass) == 0) return c;
  return nullptr;
}

RECT RectIn(HWND parent, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  // Maps the rectangle as two points, from the screen to the parent's client area, so that it can
  // be compared with an element's Box.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void ExpectRect(const RECT& actual, const RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// The frame's 50% is 150 pixels in the fixture's 300 pixel window. The div "o" has a type, so the
// host is asked for it although no window comes of it; "plain" has none and is not asked for.
const char kMain[] =
    "<html><body style='margin:0'>"
    "<input type=sys-datetime id=7 style='display:block;width:100px;height:24px'>"
    "<input type=sys-calendar id=cal disabled style='display:block;width:190px;height:150px;margin-left:5px'>"
    "<iframe id=12 src='frame.htm' style='display:block;width:50%;height:40px'></iframe>"
    "<input type=text id=t><div type=other id=o></div><div id=plain></div>"
    "</body></html>";

class NativeControlsTest : public LayerTest {
 protected:
  // Set in the constructor because gtest runs it before SetUp, and the expected widths rest on
  // these numbers.
  NativeControlsTest() {
    width_ = 300;
    height_ = 400;
  }
  void SetUp() override {
    LayerTest::SetUp();
    host_.pages[L"res:pages/main.htm"] = kMain;
    host_.pages[L"res:pages/frame.htm"] =
        "<html><head><link rel=stylesheet href='frame.css'></head><body><p>frame</p></body></html>";
    host_.pages[L"res:pages/frame.css"] = "body { margin: 0; background: #0000ff }";
    host_.SetCallback(hwnd_);
  }
  // A failed ASSERT leaves only this helper; the calling test goes on and has to check its windows
  // itself.
  void LoadMain() { ASSERT_TRUE(HTMLayoutLoadFile(hwnd_, L"res:pages/main.htm")); }

  FrameHost host_;
};

TEST_F(NativeControlsTest, DateControlsAndFramesGetWindowsOverTheirBoxes) {
  LoadMain();
  // Asked once for each element with a type and for the frame, in page order.
  std::vector<std::string> asked;
  // The space is part of the seven characters compared, so "created 12" does not match: it has a
  // "d" where "create " has the space.
  for (const std::string& line : host_.log)
    if (line.compare(0, 7, "create ") == 0) asked.push_back(line.substr(7));
  EXPECT_EQ(asked, (std::vector<std::string>{"7", "cal", "12", "t", "o"}));
  EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "created 12"), host_.log.end());
  // The host was asked for "t" but gave no window, so there is no created call for it.
  EXPECT_EQ(std::find(host_.log.begin(), host_.log.end(), "created t"), host_.log.end());

  HWND picker = ChildOfClass(hwnd_, L"SysDateTimePick32");
  HWND calendar = ChildOfClass(hwnd_, L"SysMonthCal32");
  HWND frame = ChildOfClass(hwnd_, L"HTMLayout");
  ASSERT_TRUE(picker && calendar && frame);
  EXPECT_EQ(GetDlgCtrlID(picker), 7);
  EXPECT_EQ(GetDlgCtrlID(calendar), 0);  // "cal" is no number
  EXPECT_EQ(GetDlgCtrlID(frame), 12);
  ExpectRect(RectIn(hwnd_, picker), Box(ById("7")));
  ExpectRect(RectIn(hwnd_, calendar), Box(ById("cal")));
  ExpectRect(RectIn(hwnd_, frame), Box(ById("12")));
  EXPECT_EQ(Box(ById("12")).right - Box(ById("12")).left, 150);
  const DWORD base = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  // WS_DISABLED is in the mask but not in the expected value, which proves the bit is off here;
  // the calendar, disabled in the page, must have it on.
  EXPECT_EQ(StyleOf(picker) & (base | WS_DISABLED), base);
  EXPECT_EQ(StyleOf(calendar) & (base | WS_DISABLED), base | WS_DISABLED);
  // The text input keeps the layer's own edit; "o" and the plain div get nothing.
  EXPECT_EQ(Children(hwnd_).size(), 4u);
  EXPECT_NE(ChildOfClass(hwnd_, L"Edit"), nullptr);
}

TEST_F(NativeControlsTest, FrameLoadsItsSourceThroughTheSameHost) {
  LoadMain();
  HWND frame = ChildOfClass(hwnd_, L"HTMLayout");
  ASSERT_NE(frame, nullptr);
  std::vector<std::wstring> fromFrame;
  // The main page's own requests come from hwnd_ and are left out by the sender.
  for (const auto& r : host_.asked)
    if (r.from == frame) fromFrame.push_back(r.uri);
  // The style sheet's relative name is resolved against the frame's own address, giving
  // res:pages/frame.css.
  EXPECT_EQ(fromFrame, (std::vector<std::wstring>{L"res:pages/frame.htm", L"res:pages/frame.css"}));
  // Only the host's own document completes for it.
  EXPECT_EQ(host_.completed, 1);
  testing_support::DibSurface surface(150, 40, RGB(1, 2, 3));
  SendMessageW(frame, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);
  // Pixel (140, 35) is near the lower right corner of the 150 by 40 frame, away from the text, so
  // it shows the background that only frame.css sets.
  EXPECT_EQ(surface.Pixel(140, 35), RGB(0, 0, 255));
  EXPECT_NE(surface.Pixel(140, 35), RGB(1, 2, 3));
}

TEST_F(NativeControlsTest, FrameWithoutSourceShowsAnEmptyPage) {
  Load("<html><body><iframe id=f style='display:block;width:60px;height:30px'></iframe></body></html>");
  HWND frame = ChildOfClass(hwnd_, L"HTMLayout");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(RectIn(hwnd_, frame).right - RectIn(hwnd_, frame).left, 60);
  HELEMENT root = nullptr;
  ASSERT_EQ(HTMLayoutGetRootElement(frame, &root), HLDOM_OK);
  HELEMENT body = nullptr;
  // Child 0 is the head, so even a page made from nothing has both head and body.
  ASSERT_EQ(HTMLayoutGetNthChild(root, 1, &body), HLDOM_OK);
  EXPECT_EQ(TagOf(body), "body");
  RECT content = {}, margins = {};
  HTMLayoutGetElementLocation(body, &content, ROOT_RELATIVE | BORDER_BOX);
  HTMLayoutGetElementLocation(body, &margins, ROOT_RELATIVE | MARGIN_BOX);
  // The empty page's body has a margin of 1 pixel: its border box starts one pixel inside its
  // margin box on the left and at the top.
  EXPECT_EQ(content.left - margins.left, 1);
  EXPECT_EQ(content.top - margins.top, 1);
}

TEST_F(NativeControlsTest, WindowsFollowLayoutAndResize) {
  LoadMain();
  HWND picker = ChildOfClass(hwnd_, L"SysDateTimePick32");
  HWND frame = ChildOfClass(hwnd_, L"HTMLayout");
  ASSERT_TRUE(picker && frame);
  // Content above moves them down; the windows stay the same ones.
  HELEMENT body = nullptr;
  HTMLayoutGetNthChild(Root(), 1, &body);
  const char above[] = "<div style='height:30px'></div>";
  // The length leaves out the literal's terminating zero.
  ASSERT_EQ(HTMLayoutSetElementHtml(body, reinterpret_cast<const BYTE*>(above), sizeof(above) - 1,
                                    SIH_INSERT_AT_START),
            HLDOM_OK);
  EXPECT_EQ(ChildOfClass(hwnd_, L"SysDateTimePick32"), picker);
  // The picker began at 0, as the body has no margin, so the 30 pixel div puts it at 30.
  EXPECT_EQ(RectIn(hwnd_, picker).top, 30);
  ExpectRect(RectIn(hwnd_, frame), Box(ById("12")));
  // A wider window widens the frame (half the width).
  SetWindowPos(hwnd_, nullptr, 0, 0, 400, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Half of 400. SetWindowPos sends its size message before it returns, so the new layout can be
  // checked at once.
  EXPECT_EQ(RectIn(hwnd_, frame).right - RectIn(hwnd_, frame).left, 200);
  ExpectRect(RectIn(hwnd_, frame), Box(ById("12")));
  // A hidden element hides its window; shown again, it comes back.
  HTMLayoutSetAttributeByName(ById("7"), "style", L"display:none");
  // Reads the window's own style bit, because IsWindowVisible also depends on whether the parents
  // are shown.
  EXPECT_EQ(StyleOf(picker) & WS_VISIBLE, 0u);
  HTMLayoutSetAttributeByName(ById("7"), "style", L"display:block;width:80px;height:20px");
  EXPECT_EQ(StyleOf(picker) & WS_VISIBLE, static_cast<DWORD>(WS_VISIBLE));
  EXPECT_EQ(RectIn(hwnd_, picker).right - RectIn(hwnd_, picker).left, 80);
}

TEST_F(NativeControlsTest, WindowsGoWithTheirElementsAndTheDocument) {
  LoadMain();
  HWND picker = ChildOfClass(hwnd_, L"SysDateTimePick32");
  HWND calendar = ChildOfClass(hwnd_, L"SysMonthCal32");
  HWND frame = ChildOfClass(hwnd_, L"HTMLayout");
  ASSERT_TRUE(picker && calendar && frame);
  host_.log.clear();
  ASSERT_EQ(HTMLayoutDeleteElement(ById("7")), HLDOM_OK);
  EXPECT_FALSE(IsWindow(picker));
  // The whole log is compared: one call for the deleted element, made while its window still
  // existed, and none for its neighbours.
  EXPECT_EQ(host_.log, (std::vector<std::string>{"destroy 7"}));
  host_.log.clear();
  Load("<html><body><input type=sys-datetime id=3></body></html>");
  EXPECT_FALSE(IsWindow(calendar));
  EXPECT_FALSE(IsWindow(frame));
  // The host hears of each before it goes, then of the new page's.
  EXPECT_EQ(host_.log, (std::vector<std::string>{"destroy cal", "destroy 12", "create 3", "created 3"}));
  HWND fresh = ChildOfClass(hwnd_, L"SysDateTimePick32");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(GetDlgCtrlID(fresh), 3);
  // Closing the window tells the host while the window is still there.
  host_.log.clear();
  // Windows sends WM_DESTROY to a parent before its children are destroyed, which lets the layer
  // report the picker while it is still a window.
  DestroyWindow(hwnd_);
  // Cleared so that the fixture is not left with the handle of a destroyed window.
  hwnd_ = nullptr;
  EXPECT_EQ(host_.log, (std::vector<std::string>{"destroy 3"}));
  EXPECT_FALSE(IsWindow(fresh));
}

TEST_F(NativeControlsTest, TheHostMayChangeThePageWhileItIsAsked) {
  // An element removed while another is asked for is never asked for.
  host_.deleteWhenAsked = {"7", "cal"};
  LoadMain();
  // "cal" has neither a create nor a destroy line, as it went before it had a window; "t" and "o"
  // are asked for but get none from the host.
  std::vector<std::string> expected = {"create 7", "created 7", "create 12", "created 12", "create t", "create o"};
  EXPECT_EQ(host_.log, expected);
  EXPECT_EQ(ChildOfClass(hwnd_, L"SysMonthCal32"), nullptr);
  ExpectRect(RectIn(hwnd_, ChildOfClass(hwnd_, L"HTMLayout")), Box(ById("12")));
  // A new page loaded when a window is made: the old page's other elements
  // are not asked for, its windows go, the new page's come.
  host_.deleteWhenAsked = {"(none)", ""};
  host_.reloadWhenCreated = {"cal", "<html><body><input type=sys-calendar id=9></body></html>"};
  host_.log.clear();
  LoadMain();
  // First the windows of the page from the earlier load go, 7 and 12. The second load gets as far
  // as "cal", whose created call loads the page with 9; this takes away 7 and "cal", and 12, "t"
  // and "o" are not asked for again.
  expected = {"destroy 7", "destroy 12", "create 7", "created 7", "create cal", "created cal",
              "destroy 7", "destroy cal", "create 9", "created 9"};
  EXPECT_EQ(host_.log, expected);
  ASSERT_EQ(Children(hwnd_).size(), 1u);
  EXPECT_EQ(GetDlgCtrlID(Children(hwnd_)[0]), 9);
}

TEST_F(NativeControlsTest, ControlIdsFromTheIdAttribute) {
  struct Case {
    const char* id;
    int expected;
  };
  // An id counts only if it is all decimal digits and at most 65535, the largest 16-bit value;
  // otherwise the control id is 0.
  const Case cases[] = {{"7", 7}, {"65535", 65535}, {"65536", 0}, {"12a", 0}, {"-3", 0}, {" 4", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The quotes keep the leading space of " 4" and let the empty id stand as an attribute.
    Load(std::string("<html><body><input type=sys-datetime id='") + c.id + "'></body></html>");
    HWND picker = ChildOfClass(hwnd_, L"SysDateTimePick32");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(GetDlgCtrlID(picker), c.expected);
    EXPECT_EQ(Children(hwnd_).size(), 1u);  // the last page's went with it
  }
}

TEST_F(NativeControlsTest, AHostsOwnWindowReplacesTheLayersEdit) {
  host_.staticFor = "t";
  Load("<html><body><input type=text id=t style='display:block;width:50px;height:16px'></body></html>");
  EXPECT_EQ(ChildOfClass(hwnd_, L"Edit"), nullptr);
  HWND own = ChildOfClass(hwnd_, L"Static");
  ASSERT_NE(own, nullptr);
  // The STATIC was made 30 by 10, so matching the 50 by 16 box shows that the layer sized it.
  ExpectRect(RectIn(hwnd_, own), Box(ById("t")));
}

TEST_F(NativeControlsTest, UnsizedControlsKeepTheirOwnSize) {
  Load("<html><body style='margin:0'><input type=sys-datetime id=1><iframe id=2></iframe></body></html>");
  HWND picker = ChildOfClass(hwnd_, L"SysDateTimePick32");
  HWND frame = ChildOfClass(hwnd_, L"HTMLayout");
  ASSERT_TRUE(picker && frame);
  RECT p = RectIn(hwnd_, picker), f = RectIn(hwnd_, frame);
  // Only lower bounds, since the picker's own size depends on the system's font and theme; the
  // frame falls back to the fixed 300 by 150 usual for frames.
  EXPECT_GT(p.right - p.left, 20);
  EXPECT_GT(p.bottom - p.top, 10);
  EXPECT_EQ(f.right - f.left, 300);
  EXPECT_EQ(f.bottom - f.top, 150);
  EXPECT_EQ(p.left, Box(ById("1")).left);
  EXPECT_EQ(p.top, Box(ById("1")).top);
}

}  // namespace
}  // namespace layer_test
