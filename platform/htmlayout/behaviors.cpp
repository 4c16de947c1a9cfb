// The process-wide list of named behaviors pages may ask for, one instance
// per name. Those whose job is plain from their name handle events of their
// own (named_behaviors.h); the others attach and do nothing yet.
#include <cstring>

#include "htmlayout_host.h"
#include "named_behaviors.h"

namespace htmlayout {

behavior* behavior::first_ = nullptr;

behavior* behavior::find(const char* name) {
  if (!name) return nullptr;
  for (behavior* b = first_; b; b = b->next)
    if (strcmp(b->name, name) == 0) return b;
  return nullptr;
}

namespace {

// Attaches by name; handles nothing.
class named_behavior : public behavior {
 public:
  explicit named_behavior(const char* name) : behavior(HANDLE_INITIALIZATION, name) {}
};

named_behavior g_accesskeys("accesskeys");
click_behavior g_actions("actions", BUTTON_CLICK);
named_behavior g_chart("chart");
named_behavior g_clock("clock");
named_behavior g_graphinClock("graphin-clock");
list_behavior g_collapsibleByIcon("collapsible-by-icon", list_behavior::kByIcon);
click_behavior g_command("command", BUTTON_CLICK);
named_behavior g_editableSelect("editable-select");
list_behavior g_expandableList("expandable-list", list_behavior::kOneOpen);
list_behavior g_collapsibleList("collapsible-list", list_behavior::kEachItem);
named_behavior g_fontSize("font-size");
named_behavior g_xForm("x-form");
grid_behavior g_grid("grid", false);
grid_behavior g_sortableGrid("sortable-grid", true);
named_behavior g_gripper("gripper");
hover_click_behavior g_hoverClick("hover-click");
click_behavior g_hyperlink("hyperlink", HYPERLINK_CLICK);
named_behavior g_lightBoxDialog("light-box-dialog");
named_behavior g_path("path");
popup_behavior g_dropdown("dropdown");
popup_behavior g_popup("popup");
named_behavior g_richtextCurrentObjects("richtext-current-objects");
named_behavior g_scroller("scroller");
named_behavior g_selectBuddy("select-buddy");
named_behavior g_selectCheckmark("select-checkmark");
named_behavior g_shellIcon("shell-icon");
named_behavior g_sizer("sizer");
named_behavior g_splitter("splitter");
tabs_behavior g_tabs("tabs");
named_behavior g_virtualGrid("virtual-grid");
named_behavior g_sampleDataSource("sample-data-source");

}  // namespace

}  // namespace htmlayout
