#include "native_controls.h"

#include <algorithm>
#include <set>
#include <vector>

#include "view.h"

namespace hl {

namespace {

// Elements that may want a native window: those with a "type" and frames.
bool MayWantWindow(const Node* n) { return !n->isText && (n->tag == "iframe" || n->Find("type")); }

void Release(Node* n) {
  if (--n->uses == 0) DropNode(n);
}

LRESULT Tell(View* view, UINT code, Node* node, HWND child) {
  NMHL_CREATE_CONTROL note = {};
  note.hdr.code = code;
  note.helement = node;
  note.inHwndParent = view->hwnd();
  note.outControlHwnd = child;
  LRESULT answer = view->Notify(&note.hdr);
  return code == HLN_CREATE_CONTROL ? reinterpret_cast<LRESULT>(note.outControlHwnd) : answer;
}

}  // namespace

PageControls::~PageControls() { Clear(nullptr); }

bool PageControls::Has(const Node* node) const {
  auto found = children_.find(const_cast<Node*>(node));
  return found != children_.end() && found->second.hwnd;
}

void PageControls::Drop(View* view, Node* node, Child child) {
  if (child.hwnd && IsWindow(child.hwnd)) {
    if (view) Tell(view, HLN_DESTROY_CONTROL, node, child.hwnd);
    if (IsWindow(child.hwnd)) DestroyWindow(child.hwnd);
  }
  Release(node);
}

void PageControls::DropAll(View* view, std::vector<std::pair<Node*, Child>> gone) {
  std::sort(gone.begin(), gone.end(), [](const std::pair<Node*, Child>& a, const std::pair<Node*, Child>& b) {
    return a.second.order < b.second.order;
  });
  for (auto& g : gone) Drop(view, g.first, g.second);
}

void PageControls::Clear(View* view) {
  std::map<Node*, Child> children;
  children.swap(children_);
  DropAll(view, std::vector<std::pair<Node*, Child>>(children.begin(), children.end()));
}

void PageControls::Sync(View* view) {
  if (busy_) {
    again_ = true;
    return;
  }
  busy_ = true;
  do {
    again_ = false;
    // The host may change the page while it is asked: the nodes are held
    // and the list is taken again after every layout that comes meanwhile.
    std::vector<Node*> live;
    for (Node* n : view->LaidOutNodes())
      if (n->view == view && MayWantWindow(n)) live.push_back(n);
    for (Node* n : live) ++n->uses;
    const std::set<Node*> onPage(live.begin(), live.end());
    std::vector<std::pair<Node*, Child>> gone;
    for (auto i = children_.begin(); i != children_.end();) {
      if (onPage.count(i->first)) {
        ++i;
        continue;
      }
      gone.push_back(*i);
      i = children_.erase(i);
    }
    DropAll(view, std::move(gone));
    for (Node* n : live) {
      if (again_) break;
      if (n->view != view || children_.count(n)) continue;
      ++n->uses;
      Child asked;
      asked.order = ++asked_;
      children_[n] = asked;
      HWND made = reinterpret_cast<HWND>(Tell(view, HLN_CREATE_CONTROL, n, nullptr));
      if (!made || !IsWindow(made)) continue;
      auto entry = children_.find(n);
      if (entry == children_.end()) {
        DestroyWindow(made);  // the element left the page while the host made it
        continue;
      }
      entry->second.hwnd = made;
      Tell(view, HLN_CONTROL_CREATED, n, made);
    }
    for (Node* n : live) Release(n);
  } while (again_);
  busy_ = false;
  Place(view);
}

void PageControls::Place(View* view) {
  for (auto& c : children_) {
    Child& child = c.second;
    if (!child.hwnd || !IsWindow(child.hwnd)) continue;
    RECT box;
    if (!view->Box(c.first, ROOT_RELATIVE | BORDER_BOX, box, false)) {
      // No box (hidden element): the window goes out of sight until it has one.
      if (GetWindowLongW(child.hwnd, GWL_STYLE) & WS_VISIBLE) {
        ShowWindow(child.hwnd, SW_HIDE);
        child.hidden = true;
      }
      continue;
    }
    // litehtml gives form elements and inline frames no size: the window
    // keeps the size it was made with where the box has none.
    RECT own;
    GetWindowRect(child.hwnd, &own);
    int width = box.right - box.left, height = box.bottom - box.top;
    if (width < 4) width = own.right - own.left;
    if (height < 4) height = own.bottom - own.top;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (child.hidden) flags |= SWP_SHOWWINDOW;
    child.hidden = false;
    SetWindowPos(child.hwnd, nullptr, box.left, box.top, width, height, flags);
  }
}

}  // namespace hl
