/*
 * Lays native EDIT windows over the page's text fields. Sync matches windows_ with the nodes now
 * laid out, creating, moving or destroying windows as needed. EditProc stands in front of each
 * window's own procedure, offering keys to the page first and reporting focus changes, while
 * Command stores changed text in the node and then raises EDIT_VALUE_CHANGED. Each entry of
 * windows_ holds one use of its node, so the node can't be freed before its window is destroyed.
 */
#include "edits.h"

#include <vector>

#include "events.h"
#include "focus.h"
#include "view.h"

namespace hl {

namespace {

// An input with a missing or empty type counts as a text field.
bool IsEdit(const Node* n) {
  if (n->tag == "textarea") return true;
  if (n->tag != "input") return false;
  const Attribute* type = n->Find("type");
  return !type || type->value == "text" || type->value == "password" || type->value.empty();
}

// Typed text comes before the markup, so a window made again for the same node shows what the user
// had entered.
std::wstring Value(const Node* n) {
  if (n->hasLiveValue) return Widen(n->liveValue);
  if (n->tag == "textarea") return Widen(InnerText(n));
  const Attribute* value = n->Find("value");
  return value ? value->wide : std::wstring();
}

void Release(Node* n) {
  if (--n->uses == 0) DropNode(n);
}

const wchar_t kEditProc[] = L"hl.edit.proc";

// The page's side of an edit window: its focus, and its keys as key
// events of its element (Tab moves the focus on).
LRESULT CALLBACK EditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto base = reinterpret_cast<WNDPROC>(GetPropW(edit, kEditProc));
  View* view = View::Of(GetParent(edit));
  Node* n = view ? view->edits().NodeOf(edit) : nullptr;
  if (!base) return DefWindowProcW(edit, msg, wParam, lParam);
  if (!n) return CallWindowProcW(base, edit, msg, wParam, lParam);
  switch (msg) {
    // Tab is 9 both as a key code and as a character, so the one test against VK_TAB holds back
    // all three messages. HandleKey still sees it first.
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      // Tab is the page's; other keys are the edit's unless a handler took them.
      if (HandleKey(view, n, msg, wParam, lParam) || wParam == VK_TAB) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // The edit handles the focus change first, so its own state is up to date when the page
      // hears of it. wParam names the other window involved.
      LRESULT result = CallWindowProcW(base, edit, msg, wParam, lParam);
      EditFocusChanged(view, n, msg == WM_SETFOCUS, reinterpret_cast<HWND>(wParam));
      return result;
    }
    case WM_NCDESTROY:
      RemovePropW(edit, kEditProc);
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
      break;
    default:
      break;
  }
  return CallWindowProcW(base, edit, msg, wParam, lParam);
}

}  // namespace

PageEdits::~PageEdits() { Clear(); }

void PageEdits::Clear() {
  std::map<Node*, HWND> windows;
  // Emptying the map first means that messages sent during DestroyWindow find no node and go
  // straight to the edit's own procedure, raising no events on the page.
  windows.swap(windows_);
  for (auto& w : windows) {
    DestroyWindow(w.second);
    Release(w.first);
  }
}

void PageEdits::Sync(View* view) {
  std::vector<Node*> live;
  for (Node* n : view->LaidOutNodes())
    if (n->view == view && IsEdit(n) && !view->controls().Has(n)) live.push_back(n);
  // Edits of elements that left the page go.
  for (auto i = windows_.begin(); i != windows_.end();) {
    bool kept = false;
    for (Node* n : live) kept = kept || n == i->first;
    if (kept) {
      ++i;
      continue;
    }
    // Window and node are copied because the erase ends the iterator. The entry goes before the
    // window, for the same reason as in Clear.
    HWND window = i->second;
    Node* gone = i->first;
    i = windows_.erase(i);
    DestroyWindow(window);
    Release(gone);
  }
  for (Node* n : live) {
    RECT box;
    view->Box(n, ROOT_RELATIVE | BORDER_BOX, box, false);
    if (box.right - box.left < 4) box.right = box.left + 120;   // litehtml gives form elements no size
    if (box.bottom - box.top < 4) box.bottom = box.top + 20;
    // Indexing adds a null window for a node not seen before, which is what marks it as new.
    HWND& edit = windows_[n];
    if (!edit) {
      // Taken once per entry and given back by Release when the entry goes.
      ++n->uses;
      DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
      if (n->tag == "textarea") style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
      if (const Attribute* type = n->Find("type"))
        if (type->value == "password") style |= ES_PASSWORD;
      edit = CreateWindowExW(0, L"EDIT", Value(n).c_str(), style, box.left, box.top, box.right - box.left,
                             box.bottom - box.top, view->hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
      SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
      // SetWindowLongPtrW returns the procedure it replaces; EditProc reads it back from this
      // property to pass messages on.
      SetPropW(edit, kEditProc,
               reinterpret_cast<HANDLE>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc))));
    } else {
      // A window that exists is only moved and sized, so its text and selection outlast a new
      // layout.
      SetWindowPos(edit, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

HWND PageEdits::Window(Node* n) const {
  auto found = windows_.find(n);
  return found == windows_.end() ? nullptr : found->second;
}

Node* PageEdits::NodeOf(HWND edit) const {
  for (const auto& w : windows_)
    if (w.second == edit) return w.first;
  return nullptr;
}

// Answers true for any notification from one of these edits, even those it does nothing about, and
// false when the window isn't one of them.
bool PageEdits::Command(View* view, WPARAM wParam, LPARAM lParam) {
  HWND from = reinterpret_cast<HWND>(lParam);
  for (auto& w : windows_) {
    if (w.second != from) continue;
    if (HIWORD(wParam) == EN_CHANGE) {
      int length = GetWindowTextLengthW(from);
      // The extra character is room for the terminator that GetWindowTextW writes; the resize
      // below takes it off again.
      std::wstring text(length + 1, L'\0');
      GetWindowTextW(from, &text[0], length + 1);
      text.resize(length);
      Node* n = w.first;
      // Stored before the event so that handlers already read the new text. The loop is left right
      // after it, so a handler may change windows_ without upsetting the iteration.
      n->liveValue = Narrow(text);
      n->hasLiveValue = true;
      SendBehaviorEvent(view, n, n, EDIT_VALUE_CHANGED, 0);
    }
    return true;
  }
  return false;
}

}  // namespace hl
