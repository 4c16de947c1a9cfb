// The process-wide list of named behaviors, and the named behaviors pages
// may ask for. They attach by name; none adds handling of its own yet.
#include <cstring>

#include "htmlayout_host.h"

namespace htmlayout {

behavior* behavior::first_ = nullptr;

behavior* behavior::find(const char* name) {
  if (!name) return nullptr;
  for (behavior* b = first_; b; b = b->next)
    if (strcmp(b->name, name) == 0) return b;
  return nullptr;
}

namespace {

class named_behavior : public behavior {
 public:
  explicit named_behavior(const char* name) : behavior(HANDLE_INITIALIZATION, name) {}
};

named_behavior g_behaviors[] = {
    named_behavior("accesskeys"), named_behavior("actions"), named_behavior("chart"),
    named_behavior("clock"), named_behavior("graphin-clock"), named_behavior("collapsible-by-icon"),
    named_behavior("command"), named_behavior("editable-select"), named_behavior("expandable-list"),
    named_behavior("collapsible-list"), named_behavior("font-size"), named_behavior("x-form"),
    named_behavior("grid"), named_behavior("sortable-grid"), named_behavior("gripper"),
    named_behavior("hover-click"), named_behavior("hyperlink"), named_behavior("light-box-dialog"),
    named_behavior("path"), named_behavior("dropdown"), named_behavior("popup"),
    named_behavior("richtext-current-objects"), named_behavior("scroller"), named_behavior("select-buddy"),
    named_behavior("select-checkmark"), named_behavior("shell-icon"), named_behavior("sizer"),
    named_behavior("splitter"), named_behavior("tabs"), named_behavior("virtual-grid"),
    named_behavior("sample-data-source"),
};

}  // namespace

}  // namespace htmlayout
