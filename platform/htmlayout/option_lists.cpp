/*
 * Keeps an option list's selection in the "selected" attributes of its option nodes, so there is
 * no separate state to hold in step. Clicks and steps both end in SetSelected, which reports
 * whether the attribute really changed; Changed then lays the page out again and raises the event.
 * Disabled options can't be picked by either path, but can still lose their selection when another
 * option takes it.
 */
#include "option_lists.h"

#include <algorithm>
#include <vector>

#include "events.h"
#include "view.h"

namespace hl {

namespace {

void Options(const Node* n, bool deep, std::vector<Node*>& out) {
  for (Node* c : n->Elements()) {
    // Options of a nested select belong to that select, so the descent stops there.
    if (c->tag == "option") out.push_back(c);
    else if (deep && c->tag != "select") Options(c, deep, out);  // optgroup and the like
  }
}

// A select's options at any depth, another list's option children.
std::vector<Node*> OptionsOf(const Node* list) {
  std::vector<Node*> out;
  Options(list, list->tag == "select", out);
  return out;
}

Node* ListOf(Node* option) {
  // The nearest select wins over the direct parent, so an option in an optgroup still finds its
  // whole list.
  for (Node* p = option->parent; p; p = p->parent)
    if (p->tag == "select") return p;
  return option->parent;
}

bool Selected(const Node* option) { return option->Find("selected") != nullptr; }

bool SetSelected(Node* option, bool on) {
  if (Selected(option) == on) return false;
  if (on) {
    option->Set("selected", "selected");
  } else {
    auto& list = option->attributes;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Attribute& a) { return a.name == "selected"; }),
               list.end());
  }
  return true;
}

void Changed(View* view, Node* list, Node* option) {
  view->Relayout();
  SendBehaviorEvent(view, list, option, SELECT_SELECTION_CHANGED, 0);
}

// Selects only that option of the list.
void SelectOnly(View* view, Node* list, Node* option) {
  bool changed = false;
  // SetSelected stands first in the || because it must run for every option; the other way round,
  // the first change would skip the rest.
  for (Node* o : OptionsOf(list)) changed = SetSelected(o, o == option) || changed;
  if (changed) Changed(view, list, option);
}

}  // namespace

bool IsOptionList(const Node* n) {
  if (!n || n->isText) return false;
  if (n->tag == "select") return true;
  for (const Node* c : n->children)
    if (c->tag == "option") return true;
  return false;
}

Node* OptionOf(Node* n) {
  // Reaching a list before an option gives null, so a click on the list's own area selects
  // nothing.
  for (; n && !IsOptionList(n); n = n->parent)
    if (n->tag == "option") return n;
  return nullptr;
}

void SelectOption(View* view, Node* option) {
  if (!option || option->view != view || option->Find("disabled")) return;
  Node* list = ListOf(option);
  if (!list) return;
  if (list->Find("multiple")) {
    // A toggle always changes the attribute, so the event needs no check.
    SetSelected(option, !Selected(option));
    Changed(view, list, option);
    return;
  }
  SelectOnly(view, list, option);
}

void MoveSelection(View* view, Node* list, int step) {
  if (!list || list->view != view || step == 0) return;
  std::vector<Node*> options;
  for (Node* o : OptionsOf(list))
    if (!o->Find("disabled")) options.push_back(o);
  if (options.empty()) return;
  const int count = static_cast<int>(options.size());
  int at = -1;
  for (int i = 0; i < count && at < 0; ++i)
    if (Selected(options[i])) at = i;
  // Clamped, not wrapped: with 3 options, at 2 and step 1 give min(2, 3) = 2, so nothing changes
  // and no event is raised.
  int next = at < 0 ? (step > 0 ? 0 : count - 1) : std::max(0, std::min(count - 1, at + step));
  SelectOnly(view, list, options[next]);
}

bool SelectedValue(const Node* list, std::wstring& value) {
  if (!IsOptionList(list)) return false;
  for (Node* o : OptionsOf(list)) {
    if (!Selected(o)) continue;
    const Attribute* a = o->Find("value");
    // An empty "value" attribute still counts; the text is used only when there is none.
    value = a ? a->wide : Widen(InnerText(o));
    return true;
  }
  return false;
}

}  // namespace hl
