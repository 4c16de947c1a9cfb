// Page events from input: the phases in order, one click event per click
// of a button or a link, what a press away from them raises, the pointer
// entering and leaving elements, the wheel.
#include "event_log.h"

namespace layer_test {
namespace {

class EventsTest : public EventLogTest {};

// The zero body margin pins the layout to the client origin, so the fixed point (3, 25) used by
// the move and wheel tests falls inside the plain div below the button's line.
const char kPage[] =
    "<html><body style='margin:0'><button id=btn style='width:60px;height:20px'>Go</button>"
    "<div id=plain style='height:20px'>x</div><a id=link href='#'><em id=em>link</em></a></body></html>";

TEST_F(EventsTest, ButtonClickSinksThenBubblesOnce) {
  // Both recorders answer FALSE, so neither marks an event as handled and each handler sees both
  // phases. They share one log, which makes the order of its entries the order of delivery across
  // handlers.
  Recorder outer{&log_, 1, FALSE}, inner{&log_, 2, FALSE};
  ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &outer, HANDLE_ALL));
  ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &inner, HANDLE_ALL));
  Load(kPage);
  Click(ById("btn"));
  std::vector<Seen> clicks = Of(HANDLE_BEHAVIOR_EVENT, BUTTON_CLICK);
  // Two handlers times two phases give four entries from a single click. Of() masks the phase and
  // handled flags away before comparing codes, so the tests below check the full cmd to tell the
  // phases apart.
  ASSERT_EQ(clicks.size(), 4u);
  // Sinking from the outermost handler in, bubbling back out.
  EXPECT_EQ(clicks[0].cmd, BUTTON_CLICK | SINKING);
  EXPECT_EQ(clicks[0].handler, 1);
  EXPECT_EQ(clicks[1].handler, 2);
  EXPECT_EQ(clicks[2].cmd, static_cast<UINT>(BUTTON_CLICK));
  EXPECT_EQ(clicks[2].handler, 2);
  EXPECT_EQ(clicks[3].handler, 1);
  EXPECT_EQ(clicks[0].target, "btn");
  // The button's behavior took the release: it bubbles marked.
  std::vector<Seen> ups = Of(HANDLE_MOUSE, MOUSE_UP);
  ASSERT_EQ(ups.size(), 4u);
  EXPECT_EQ(ups[2].cmd, MOUSE_UP | HANDLED);
  EXPECT_EQ(Of(HANDLE_BEHAVIOR_EVENT, HYPERLINK_CLICK).size(), 0u);
  EXPECT_EQ(Of(HANDLE_BEHAVIOR_EVENT, BUTTON_PRESS).size(), 0u);  // the click is the one event
}

// The handler answers TRUE while the event sinks, yet the same handler is still called for the
// bubbling phase. Handling therefore does not stop delivery; it only adds HANDLED to the code.
// With one handler, the log holds the sinking entry at 0 and the bubbling entry at 1.
TEST_F(EventsTest, HandledInSinkingIsMarkedWhenBubbling) {
  Recorder taker{&log_, 1, TRUE};
  HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &taker, HANDLE_BEHAVIOR_EVENT);
  Load(kPage);
  Click(ById("btn"));
  std::vector<Seen> clicks = Of(HANDLE_BEHAVIOR_EVENT, BUTTON_CLICK);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[1].cmd, BUTTON_CLICK | HANDLED);
  EXPECT_TRUE(Of(HANDLE_MOUSE, MOUSE_UP).empty());  // not subscribed
}

TEST_F(EventsTest, LinkClickFromAnInnerElement) {
  Recorder r{&log_, 1, FALSE};
  HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &r, HANDLE_ALL);
  Load(kPage);
  // Click() presses two pixels inside the box of the em, so the mouse events name the innermost
  // element there. The click event names the enclosing link instead, which is why the two targets
  // checked below differ.
  Click(ById("em"));
  std::vector<Seen> links = Of(HANDLE_BEHAVIOR_EVENT, HYPERLINK_CLICK);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[1].target, "link");
  std::vector<Seen> ups = Of(HANDLE_MOUSE, MOUSE_UP);
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_EQ(ups[1].target, "em");
  EXPECT_EQ(ups[1].cmd, MOUSE_UP | HANDLED);
}

TEST_F(EventsTest, PlainElementsRaiseOnlyMouseEvents) {
  Recorder r{&log_, 1, FALSE};
  HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &r, HANDLE_ALL);
  Load(kPage);
  Click(ById("plain"));
  EXPECT_TRUE(Of(HANDLE_BEHAVIOR_EVENT, BUTTON_CLICK).empty());
  std::vector<Seen> ups = Of(HANDLE_MOUSE, MOUSE_UP);
  ASSERT_EQ(ups.size(), 2u);
  // An exact match with the bare code proves two things: entry 1 is the bubbling one, and no
  // behavior took the release, as HANDLED would show in cmd.
  EXPECT_EQ(ups[1].cmd, static_cast<UINT>(MOUSE_UP));
  EXPECT_EQ(ups[1].target, "plain");
  SendMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(3, 25));
  EXPECT_EQ(Of(HANDLE_MOUSE, MOUSE_MOVE).back().target, "plain");
}

