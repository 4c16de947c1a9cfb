// Element timers: they fire to their element until stopped, go with the
// element or the document, and leave the window's other timers alone; the
// SDK's event handler gets keys, focus and timers by their own virtuals.
#include "event_log.h"
#include "htmlayout_host.h"

namespace layer_test {
namespace {

class TimersTest : public EventLogTest {
 protected:
  void SetUp() override {
    EventLogTest::SetUp();
    ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &recorder_, HANDLE_TIMER));
    Load("<html><body><div id=a>a</div><div id=b>b</div></body></html>");
  }
  // Dispatches the thread's messages for a while.
  static void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      Sleep(5);
    }
  }
  size_t TicksOf(const char* id) {
    size_t n = 0;
    for (const Seen& s : log_) n += s.group == HANDLE_TIMER && s.target == id ? 1 : 0;
    return n;
  }
  Recorder recorder_{&log_, 1, FALSE};
};

TEST_F(TimersTest, FireUntilStopped) {
  ASSERT_EQ(HTMLayoutSetTimer(ById("a"), 10), HLDOM_OK);
  PumpFor(200);
  const size_t ticks = TicksOf("a");
  EXPECT_GE(ticks, 2u);
  EXPECT_EQ(TicksOf("b"), 0u);
  ASSERT_EQ(HTMLayoutSetTimer(ById("a"), 0), HLDOM_OK);
  PumpFor(100);
  EXPECT_EQ(TicksOf("a"), ticks);
  EXPECT_EQ(HTMLayoutSetTimer(nullptr, 10), HLDOM_INVALID_HANDLE);
}

TEST_F(TimersTest, GoWithTheElementOrTheDocument) {
  HELEMENT a = ById("a"), b = ById("b");
  HTMLayout_UseElement(a);
  ASSERT_EQ(HTMLayoutSetTimer(a, 10), HLDOM_OK);
  ASSERT_EQ(HTMLayoutSetTimer(b, 10), HLDOM_OK);
  ASSERT_EQ(HTMLayoutDeleteElement(a), HLDOM_OK);
  EXPECT_EQ(HTMLayoutSetTimer(a, 10), HLDOM_PASSIVE_HANDLE);  // a used handle out of the page
  PumpFor(100);
  EXPECT_EQ(TicksOf("a"), 0u);
  EXPECT_GE(TicksOf("b"), 1u);
  Load("<html><body><div id=c>c</div></body></html>");
  log_.clear();
  PumpFor(100);
  EXPECT_TRUE(log_.empty());
  HTMLayout_UnuseElement(a);
}

TEST_F(TimersTest, OtherTimerIdsAreLeftToTheWindow) {
  ASSERT_EQ(HTMLayoutSetTimer(ById("a"), 10), HLDOM_OK);
  for (WPARAM id : {WPARAM(1), WPARAM(5), WPARAM(0x1000), WPARAM(0x7FFFFFFF)}) {
    BOOL handled = TRUE;
    HTMLayoutProcND(hwnd_, WM_TIMER, id, 0, &handled);
    EXPECT_FALSE(handled) << id;
  }
  EXPECT_EQ(TicksOf("a"), 0u);
}

// Counts what reaches each virtual of the SDK's handler.
class CountingHandler : public htmlayout::event_handler {
 public:
  BOOL handle_key(HELEMENT, KEY_PARAMS& p) override { return (keys += !(p.cmd & SINKING)), FALSE; }
  BOOL handle_focus(HELEMENT, FOCUS_PARAMS& p) override { return (focus += !(p.cmd & SINKING)), FALSE; }
  BOOL handle_timer(HELEMENT, TIMER_PARAMS&) override { return ++timers, TRUE; }
  int keys = 0, focus = 0, timers = 0;
};

TEST_F(TimersTest, TheSdkHandlerGetsEachGroupByItsVirtual) {
  CountingHandler handler;
  ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &htmlayout::event_handler::element_proc,
                                                static_cast<htmlayout::event_handler*>(&handler), HANDLE_ALL));
  Load("<html><body><button id=a>a</button></body></html>");
  Tab();
  SendMessageW(hwnd_, WM_KEYDOWN, 'A', 1);
  ASSERT_EQ(HTMLayoutSetTimer(ById("a"), 10), HLDOM_OK);
  PumpFor(100);
  EXPECT_EQ(handler.keys, 2);   // the Tab and the A
  EXPECT_EQ(handler.focus, 1);  // the button got it
  EXPECT_GE(handler.timers, 1);
  HTMLayoutWindowDetachEventHandler(hwnd_, &htmlayout::event_handler::element_proc,
                                    static_cast<htmlayout::event_handler*>(&handler));
}

}  // namespace
}  // namespace layer_test
