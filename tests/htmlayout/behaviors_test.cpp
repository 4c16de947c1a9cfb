// Named behaviors: pages ask for them in their style sheets (rules and
// style attributes); the host's default attaches them by exact name, and
// an attached behavior gets the events of its element in the phase order.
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

TEST_F(BehaviorsTest, EveryNamedBehaviorIsListed) {
  const char* const names[] = {"accesskeys", "actions", "chart", "clock", "graphin-clock", "collapsible-by-icon",
                               "command", "editable-select", "expandable-list", "collapsible-list", "font-size",
                               "x-form", "grid", "sortable-grid", "gripper", "hover-click", "hyperlink",
                               "light-box-dialog", "path", "dropdown", "popup", "richtext-current-objects",
                               "scroller", "select-buddy", "select-checkmark", "shell-icon", "sizer", "splitter",
                               "tabs", "virtual-grid", "sample-data-source"};
  for (const char* name : names) {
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

}  // namespace
}  // namespace layer_test
