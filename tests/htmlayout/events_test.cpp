// Page events from input: the phases in order, one click event per click
// of a button or a link, and what a press away from them raises.
#include "layer_fixture.h"

namespace layer_test {
namespace {

struct Seen {
  UINT group;
  UINT cmd;
  std::string target;  // id of the target element
  int handler;
};

struct Recorder {
  std::vector<Seen>* log;
  int id;
  BOOL answer;
};

BOOL CALLBACK Record(LPVOID tag, HELEMENT, UINT group, LPVOID params) {
  auto* r = static_cast<Recorder*>(tag);
  HELEMENT target = nullptr;
  UINT cmd = *static_cast<UINT*>(params);
  if (group == HANDLE_MOUSE) target = static_cast<MOUSE_PARAMS*>(params)->target;
  if (group == HANDLE_BEHAVIOR_EVENT) target = static_cast<BEHAVIOR_EVENT_PARAMS*>(params)->heTarget;
  r->log->push_back(Seen{group, cmd, target ? AttributeOf(target, "id") : "", r->id});
  return r->answer;
}

class EventsTest : public LayerTest {
 protected:
  void Click(HELEMENT he) {
    RECT box = Box(he);
    LPARAM at = MAKELPARAM(box.left + 2, box.top + 2);
    SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(hwnd_, WM_LBUTTONUP, 0, at);
  }
  std::vector<Seen> Of(UINT group, UINT code) {
    std::vector<Seen> out;
    for (const Seen& s : log_)
      if (s.group == group && (s.cmd & 0x7FFF) == code) out.push_back(s);
    return out;
  }
  std::vector<Seen> log_;
};

const char kPage[] =
    "<html><body style='margin:0'><button id=btn style='width:60px;height:20px'>Go</button>"
    "<div id=plain style='height:20px'>x</div><a id=link href='#'><em id=em>link</em></a></body></html>";

TEST_F(EventsTest, ButtonClickSinksThenBubblesOnce) {
  Recorder outer{&log_, 1, FALSE}, inner{&log_, 2, FALSE};
  ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &outer, HANDLE_ALL));
  ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &inner, HANDLE_ALL));
  Load(kPage);
  Click(ById("btn"));
  std::vector<Seen> clicks = Of(HANDLE_BEHAVIOR_EVENT, BUTTON_CLICK);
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
  ASSERT_EQ(HTMLayoutSendEvent(ById("plain"), 0x96, nullptr, 0, &handled), HLDOM_OK);
  EXPECT_TRUE(handled);
  std::vector<Seen> seen = Of(HANDLE_BEHAVIOR_EVENT, 0x96);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].cmd, 0x96u | SINKING);
  EXPECT_EQ(seen[1].cmd, 0x96u | HANDLED);
  EXPECT_EQ(seen[1].target, "plain");
  EXPECT_EQ(HTMLayoutSendEvent(nullptr, 0x96, nullptr, 0, nullptr), HLDOM_INVALID_HANDLE);
}

}  // namespace
}  // namespace layer_test
