// The page's focus: clicks and Tab move it (shown by :focus), the window's
// own focus, edit windows taking part, and key events to the focused element.
#include "event_log.h"

namespace layer_test {
namespace {

const char kPage[] =
    "<html><head><style>body { margin: 0 } "
    "button { display: block; width: 60px; height: 20px; border: 0; padding: 0; margin: 0; background: #ff0000 } "
    "button:focus { background: #00ff00 } div, span, a { display: block; height: 20px }</style></head><body>"
    "<button id=b1>1</button><div id=plain>x</div><button id=b2>2</button><a id=link href='#'>l</a>"
    "<span id=tab tabindex=0>t</span><span id=skip tabindex=-1>n</span><button id=off disabled>o</button>"
    "<div id=hidden style='display:none'><button id=gone>g</button></div></body></html>";

const char* const kFocusNames[] = {"lost", "got"};
const char* const kKeyNames[] = {"down", "up", "char"};

class FocusTest : public EventLogTest {
 protected:
  void SetUp() override {
    EventLogTest::SetUp();
    ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &recorder_, HANDLE_ALL));
    Load(kPage);
  }
  Recorder recorder_{&log_, 1, FALSE};
};

TEST_F(FocusTest, AClickFocusesAndShowsIt) {
  const RECT b1 = Box(ById("b1")), b2 = Box(ById("b2"));
  EXPECT_EQ(PixelAt(b1.left + 30, b1.top + 10), RGB(255, 0, 0));
  Click(ById("b1"));
  EXPECT_EQ(Bubbling(HANDLE_FOCUS, kFocusNames), "got:b1");
  EXPECT_EQ(PixelAt(b1.left + 30, b1.top + 10), RGB(0, 255, 0));
  Click(ById("b2"));
  EXPECT_EQ(Bubbling(HANDLE_FOCUS, kFocusNames), "got:b1|lost:b1|got:b2");
  EXPECT_EQ(PixelAt(b1.left + 30, b1.top + 10), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(b2.left + 30, b2.top + 10), RGB(0, 255, 0));
  // The focus style outlives a new layout of the same document.
  HTMLayoutSetAttributeByName(ById("plain"), "title", L"relaid");
  EXPECT_EQ(PixelAt(b2.left + 30, b2.top + 10), RGB(0, 255, 0));
  Click(ById("b2"));  // already focused: nothing
  Click(ById("plain"));  // nothing focusable: the focus goes
  EXPECT_EQ(Bubbling(HANDLE_FOCUS, kFocusNames), "got:b1|lost:b1|got:b2|lost:b2");
  Click(ById("off"));  // disabled
  EXPECT_EQ(Focused(), "");
  std::vector<Seen> got = Of(HANDLE_FOCUS, FOCUS_GOT);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].cmd, FOCUS_GOT | SINKING);
}

TEST_F(FocusTest, TabMovesInDocumentOrder) {
  const struct {
    bool shift;
    const char* focused;
  } steps[] = {
      {false, "b1"}, {false, "b2"}, {false, "link"}, {false, "tab"},
      {false, "b1"},  // wraps, past tabindex -1, disabled and hidden elements
      {true, "tab"}, {true, "link"},
  };
  for (const auto& step : steps) {
    Tab(step.shift);
    EXPECT_EQ(Focused(), step.focused);
  }
  // A click on an element of tabindex -1 focuses it; Tab goes on after it.
  Click(ById("skip"));
  EXPECT_EQ(Focused(), "skip");
  Tab();
  EXPECT_EQ(Focused(), "b1");  // from outside the tab order, Tab starts over
}

TEST_F(FocusTest, TheWindowsFocusShowsAndHidesTheElements) {
  Click(ById("b1"));
  SendMessageW(hwnd_, WM_KILLFOCUS, 0, 0);
  const RECT b1 = Box(ById("b1"));
  EXPECT_EQ(PixelAt(b1.left + 30, b1.top + 10), RGB(255, 0, 0));
  SendMessageW(hwnd_, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(PixelAt(b1.left + 30, b1.top + 10), RGB(0, 255, 0));
  EXPECT_EQ(Bubbling(HANDLE_FOCUS, kFocusNames), "got:b1|lost:b1|got:b1");
  // Keys go to the root while the window has no focus element.
  Click(ById("plain"));
  SendMessageW(hwnd_, WM_KEYDOWN, 'A', 1);
  std::vector<Seen> keys = Of(HANDLE_KEY, KEY_DOWN);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].target, "");
}

