// The behaviors that open, close and select parts of their element on a click.
#include "behavior_dom.h"
#include "named_behaviors.h"
#include "pointer_watch.h"

namespace htmlayout {

namespace {

const wchar_t kOpen[] = L"expanded";
const wchar_t kClosed[] = L"collapsed";

void SetOpen(HELEMENT he, bool open) { hl::SwapClass(he, open ? kOpen : kClosed, open ? kClosed : kOpen); }

// The nearest of `he` and its ancestors, up to `top`, with the class.
HELEMENT WithClass(HELEMENT he, HELEMENT top, const wchar_t* token) {
  for (; he; HTMLayoutGetParentElement(he, &he)) {
    if (hl::HasClass(he, token)) return he;
    if (he == top) break;
  }
  return nullptr;
}

// The nearest of `he` and its ancestors, up to `top`, with the attribute.
HELEMENT WithAttribute(HELEMENT he, HELEMENT top, const char* name) {
  for (; he; HTMLayoutGetParentElement(he, &he)) {
    if (hl::HasAttribute(he, name)) return he;
    if (he == top) break;
  }
  return nullptr;
}

BOOL CALLBACK TakeFirst(HELEMENT he, LPVOID param) {
  *static_cast<HELEMENT*>(param) = he;
  return TRUE;
}

template <class T>
bool IsA(behavior* b) {
  return dynamic_cast<T*>(b) != nullptr;
}

}  // namespace

void toggle_behavior::attached(HELEMENT he) { hl::WatchPointer(he); }

BOOL toggle_behavior::handle_mouse(HELEMENT he, MOUSE_PARAMS& params) {
  // Clicks that elements inside took (buttons, links) count as well.
  if ((params.cmd & SINKING) || (params.cmd & ~HANDLED) != MOUSE_UP) return FALSE;
  HELEMENT pressed = hl::PressTarget(he);
  if (hl::Within(pressed, he) && hl::Within(params.target, he)) clicked(he, pressed, params.target);
  return FALSE;
}

void list_behavior::clicked(HELEMENT list, HELEMENT pressed, HELEMENT released) {
  HELEMENT item = hl::ChildHolding(list, released);
  if (!item || !hl::Within(pressed, item)) return;
  HELEMENT content = hl::ContentOf(item);
  if (hl::Within(pressed, content) || hl::Within(released, content)) return;
  if (mode_ == kByIcon) {
    HELEMENT icon = WithClass(released, item, L"icon");
    if (!icon || !hl::Within(pressed, icon)) return;
  }
  const bool open = hl::HasClass(item, kOpen);
  if (mode_ == kOneOpen && !open)
    for (HELEMENT other : hl::ChildElements(list))
      if (other != item && hl::HasClass(other, kOpen)) SetOpen(other, false);
  SetOpen(item, !open);
}

void tabs_behavior::clicked(HELEMENT tabs, HELEMENT pressed, HELEMENT released) {
  HELEMENT tab = WithAttribute(released, tabs, "panel");
  if (!tab || tab == tabs || !hl::Within(pressed, tab)) return;
  auto ownTabs = [&](HELEMENT he) { return hl::NearestWithBehavior(he, IsA<tabs_behavior>) == tabs; };
  if (!ownTabs(tab)) return;  // a tab of a tabs element inside this one
  const std::wstring chosen = hl::AttributeText(tab, "panel");
  std::vector<std::wstring> names;
  for (HELEMENT t : hl::ElementsWithAttribute(tabs, "panel")) {
    if (!ownTabs(t)) continue;
    names.push_back(hl::AttributeText(t, "panel"));
    hl::ChangeAttribute(t, "selected", t == tab ? L"" : nullptr);
  }
  for (HELEMENT panel : hl::ElementsWithAttribute(tabs, "name")) {
    const std::wstring name = hl::AttributeText(panel, "name");
    bool named = false;
    for (const std::wstring& n : names) named = named || n == name;
    if (!named || !ownTabs(panel)) continue;
    const bool shown = name == chosen;
    hl::ChangeAttribute(panel, "selected", shown ? L"" : nullptr);
    hl::SetOwnDisplay(panel, shown ? L"" : L"none");
  }
}

void popup_behavior::clicked(HELEMENT owner, HELEMENT, HELEMENT released) {
  // A click that belongs to a popup element inside this one is its own.
  if (hl::NearestWithBehavior(released, IsA<popup_behavior>) != owner) return;
  HELEMENT popup = nullptr;
  HTMLayoutSelectElements(owner, ".popup", &TakeFirst, &popup);
  if (!popup) {
    std::vector<HELEMENT> children = hl::ChildElements(owner);
    if (children.size() >= 2) popup = children.back();
  }
  if (!popup) return;
  const bool open = hl::HasClass(owner, kOpen);
  hl::SetOwnDisplay(popup, open ? L"none" : L"block");
  SetOpen(owner, !open);
}

}  // namespace htmlayout
