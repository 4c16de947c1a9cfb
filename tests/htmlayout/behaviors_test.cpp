// Named behaviors: pages ask for them in their style sheets (rules and
// style attributes); the host's default attaches them by exact name, and
// an attached behavior gets the events of its element in the phase order.
#include <algorithm>
#include <cstdio>
#include <list>
#include <map>

#include "htmlayout_host.h"
#include "layer_fixture.h"

namespace layer_test {
namespace {

class RecordingHost : public WTL::CHTMLayoutHost<RecordingHost> {
 public:
  LRESULT OnAttachBehavior(NMHL_ATTACH_BEHAVIOR* request) {
    LRESULT r = WTL::CHTMLayoutHost<RecordingHost>::OnAttachBehavior(request);
    asked[AttributeOf(request->element, "id")] += std::string(request->behaviorName) +
                                                   (request->elementProc ? "+" : "-");
    return r;
  }
  std::map<std::string, std::string> asked;  // id: names, + attached, - not
};

using BehaviorsTest = LayerTest;

TEST_F(BehaviorsTest, AttachedByExactNameFromRulesAndStyleAttributes) {
  RecordingHost host;
  host.SetCallback(hwnd_);
  Load("<html><head><style>/* tabs */ .t { color: red; behavior: tabs } #b { behavior:Tabs }"
       "@media screen { ul > li.s { behavior: splitter popup } }</style></head><body>"
       "<div id=a class=t></div><div id=b></div><div id=c style='behavior: grid'></div>"
       "<ul><li id=d class=s></li></ul><div id=e></div></body></html>");
  EXPECT_EQ(host.asked["a"], "tabs+");
  EXPECT_EQ(host.asked["b"], "Tabs-");
  EXPECT_EQ(host.asked["c"], "grid+");
  EXPECT_EQ(host.asked["d"], "splitter+popup+");
  EXPECT_EQ(host.asked.count("e"), 0u);
  // A later change of the page asks nothing again.
  HTMLayoutSetAttributeByName(ById("e"), "title", L"x");
  EXPECT_EQ(host.asked["a"], "tabs+");
}

// The names of the process-wide list, exactly.
const char* const kNames[] = {"accesskeys", "actions", "chart", "clock", "graphin-clock", "collapsible-by-icon",
                              "command", "editable-select", "expandable-list", "collapsible-list", "font-size",
                              "x-form", "grid", "sortable-grid", "gripper", "hover-click", "hyperlink",
                              "light-box-dialog", "path", "dropdown", "popup", "richtext-current-objects",
                              "scroller", "select-buddy", "select-checkmark", "shell-icon", "sizer", "splitter",
                              "tabs", "virtual-grid", "sample-data-source"};

TEST_F(BehaviorsTest, EveryNamedBehaviorIsListed) {
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    htmlayout::behavior* b = htmlayout::behavior::find(name);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->name, name);
  }
  EXPECT_EQ(htmlayout::behavior::find("Tabs"), nullptr);
  EXPECT_EQ(htmlayout::behavior::find(nullptr), nullptr);
}

struct Phase {
  std::string who;
  UINT cmd;
};
std::vector<Phase>* g_phases = nullptr;

BOOL CALLBACK Note(LPVOID tag, HELEMENT, UINT group, LPVOID params) {
  if (group == HANDLE_BEHAVIOR_EVENT) g_phases->push_back(Phase{static_cast<const char*>(tag), *static_cast<UINT*>(params)});
  return FALSE;
}

class ElementBehaviorHost : public WTL::CHTMLayoutHost<ElementBehaviorHost> {
 public:
  LRESULT OnAttachBehavior(NMHL_ATTACH_BEHAVIOR* request) {
    request->elementProc = &Note;
    names.push_back(request->behaviorName);
    request->elementTag = const_cast<char*>(names.back().c_str());
    request->elementEvents = HANDLE_BEHAVIOR_EVENT;
    return 0;
  }
  std::list<std::string> names;  // the tags: texts that stay
};