TEST_F(FocusTest, KeysGoToTheFocusedElementSinkingThenBubbling) {
  Click(ById("b2"));
  SendMessageW(hwnd_, WM_KEYDOWN, 'A', 1);
  SendMessageW(hwnd_, WM_CHAR, 'a', 1);
  SendMessageW(hwnd_, WM_KEYUP, 'A', 0xC0000001);
  EXPECT_EQ(Bubbling(HANDLE_KEY, kKeyNames), "down:b2|char:b2|up:b2");
  std::vector<Seen> downs = Of(HANDLE_KEY, KEY_DOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].cmd, KEY_DOWN | SINKING);
  EXPECT_EQ(downs[1].value, static_cast<UINT>('A'));
  EXPECT_EQ(Of(HANDLE_KEY, KEY_CHAR)[1].value, static_cast<UINT>('a'));
}

TEST_F(FocusTest, EnterOrSpaceOnAFocusedButtonClicksItOnce) {
  const struct {
    const char* what;
    const char* focus;
    WPARAM key;
    LPARAM flags;
    BOOL handlerTakes;
    size_t clicks;
  } cases[] = {
      {"enter", "b1", VK_RETURN, 1, FALSE, 1},
      {"space", "b1", VK_SPACE, 1, FALSE, 1},
      {"a held key repeats no click", "b1", VK_RETURN, 1 | (1 << 30), FALSE, 0},
      {"a handler took the key", "b1", VK_RETURN, 1, TRUE, 0},
      {"not on a link", "link", VK_SPACE, 1, FALSE, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Click(ById(c.focus));
    log_.clear();
    Recorder taker{&log_, 2, c.handlerTakes};
    HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &taker, HANDLE_KEY);
    SendMessageW(hwnd_, WM_KEYDOWN, c.key, c.flags);
    SendMessageW(hwnd_, WM_CHAR, c.key, c.flags);
    HTMLayoutWindowDetachEventHandler(hwnd_, &Record, &taker);
    EXPECT_EQ(Of(HANDLE_BEHAVIOR_EVENT, BUTTON_CLICK).size(), c.clicks * 2);  // sinking and bubbling
  }
}

class EditFocusTest : public FocusTest {
 protected:
  void SetUp() override {
    EventLogTest::SetUp();
    ShowWindow(hwnd_, SW_SHOW);
    ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &recorder_, HANDLE_ALL));
    Load("<html><body style='margin:0'><input id=field value=v><button id=after>a</button></body></html>");
    edit_ = FindWindowExW(hwnd_, nullptr, L"Edit", nullptr);
    ASSERT_NE(edit_, nullptr);
  }
  HWND edit_ = nullptr;
};

TEST_F(EditFocusTest, TabMovesIntoAndOutOfTheEditWindow) {
  SetFocus(hwnd_);
  Tab();
  EXPECT_EQ(Focused(), "field");
  EXPECT_EQ(GetFocus(), edit_);
  SendMessageW(edit_, WM_KEYDOWN, VK_TAB, 1);  // Tab typed in the edit moves on
  EXPECT_EQ(Focused(), "after");
  EXPECT_EQ(GetFocus(), hwnd_);
  wchar_t text[16] = {};
  GetWindowTextW(edit_, text, 16);
  EXPECT_STREQ(text, L"v");
  // Clicking into the edit focuses its element.
  SetFocus(edit_);
  EXPECT_EQ(Focused(), "field");
  EXPECT_EQ(Bubbling(HANDLE_FOCUS, kFocusNames), "got:field|lost:field|got:after|lost:after|got:field");
}

TEST_F(EditFocusTest, KeysTypedIntoTheEditAreKeyEventsOfItsElement) {
  SetFocus(edit_);
  Recorder taker{&log_, 2, TRUE};
  SendMessageW(edit_, WM_CHAR, 'x', 1);  // the edit takes it
  HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &taker, HANDLE_KEY);
  SendMessageW(edit_, WM_CHAR, 'y', 1);  // a handler takes it: the edit never sees it
  wchar_t text[16] = {};
  GetWindowTextW(edit_, text, 16);
  EXPECT_EQ(std::wstring(text).find(L'y'), std::wstring::npos);
  EXPECT_NE(std::wstring(text).find(L'x'), std::wstring::npos);
  EXPECT_EQ(Bubbling(HANDLE_KEY, kKeyNames), "char:field|char:field|char:field");  // the taker logs one
}

}  // namespace
}  // namespace layer_test