TEST_F(EventsTest, AnyCodeCanBeSent) {
  Recorder r{&log_, 1, TRUE};
  HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &r, HANDLE_BEHAVIOR_EVENT);
  Load(kPage);
  BOOL handled = FALSE;
  // The code passes through unchanged in both phases, so a page can use numbers of its own. The
  // recorder answers TRUE, and that answer comes back to the sender through the last parameter.
  ASSERT_EQ(HTMLayoutSendEvent(ById("plain"), 0x96, nullptr, 0, &handled), HLDOM_OK);
  EXPECT_TRUE(handled);
  std::vector<Seen> seen = Of(HANDLE_BEHAVIOR_EVENT, 0x96);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].cmd, 0x96u | SINKING);
  EXPECT_EQ(seen[1].cmd, 0x96u | HANDLED);
  EXPECT_EQ(seen[1].target, "plain");
  // A null element is refused with an error code. This call also passes null for the handled
  // result.
  EXPECT_EQ(HTMLayoutSendEvent(nullptr, 0x96, nullptr, 0, nullptr), HLDOM_INVALID_HANDLE);
}


// Bubbling() indexes this table with the event code once the flags are masked off, so the order
// must follow the numeric values of the mouse codes, from MOUSE_ENTER at 0 to MOUSE_WHEEL at 6. A
// new code logged by these tests needs an entry here.
const char* const kMouseNames[] = {"enter", "leave", "move", "up", "down", "dclick", "wheel"};

TEST_F(EventsTest, PointerEntersAndLeavesElements) {
  Recorder r{&log_, 1, FALSE};
  HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &r, HANDLE_MOUSE);
  Load("<html><body style='margin:0'><div id=a style='height:20px'>a</div>"
       "<div id=b style='height:20px'><span id=c>c</span></div></body></html>");
  SendMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(2, 5));
  SendMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(4, 6));   // within a: no new enter
  SendMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(2, 25));  // onto c, inside b
  SendMessageW(hwnd_, WM_MOUSELEAVE, 0, 0);                 // out of the window
  // Div a covers y 0 to 20 and b covers 20 to 40. The points at y 5 and 6 both hit a, giving one
  // enter and two moves. The point at y 25 leaves a before it enters c, and the enclosing b gets
  // no bubbling enter of its own as target. Leaving the window raises a leave without a move.
  EXPECT_EQ(Bubbling(HANDLE_MOUSE, kMouseNames), "enter:a|move:a|move:a|leave:a|enter:c|move:c|leave:c");
  // Each one sinks before it bubbles.
  std::vector<Seen> enters = Of(HANDLE_MOUSE, MOUSE_ENTER);
  ASSERT_EQ(enters.size(), 4u);
  EXPECT_EQ(enters[0].cmd, MOUSE_ENTER | SINKING);
  EXPECT_EQ(enters[1].cmd, static_cast<UINT>(MOUSE_ENTER));
  // The leaves of a and of c, each logged once sinking and once bubbling.
  EXPECT_EQ(Of(HANDLE_MOUSE, MOUSE_LEAVE).size(), 4u);
}

TEST_F(EventsTest, HoverGoesWithTheDocument) {
  Recorder r{&log_, 1, FALSE};
  HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &r, HANDLE_MOUSE);
  Load("<html><body style='margin:0'><div id=a style='height:20px'>a</div></body></html>");
  SendMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(2, 5));
  // The hovered element goes with a new document: no leave for it.
  Load("<html><body style='margin:0'><div id=z style='height:20px'>z</div></body></html>");
  SendMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(2, 5));
  // The log is kept across both loads, so a leave for the old element would show up between the
  // two halves. The same point hits z in the new page, and the enter for z shows that the hover
  // state was started afresh.
  EXPECT_EQ(Bubbling(HANDLE_MOUSE, kMouseNames), "enter:a|move:a|enter:z|move:z");
}

TEST_F(EventsTest, WheelTurnsReachTheElementUnderThePointer) {
  Recorder r{&log_, 1, FALSE};
  HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &r, HANDLE_MOUSE);
  Load(kPage);
  POINT at = {3, 25};  // the plain div
  // Unlike WM_MOUSEMOVE, WM_MOUSEWHEEL carries screen coordinates, so the client point has to be
  // converted first.
  ClientToScreen(hwnd_, &at);
  // The turn is the signed high word of wParam. Two notches backwards are -240, and the cast to
  // WORD keeps those 16 bits intact for the receiver to read as signed.
  SendMessageW(hwnd_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), MAKELPARAM(at.x, at.y));
  std::vector<Seen> wheels = Of(HANDLE_MOUSE, MOUSE_WHEEL);
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[1].target, "plain");
  // The log stores the button state as unsigned. Cast back to int it reads -2, the count of
  // notches rather than the raw -240.
  EXPECT_EQ(static_cast<int>(wheels[1].value), -2);
}

}  // namespace
}  // namespace layer_test