TEST_F(BehaviorsTest, PhasesRunFromTheWindowInToTheTargetAndBackOut) {
  std::vector<Phase> phases;
  g_phases = &phases;
  ElementBehaviorHost host;
  host.SetCallback(hwnd_);
  static char window[] = "window";
  HTMLayoutWindowAttachEventHandler(hwnd_, &Note, window, HANDLE_BEHAVIOR_EVENT);
  Load("<html><body style='margin:0'><div style='behavior:outer'><button id=b style='behavior:inner;width:50px;"
       "height:20px'>b</button></div></body></html>");
  RECT box = Box(ById("b"));
  SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.left + 2, box.top + 2));
  SendMessageW(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(box.left + 2, box.top + 2));
  g_phases = nullptr;
  std::string order;
  for (const Phase& p : phases) order += p.who + ((p.cmd & SINKING) ? " v " : " ^ ");
  EXPECT_EQ(order, "window v outer v inner v inner ^ outer ^ window ^ ");
}


// What the named behaviors do: a host with the default answers, a window
// handler that sees every event as the dialog's handler does (outermost).
class DefaultHost : public WTL::CHTMLayoutHost<DefaultHost> {};

struct Event {
  UINT group;
  UINT cmd;  // as the window's handler sees it while bubbling
  std::string target;
};

BOOL CALLBACK Outermost(LPVOID tag, HELEMENT, UINT group, LPVOID params) {
  UINT cmd = *static_cast<UINT*>(params);
  if (cmd & SINKING) return FALSE;
  HELEMENT target = nullptr;
  if (group == HANDLE_MOUSE) target = static_cast<MOUSE_PARAMS*>(params)->target;
  if (group == HANDLE_BEHAVIOR_EVENT) target = static_cast<BEHAVIOR_EVENT_PARAMS*>(params)->heTarget;
  static_cast<std::vector<Event>*>(tag)->push_back(Event{group, cmd, target ? AttributeOf(target, "id") : ""});
  return FALSE;
}

class NamedBehaviorsTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    host_.SetCallback(hwnd_);
    HTMLayoutWindowAttachEventHandler(hwnd_, &Outermost, &events_, HANDLE_MOUSE | HANDLE_BEHAVIOR_EVENT);
  }
  POINT At(const char* id) {
    RECT box = Box(ById(id));
    return POINT{box.left + 2, box.top + 2};
  }
  void Down(const char* id) { Send(WM_LBUTTONDOWN, MK_LBUTTON, At(id)); }
  void Up(const char* id) { Send(WM_LBUTTONUP, 0, At(id)); }
  void Click(const char* id) {
    Down(id);
    Up(id);
  }
  // Clicks the elements of the blank-separated ids one after the other.
  void ClickInTurn(const std::string& ids) {
    for (size_t at = 0; at < ids.size();) {
      size_t end = ids.find(' ', at);
      if (end == std::string::npos) end = ids.size();
      Click(ids.substr(at, end - at).c_str());
      at = end + 1;
    }
  }
  void Move(const char* id) { Send(WM_MOUSEMOVE, 0, At(id)); }
  void Send(UINT msg, WPARAM wParam, POINT at) { SendMessageW(hwnd_, msg, wParam, MAKELPARAM(at.x, at.y)); }
  // "code@target" of each event the dialog's handler would act on: the
  // unmarked release, click, press and link events.
  std::string Acted() {
    std::string out;
    for (const Event& e : events_) {
      if (e.cmd & HANDLED) continue;
      if (e.group == HANDLE_MOUSE && e.cmd == MOUSE_UP) out += "up@" + e.target + " ";
      if (e.group == HANDLE_BEHAVIOR_EVENT && e.cmd == BUTTON_CLICK) out += "click@" + e.target + " ";
      if (e.group == HANDLE_BEHAVIOR_EVENT && e.cmd == BUTTON_PRESS) out += "press@" + e.target + " ";
      if (e.group == HANDLE_BEHAVIOR_EVENT && e.cmd == HYPERLINK_CLICK) out += "link@" + e.target + " ";
    }
    events_.clear();
    return out;
  }
  std::string Class(const char* id) { return AttributeOf(ById(id), "class"); }
  // Ids of the elements with the attribute "selected", in document order.
  std::string Selected() {
    std::string out;
    for (const std::string& id : Select(Root(), "[selected]")) out += id + " ";
    return out;
  }
  bool Shown(const char* id) {
    RECT box = Box(ById(id));
    return box.bottom > box.top;
  }

  DefaultHost host_;
  std::vector<Event> events_;
};

const char kBlocks[] = "<style>body{margin:0} div,span,button{display:block;height:20px}</style>";

