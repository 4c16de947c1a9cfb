/*
 * Implements the controls and theme nodes that tests build trees from. Each input, paint or close
 * handler of CTestControl adds a line made of the event's name and the control's id to one shared
 * log, so a test can check which controls were reached and in what order. Some then pass the event
 * on to the engine's base template. The theme node answers from plain vectors, and the New
 * functions create the objects.
 */
#include "test_controls.h"

#include "attribute_text.h"

namespace testing_support {

// One log for the whole process, made on first use. It keeps growing across tests, so a test
// clears it through the reference before it starts.
std::vector<std::wstring>& EventLog() {
  static std::vector<std::wstring> log;
  return log;
}

namespace {
// A control without an id logs an empty one, as in "up:".
std::wstring IdOf(IUIControl* c) { return AttributeText(c, L"id", L""); }
}  // namespace

// Logged before the base handler runs, so events that handler sets off come later in the log. A
// TRUE buttonUpAnswer skips the base handler altogether.
STDMETHODIMP_(BOOL) CTestControl::OnLButtonUp(UINT flags, int x, int y) {
  EventLog().push_back(L"up:" + IdOf(this));
  if (buttonUpAnswer) return TRUE;
  return IUIMessageImpl<CTestControl>::OnLButtonUp(flags, x, y);
}

STDMETHODIMP_(BOOL) CTestControl::OnLButtonDown(UINT, int, int) {
  EventLog().push_back(L"down:" + IdOf(this));
  return buttonDownAnswer;
}

STDMETHODIMP_(BOOL) CTestControl::OnMouseMove(UINT, int, int) {
  EventLog().push_back(L"move:" + IdOf(this));
  return FALSE;
}

STDMETHODIMP_(void) CTestControl::OnMouseLeave(WPARAM, LPARAM) { EventLog().push_back(L"leave:" + IdOf(this)); }

// Key 13 on the control "ok" logs "key:ok:13".
STDMETHODIMP_(void) CTestControl::OnKeyDown(WPARAM key, LPARAM) {
  EventLog().push_back(L"key:" + IdOf(this) + L":" + std::to_wstring(key));
}

STDMETHODIMP_(void) CTestControl::OnVScroll(WPARAM code, HWND) {
  EventLog().push_back(L"vscroll:" + IdOf(this) + L":" + std::to_wstring(code));
}

// Without takesFocus the call is refused, with no state change and no log entry.
STDMETHODIMP CTestControl::SetFocused(BOOL focused) {
  if (!takesFocus) return E_NOTIMPL;
  focused_ = focused;
  EventLog().push_back(L"focus:" + IdOf(this) + (focused ? L":1" : L":0"));
  return S_OK;
}

STDMETHODIMP_(BOOL) CTestControl::OnPaint(HDC hdc, const RECT* paint) {
  EventLog().push_back(L"paint:" + IdOf(this));
  return IUIMessageImpl<CTestControl>::OnPaint(hdc, paint);
}

STDMETHODIMP CTestControl::SaveState(BSTR* xml) {
  // Succeeds without writing xml, so the caller must have set it to null.
  if (stateToSave.empty()) return S_OK;
  *xml = SysAllocString(stateToSave.c_str());
  return S_OK;
}

STDMETHODIMP CTestControl::LoadState(BSTR xml) {
  loadedStates.push_back(xml ? xml : L"");
  return S_OK;
}

STDMETHODIMP_(void) CTestControl::OnClose(WPARAM w, LPARAM l) {
  EventLog().push_back(L"close:" + IdOf(this));
  IUIMessageImpl<CTestControl>::OnClose(w, l);
}

STDMETHODIMP FakeThemeNode::GetName(BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = SysAllocString(name.c_str());
  return S_OK;
}

// Both strings are new and the caller frees them. Indexes run from 0 to GetAttributeCount() - 1.
STDMETHODIMP FakeThemeNode::GetAttributeAt(long index, BSTR* n, BSTR* v) {
  if (!n || !v) return E_FAIL;
  if (index < 0 || index >= static_cast<long>(attributes.size())) return E_FAIL;
  *n = SysAllocString(attributes[index].first.c_str());
  *v = SysAllocString(attributes[index].second.c_str());
  return S_OK;
}

// The first exact match wins, so of two attributes with one name the later is seen only through
// GetAttributeAt.
STDMETHODIMP FakeThemeNode::GetAttribute(LPCWSTR n, BSTR* v) {
  for (auto& a : attributes)
    if (a.first == n) {
      *v = SysAllocString(a.second.c_str());
      return S_OK;
    }
  return E_FAIL;
}

STDMETHODIMP FakeThemeNode::GetChild(long index, IUIThemeNode** out) {
  if (index < 0 || index >= static_cast<long>(children.size())) return E_INVALIDARG;
  // CopyTo adds a reference for the caller.
  return children[index].CopyTo(out);
}

// Removes the first match only and moves later attributes down one index. A name that is not there
// still gives S_OK.
STDMETHODIMP FakeThemeNode::RemoveAttribute(LPCWSTR n) {
  if (!n) return E_INVALIDARG;
  for (auto it = attributes.begin(); it != attributes.end(); ++it)
    if (it->first == n) {
      attributes.erase(it);
      break;
    }
  return S_OK;
}

template <class T>
static ObjectPtr<T> NewObject() {
  atl::CComObject<T>* p = nullptr;
  atl::CComObject<T>::CreateInstance(&p);
  return ObjectPtr<T>(p);
}

ObjectPtr<CTestControl> NewTestControl(long type) {
  ObjectPtr<CTestControl> c = NewObject<CTestControl>();
  c->SetType(type);
  return c;
}
ObjectPtr<CTestWindow> NewTestWindow() { return NewObject<CTestWindow>(); }
ObjectPtr<CTestContainer> NewTestContainer() { return NewObject<CTestContainer>(); }

ObjectPtr<FakeThemeNode> NewNode(const std::wstring& name, std::vector<std::pair<std::wstring, std::wstring>> attributes) {
  ObjectPtr<FakeThemeNode> n = NewObject<FakeThemeNode>();
  n->name = name;
  n->attributes = std::move(attributes);
  return n;
}

// The parent holds a reference, so the child lives at least as long as it stays in the list.
void AddChildNode(FakeThemeNode* parent, FakeThemeNode* child) {
  parent->children.push_back(atl::CComPtr<IUIThemeNode>(child));
}

}  // namespace testing_support