TEST_F(NamedBehaviorsTest, AClickIsOneEventOfTheBehaviorsOwnElement) {
  struct Case {
    const char* name;
    const char* acted;
  } cases[] = {
      {"command", "click@x "},
      {"actions", "click@x "},
      {"hyperlink", "link@x "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(std::string("<html><head>") + kBlocks + "</head><body><div id=x style='behavior:" + c.name +
         "'><span id=inner>caption</span></div><div id=away></div></body></html>");
    Click("x");
    EXPECT_EQ(Acted(), c.acted);
    Click("inner");  // from an element inside: still the behavior's element
    EXPECT_EQ(Acted(), c.acted);
    // Pressed and released apart: no click, the release stays the page's.
    Down("x");
    Up("away");
    EXPECT_EQ(Acted(), "up@away ");
    Down("away");
    Up("x");
    EXPECT_EQ(Acted(), "up@inner ");
    // A press that ended outside is forgotten by the next press elsewhere.
    Down("x");
    Up("away");
    Down("away");
    Up("x");
    EXPECT_EQ(Acted(), "up@away up@inner ");
  }
}

TEST_F(NamedBehaviorsTest, ButtonsInsideOrUnderneathKeepTheirOneClick) {
  Load(std::string("<html><head>") + kBlocks + "</head><body>"
       "<button id=b style='behavior:command'>b</button>"
       "<div id=outer style='behavior:command'><button id=inner>i</button></div>"
       "<div id=nest style='behavior:hyperlink'><div id=cmd style='behavior:command'>c</div></div></body></html>");
  Click("b");
  EXPECT_EQ(Acted(), "click@b ");
  Click("inner");
  EXPECT_EQ(Acted(), "click@inner ");
  Click("cmd");  // the innermost behavior takes it
  EXPECT_EQ(Acted(), "click@cmd ");
}

BOOL CALLBACK DeleteOnClick(LPVOID, HELEMENT, UINT group, LPVOID params) {
  auto* p = static_cast<BEHAVIOR_EVENT_PARAMS*>(params);
  if (group == HANDLE_BEHAVIOR_EVENT && p->cmd == BUTTON_CLICK) HTMLayoutDeleteElement(p->heTarget);
  return FALSE;
}

// A handler of the raised event takes the element out of the page while the
// press and release that raised it are still being sent through it.
TEST_F(NamedBehaviorsTest, AnElementRemovedByItsOwnClickLeavesThePageSound) {
  HTMLayoutWindowAttachEventHandler(hwnd_, &DeleteOnClick, nullptr, HANDLE_BEHAVIOR_EVENT);
  const struct {
    const char* name;
    const char* acted;  // the element below takes the removed one's place
  } cases[] = {
      {"command", "click@x "},
      {"hover-click", "click@x up@after "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(std::string("<html><head>") + kBlocks + "</head><body><div id=away></div><div id=x style='behavior:" + c.name +
         "'><span id=inner>i</span></div><div id=after></div></body></html>");
    Move("away");
    POINT at = At("inner");
    Send(WM_MOUSEMOVE, 0, at);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Send(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(ById("x"), nullptr);
    EXPECT_EQ(Acted(), c.acted);  // the outer handler still read the removed element
    Click("after");
    EXPECT_EQ(Acted(), "up@after ");
  }
}

TEST_F(NamedBehaviorsTest, HoverClickClicksWhenThePointerComesOn) {
  Load(std::string("<html><head>") + kBlocks + "</head><body><div id=h style='behavior:hover-click'>"
       "<span id=inner>i</span></div><div id=away></div></body></html>");
  Move("away");
  EXPECT_EQ(Acted(), "");
  Move("h");
  EXPECT_EQ(Acted(), "click@h ");
  Move("inner");
  Move("h");
  EXPECT_EQ(Acted(), "");  // still on it
  Click("h");
  EXPECT_EQ(Acted(), "");  // the hover was its click
  Move("away");
  Move("inner");
  EXPECT_EQ(Acted(), "click@h ");
}

// Any behavior by name on an element with a caption and a child: one click
// gives the dialog's handler one event at most.
TEST_F(NamedBehaviorsTest, NoBehaviorMakesTwoEventsOfOneClick) {
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    Load(std::string("<html><head>") + kBlocks + "</head><body><div id=x style='behavior:" + name +
         "'><span id=c panel=p class=icon>caption</span><div id=p name=p class=popup>x</div></div></body></html>");
    Move("c");
    Click("c");
    std::string acted = Acted();
    EXPECT_LE(std::count(acted.begin(), acted.end(), '@'), 1) << acted;
  }
}

const char kList[] =
    "<html><head><style>body{margin:0} li{display:block;height:auto} span{display:block;height:20px}"
    "li > div{display:none;height:20px;background:#00ff00} li.expanded > div{display:block}"
    ".icon{display:inline-block;width:12px}</style></head><body>"
    "<ul id=list style='margin:0;padding:0;behavior:%s'>"
    "<li id=one><span id=cap1>one <b id=icon1 class=icon>+</b></span><div id=body1>1</div></li>"
    "<li id=two class='item expanded'><span id=cap2>two <b id=icon2 class=icon>+</b></span><div id=body2>2</div></li>"
    "</ul></body></html>";

// A page whose "%s" is the behavior's name.
std::string PageWith(const char* format, const char* behavior) {
  char page[1024];
  snprintf(page, sizeof(page), format, behavior);
  return page;
}
std::string ListPage(const char* behavior) { return PageWith(kList, behavior); }

TEST_F(NamedBehaviorsTest, CollapsibleListsOpenAndCloseTheirItems) {
  struct Case {
    const char* name;
    const char* click;     // ids clicked in turn
    const char* classes;   // then: class of one | class of two
  } cases[] = {
      {"collapsible-list", "cap1", "expanded|item expanded"},
      {"collapsible-list", "cap2", "|item collapsed"},
      {"collapsible-list", "cap1 cap1", "collapsed|item expanded"},
      {"collapsible-list", "body2", "|item expanded"},  // a click in the content is not on the caption
      {"expandable-list", "cap1", "expanded|item collapsed"},
      {"expandable-list", "cap1 cap2", "collapsed|item expanded"},
      {"collapsible-by-icon", "cap1", "|item expanded"},
      {"collapsible-by-icon", "icon1", "expanded|item expanded"},
      {"collapsible-by-icon", "icon2", "|item collapsed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.click);
    Load(ListPage(c.name));
    ClickInTurn(c.click);
    EXPECT_EQ(Class("one") + "|" + Class("two"), c.classes);
    // The page's style sheet shows the content of open items only.
    EXPECT_EQ(Shown("body1"), Class("one") == "expanded");
    EXPECT_EQ(Shown("body2"), Class("two") == "item expanded");
  }
}

TEST_F(NamedBehaviorsTest, AnOpenedItemShowsAndTheClickStaysThePages) {
  Load(ListPage("collapsible-list"));
  RECT cap2 = Box(ById("cap2"));
  EXPECT_EQ(PixelAt(150, cap2.bottom + 5), RGB(0, 255, 0));  // two's content, open
  Click("cap1");
  EXPECT_EQ(Acted(), "up@cap1 ");
  RECT body1 = Box(ById("body1"));
  EXPECT_EQ(body1.top, Box(ById("cap1")).bottom);
  EXPECT_EQ(PixelAt(150, body1.top + 5), RGB(0, 255, 0));
  Click("cap2");
  EXPECT_EQ(PixelAt(150, Box(ById("cap2")).bottom + 5), RGB(255, 255, 255));  // closed
}

const char kTabs[] =
    "<html><head><style>body{margin:0} span{display:inline-block;width:40px;height:16px} span[selected]{background:"
    "#0000ff} div{height:20px} .page{background:#00ff00}</style></head><body><div id=tabs style='behavior:tabs;"
    "height:auto'><div id=strip><span id=t1 panel=p1 selected>1</span><span id=t2 panel=p2>2</span>"
    "<span id=t3>x</span></div><div id=p1 name=p1 class=page selected>one</div>"
    "<div id=p2 name=p2 class=page style='color:red;display:none'>two</div>"
    "<div id=inner style='behavior:tabs;height:auto'><span id=i1 panel=q1 selected>a</span>"
    "<div id=q1 name=q1>a</div></div></div></body></html>";

TEST_F(NamedBehaviorsTest, TabsShowTheClickedTabsPanel) {
  Load(kTabs);
  Click("t2");
  EXPECT_EQ(Selected(), "t2 p2 i1 ");
  EXPECT_FALSE(Shown("p1"));
  EXPECT_TRUE(Shown("p2"));
  EXPECT_EQ(AttributeOf(ById("p2"), "style"), "color:red;");  // its other declarations stay
  EXPECT_EQ(PixelAt(150, Box(ById("p2")).top + 5), RGB(0, 255, 0));
  EXPECT_EQ(PixelAt(45, 5), RGB(0, 0, 255));  // the selected tab, as the page styles it
  // A tab of the tabs inside leaves these alone, and a click off any tab does nothing.
  Click("i1");
  Click("t3");
  EXPECT_TRUE(Shown("p2"));
  EXPECT_TRUE(Shown("q1"));
  Click("t1");
  EXPECT_EQ(Selected(), "t1 p1 i1 q1 ");
  EXPECT_TRUE(Shown("p1"));
  EXPECT_FALSE(Shown("p2"));
  EXPECT_EQ(AttributeOf(ById("p1"), "style"), "");
}

TEST_F(NamedBehaviorsTest, DropdownsAndPopupsShowAndHideTheirPopup) {
  struct Case {
    const char* name;
    const char* popup;  // where the popup is
  } cases[] = {
      {"dropdown", "<div id=pop class=popup>"},
      {"popup", "<div id=pop class=popup>"},
      {"dropdown", "<div id=pop>"},  // the last child element
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.popup);
    Load(std::string("<html><head><style>body{margin:0} div,span{display:block;height:20px}"
                     "#pop{display:none;background:#00ff00}</style></head><body><div id=owner style='height:auto;"
                     "behavior:") + c.name + "'><span id=cap>menu</span>" + c.popup + "<span id=item>item</span>"
         "</div></div></body></html>");
    EXPECT_FALSE(Shown("pop"));
    Click("cap");
    EXPECT_TRUE(Shown("pop"));
    EXPECT_EQ(PixelAt(150, 25), RGB(0, 255, 0));
    EXPECT_EQ(Class("owner"), "expanded");
    Click("item");  // a choice in it closes it
    EXPECT_FALSE(Shown("pop"));
    EXPECT_EQ(Class("owner"), "collapsed");
  }
}

const char kGrid[] =
    "<html><head><style>body{margin:0} table{border-collapse:collapse} td,th{padding:0;height:16px;width:60px}"
    "</style></head><body><table id=grid style='behavior:%s'><tr id=head><th id=name>Name</th><th id=size>Size"
    "</th></tr><tr id=b><td id=b1>beta</td><td>10</td></tr><tr id=a><td>Alpha</td><td>9</td></tr>"
    "<tr id=c><td id=c1>gamma</td><td>100</td></tr><tr id=d><td>delta</td><td>n/a</td></tr></table></body></html>";

std::string GridPage(const char* behavior) { return PageWith(kGrid, behavior); }

TEST_F(NamedBehaviorsTest, GridsSelectARowAndSortableGridsSortByAColumn) {
  struct Case {
    const char* name;
    const char* clicks;
    const char* rows;      // ids of the rows in document order, then
    const char* selected;  // the ids with "selected"
  } cases[] = {
      {"grid", "b1", "head b a c d ", "b "},
      {"grid", "b1 c1", "head b a c d ", "c "},
      {"grid", "size", "head b a c d ", ""},  // a header cell of a plain grid sorts nothing
      {"sortable-grid", "size", "head a b c d ", ""},  // numbers by value, before texts
      {"sortable-grid", "size size", "head d c b a ", ""},
      {"sortable-grid", "name", "head a b d c ", ""},  // texts ignoring case
      {"sortable-grid", "size c1", "head a b c d ", "c "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.clicks);
    Load(GridPage(c.name));
    HELEMENT b = ById("b");
    ClickInTurn(c.clicks);
    std::string rows;
    for (const std::string& id : Select(Root(), "tr")) rows += id + " ";
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(ById("b"), b);  // the same elements, moved
    // Laid out in the new order (rows have no box of their own: their first cells).
    std::vector<std::string> order = Select(Root(), "tr");
    auto top = [&](const std::string& row) {
      HELEMENT cell = nullptr;
      HTMLayoutGetNthChild(ById(row.c_str()), 0, &cell);
      return Box(cell).top;
    };
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(top(order[i - 1]), top(order[i]));
  }
  Load(GridPage("sortable-grid"));
  Click("size");
  Click("size");
  EXPECT_EQ(AttributeOf(ById("size"), "sort"), "descending");
  Click("name");
  EXPECT_EQ(AttributeOf(ById("name"), "sort") + "|" + AttributeOf(ById("size"), "sort"), "ascending|");
}

}  // namespace
}  // namespace layer_test
