// IUIControlImpl: the default body of every IUIControl slot. Control
// classes replace single slots by overriding them.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "atl_ptr.h"
#include "attribute_store.h"
#include "control_logic.h"
#include "rect_string.h"
#include "ui_control.h"
#include "ui_buffer.h"
#include "ui_window.h"
#include "VireoLib.h"

// T is the concrete control class, passed in so that its bases can be reached without a query. A
// control keeps its values in two places: attributes_ has the texts as they were set, and the
// IUIBaseControl object has the live values. SetAttribute feeds both. The work is done in
// control_logic, which calls back through IUIControl, so a slot overridden in T also takes effect
// there. ReleaseTree must run before the last reference is dropped.
template <class T>
class IUIControlImpl : public IUIControl {
 public:
  IUIControlImpl() : owner_(static_cast<T*>(this)) {}
  // Children and template copies are released here; parent, owner window
  // and image must have gone with ReleaseTree before.
  virtual ~IUIControlImpl() {
    for (IUIControl* c : children_)
      if (c) c->Release();
    for (IUIControl* c : copies_)
      if (c) c->Release();
  }

  STDMETHOD(LoadAttributes)(IUIThemeNode* node) override {
    if (!node) return E_INVALIDARG;
    // Cleared first, so that a reload drops attributes the new node lacks.
    attributes_.Clear();
    control_logic::ApplyNodeAttributes(Self(), node);
    return S_OK;
  }
  STDMETHOD(ReleaseTree)() override {
    // Parent and child hold counted references to each other, so Release alone could not bring a
    // tree down to zero. This walk cuts the upward links; the children stay listed until the
    // destructor releases them.
    for (size_t i = 0; i < children_.size(); ++i)
      if (IUIControl* c = children_[i]) c->ReleaseTree();
    ReleaseLinks();
    return S_OK;
  }
  STDMETHOD(Invalidate)() override {
    // The area comes from the base object, not from the attribute store. The window found on the
    // way is held, so the next call needs no search.
    RECT r = control_logic::BaseRect(Self());
    if (atl::CComPtr<IUIWindow> w = OwnerWindow(true)) w->InvalidateRect(&r, TRUE);
    return S_OK;
  }
  STDMETHOD(Reserved6)(long) override { return S_OK; }
  // TRUE means that the base object took the text; the attribute is stored either way.
  STDMETHOD_(BOOL, SetText)(LPCWSTR text) override {
    if (!text) return FALSE;
    atl::CComPtr<IUIBaseControl> base = SelfBase();
    HRESULT hr = E_FAIL;
    if (base) {
      atl::CComBSTR b(text);
      hr = base->put_text(b);
    }
    attributes_.Set(L"text", text);
    return SUCCEEDED(hr);
  }
  STDMETHOD(SetTooltip)(LPCWSTR text) override {
    if (!text) return E_INVALIDARG;
    if (atl::CComPtr<IUIBaseControl> base = SelfBase()) {
      atl::CComBSTR b(text);
      base->put_tooltip(b);
    }
    attributes_.Set(L"tooltip", text);
    return S_OK;
  }
  STDMETHOD(GetRoot)(IUIControl** out) override {
    if (!out) return E_INVALIDARG;
    return control_logic::Root(Self(), out);
  }
  STDMETHOD(GetParent)(IUIControl** out) override {
    if (!out) return E_INVALIDARG;
    *out = parent_;
    if (parent_) parent_->AddRef();
    return S_OK;
  }
  STDMETHOD(SetParent)(IUIControl* parent) override {
    if (!parent) return E_INVALIDARG;
    // The parent can be set once. A second call fails until ReleaseTree has cleared the link, so
    // moving a control needs RemoveChild on the old parent first.
    if (parent_) return E_FAIL;
    parent->AddRef();
    parent_ = parent;
    return S_OK;
  }
  STDMETHOD(SetOwnerWindow)(IUIWindow* window) override {
    if (!window) return E_INVALIDARG;
    // AddRef comes before the old window is released, so setting the same window again cannot drop
    // its last reference in between.
    window->AddRef();
    ReleaseAndClear(ownerWindow_);
    ownerWindow_ = window;
    return S_OK;
  }
  STDMETHOD(GetOwnerWindow)(IUIWindow** out) override {
    if (!out) return E_INVALIDARG;
    *out = ownerWindow_;
    if (ownerWindow_) ownerWindow_->AddRef();
    return S_OK;
  }
  STDMETHOD_(UINT, GetChildCount)() override { return static_cast<UINT>(children_.size()); }
  STDMETHOD(GetChild)(UINT index, IUIControl** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (index >= children_.size()) return E_OUTOFMEMORY;
    if (!children_[index]) return E_FAIL;
    *out = children_[index];
    (*out)->AddRef();
    return S_OK;
  }
  STDMETHOD(FindChild)(LPCWSTR id, IUIControl** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (!id) return E_INVALIDARG;
    return control_logic::FindChildById(children_, id, out);
  }
  STDMETHOD(HitTest)(const POINT* pt, IUIControl** out) override {
    return control_logic::HitTest(Self(), pt, out);
  }
  STDMETHOD(RemoveChild)(IUIControl* child) override {
    if (!child) return E_INVALIDARG;
    // Runs while the list still holds its reference, so the child lives through the walk. TakeOut
    // then drops that reference, which may be the last one.
    child->ReleaseTree();
    TakeOut(children_, child);
    return S_OK;
  }
  STDMETHOD(AddChild)(IUIControl* child) override {
    if (!child) return E_INVALIDARG;
    child->AddRef();
    children_.push_back(child);
    // The result is ignored because CopyFromTemplate sets the parent before it adds a control; the
    // second SetParent is refused and changes nothing.
    child->SetParent(Self());
    return S_OK;
  }
  STDMETHOD(AddTemplateCopy)(IUIControl* copy) override {
    if (!copy) return E_INVALIDARG;
    copy->AddRef();
    copies_.push_back(copy);
    return S_OK;
  }
  STDMETHOD(RemoveTemplateCopy)(IUIControl* copy) override {
    if (!copy) return E_INVALIDARG;
    TakeOut(copies_, copy);
    return S_OK;
  }
  // The returned code tells only how applying the value went. A name outside the common set yields
  // E_NOTIMPL, yet it is stored, passed to the copies and readable through GetAttribute.
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override {
    if (!name || !value) return E_INVALIDARG;
    // Stored before it is applied, because the "text" and "format" cases read both values back
    // from the store.
    attributes_.Set(name, value);
    for (size_t i = 0; i < copies_.size(); ++i)
      if (IUIControl* c = copies_[i]) c->OnTemplateAttribute(name, value);
    atl::CComPtr<IUIBaseControl> base = SelfBase();
    return control_logic::ApplyCommonAttribute(Self(), base, common_, name, value);
  }
  // A copy takes the change as if it were set on the copy itself, so it also travels on to copies
  // made from that copy.
  STDMETHOD(OnTemplateAttribute)(LPCWSTR name, LPCWSTR value) override {
    Self()->SetAttribute(name, value);
    return S_OK;
  }
  // S_FALSE with null means the store is empty, E_FAIL means it has other attributes but not this
  // one, and S_OK hands over a string the caller must free. S_FALSE passes SUCCEEDED, so callers
  // compare with S_OK or test the string.
  STDMETHOD(GetAttribute)(LPCWSTR name, BSTR* out) override {
    if (!name || !out) return E_INVALIDARG;
    *out = nullptr;
    if (attributes_.Empty()) return S_FALSE;
    const std::wstring* value = attributes_.Find(name);
    if (!value) return E_FAIL;
    *out = SysAllocStringLen(value->data(), static_cast<UINT>(value->size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  STDMETHOD_(HDC, GetDC)() override { return control_logic::StartWindowDC(); }
  STDMETHOD_(long, GetType)() override {
    // Stays -1 when the control has no base object to ask.
    ULONG type = static_cast<ULONG>(-1);
    if (atl::CComPtr<IUIBaseControl> base = SelfBase()) base->getType(&type);
    return static_cast<long>(type);
  }
  STDMETHOD(GetScriptEngine)(IUIScriptEngine** out) override {
    if (!out) return E_INVALIDARG;
    atl::CComPtr<IUIWindow> w = OwnerWindow(true);
    if (!w) return E_FAIL;
    return control_logic::WindowScriptEngine(w, out);
  }
  STDMETHOD(GetRect)(RECT* out) override { return control_logic::RectAttribute(Self(), out); }
  // The search starts at the parent, so a class that is a window itself reports its own handle
  // only by overriding this.
  STDMETHOD_(HWND, GetHWND)() override { return control_logic::AncestorWindowHandle(parent_); }
  STDMETHOD(ResolveSize)(SIZE* out, long availWidth, long availHeight) override {
    return control_logic::ResolveSize(Self(), out, availWidth, availHeight);
  }
  STDMETHOD(CalcRect)(RECT* out, long left, long top, long right, long bottom) override {
    return control_logic::CalcRect(Self(), out, left, top, right, bottom);
  }
  STDMETHOD(SaveStateDeep)() override { return control_logic::SaveStateDeep(Self()); }
  STDMETHOD(LoadStateDeep)() override { return control_logic::LoadStateDeep(Self()); }
  STDMETHOD(SaveState)(BSTR*) override { return S_OK; }
  STDMETHOD(LoadState)(BSTR) override { return S_OK; }
  STDMETHOD(SetFocused)(BOOL) override { return E_NOTIMPL; }
  STDMETHOD_(BOOL, IsUnfocused)() override { return focused_ == 0; }
  // A failure on this control ends the descent, but a child's failure is dropped and its siblings
  // still change. SetDrawDeep and RecoverLastStateDeep follow the same pattern.
  STDMETHOD(SetVisibleDeep)(BOOL visible) override {
    atl::CComPtr<IUIBaseControl> base = SelfBase();
    if (!base) return E_FAIL;
    HRESULT hr = base->put_visible(visible);
    if (FAILED(hr)) return hr;
    for (size_t i = 0; i < children_.size(); ++i)
      if (IUIControl* c = children_[i]) c->SetVisibleDeep(visible);
    return S_OK;
  }
  STDMETHOD_(BOOL, IsVisible)() override {
    LONG v = 0;
    if (atl::CComPtr<IUIBaseControl> base = SelfBase()) base->get_visible(&v);
    return v != 0;
  }
  STDMETHOD(CopyFromTemplate)(IUIControl* tmpl, BOOL attach) override {
    HRESULT hr = control_logic::CopyFromTemplate(Self(), tmpl, attach);
    return hr;
  }
  STDMETHOD(SetTimer)(UINT id, UINT elapse, BSTR func, BSTR param) override {
    if (!func || elapse == 0) return E_INVALIDARG;
    IUIWindow* w = ownerWindow_;
    // Keeps the queried interface referenced while w points to it; the held owner window needs no
    // extra reference.
    atl::CComQIPtr<IUIWindow> selfWindow;
    if (!w) {
      selfWindow = Self();
      w = selfWindow;
    }
    // Ancestors are not searched here, so a control that has no owner window yet and is no window
    // itself gets S_FALSE and no timer.
    if (!w) return S_FALSE;
    w->SetControlTimer(Self(), id, elapse);
    // A second call with the same id replaces the function and its argument.
    timers_[id] = std::make_pair(std::wstring(func), std::wstring(param ? param : L""));
    return S_OK;
  }
  STDMETHOD(KillTimer)(UINT id) override {
    IUIWindow* w = ownerWindow_;
    atl::CComQIPtr<IUIWindow> selfWindow;
    if (!w) {
      selfWindow = Self();
      w = selfWindow;
    }
    if (w) w->KillControlTimer(Self(), id);
    return S_OK;
  }
  STDMETHOD(FireOnload)(long, long) override {
    control_logic::RunAttributeScript(Self(), L"onload");
    return S_OK;
  }
  STDMETHOD(OnTimer)(UINT id) override {
    auto it = timers_.find(id);
    // A tick for an id that was never set here is ignored.
    if (it == timers_.end() || it->second.first.empty()) return S_OK;
    control_logic::RunTimerScript(Self(), id, it->second.first, it->second.second);
    return S_OK;
  }
  STDMETHOD(Paint)(HDC hdc, long stateIndex, BSTR text, long) override {
    return control_logic::Paint(Self(), common_, hdc, stateIndex, text);
  }
  STDMETHOD_(BOOL, IsMouseTransparent)() override { return !hitTestable_; }
  STDMETHOD(ResetVisibleDeep)() override { return control_logic::ResetVisibleDeep(Self()); }
  STDMETHOD(RecoverLastStateDeep)(BSTR stateId) override {
    if (!stateId) return E_INVALIDARG;
    atl::CComPtr<IUIBaseControl> base = SelfBase();
    if (!base) return E_FAIL;
    HRESULT hr = base->RecoverLastState(stateId);
    if (FAILED(hr)) return hr;
    for (size_t i = 0; i < children_.size(); ++i)
      if (IUIControl* c = children_[i]) c->RecoverLastStateDeep(stateId);
    return S_OK;
  }
  STDMETHOD(SetDrawDeep)(BOOL draw) override {
    atl::CComPtr<IUIBaseControl> base = SelfBase();
    if (!base) return E_FAIL;
    HRESULT hr = base->put_draw(draw);
    if (FAILED(hr)) return hr;
    for (size_t i = 0; i < children_.size(); ++i)
      if (IUIControl* c = children_[i]) c->SetDrawDeep(draw);
    return S_OK;
  }
  STDMETHOD_(void, DestructorSlot50)() override {}
  STDMETHOD(InvalidateRect)(const RECT* rect) override {
    // Unlike Invalidate, this does not hold the window it finds, and a control outside a window
    // has nothing to redraw.
    atl::CComPtr<IUIWindow> w = OwnerWindow(false);
    if (!w) return S_OK;
    return w->InvalidateRect(rect, TRUE);
  }
  STDMETHOD_(BOOL, IsDrawEnabled)() override {
    LONG v = 0;
    if (atl::CComPtr<IUIBaseControl> base = SelfBase()) base->get_draw(&v);
    return v != 0;
  }

  // FireAttributeScript of the control classes.
  void FireAttributeScript(LPCWSTR attributeName) { control_logic::RunAttributeScript(Self(), attributeName); }

 protected:
  IUIControl* Self() { return static_cast<IUIControl*>(owner_); }
  atl::CComPtr<IUIBaseControl> SelfBase() {
    // The query below serves classes that expose the interface without deriving from it. The
    // result can be null, so callers test it.
    if (IUIBaseControl* own = OwnBase()) return own;
    atl::CComPtr<IUIBaseControl> b;
    owner_->_InternalQueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(&b));
    return b;
  }
  // The class's own IUIBaseControl when it derives from it (the pointer its
  // interface map hands out), reached without a query; else null.
  IUIBaseControl* OwnBase() {
    // The branch is discarded for a T that does not derive from IUIBaseControl, where the cast
    // would not compile.
    if constexpr (std::is_base_of<IUIBaseControl, T>::value) return static_cast<IUIBaseControl*>(owner_);
    return nullptr;
  }
  // Takes the first entry of the control out of the list and releases it.
  static void TakeOut(std::vector<IUIControl*>& list, IUIControl* control) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == control) {
        // Erased before Release, which may destroy the control: the list must not keep a dead
        // pointer. A control that was added twice keeps its other entry.
        list.erase(it);
        control->Release();
        return;
      }
    }
  }
  // Lets go of the parent, the owner window and the image.
  void ReleaseLinks() {
    ReleaseAndClear(parent_);
    ReleaseAndClear(ownerWindow_);
    ReleaseAndClear(common_.image);
  }
  template <class I>
  static void ReleaseAndClear(I*& p) {
    if (I* q = p) {
      // Cleared before Release, so code that runs during the release finds null and not a dying
      // object.
      p = nullptr;
      q->Release();
    }
  }
  // The held owner window, else the control itself or its nearest ancestor
  // that is a window, which becomes the owner window when hold is set.
  atl::CComPtr<IUIWindow> OwnerWindow(bool hold) {
    if (ownerWindow_) return ownerWindow_;
    atl::CComPtr<IUIWindow> found;
    control_logic::FindWindowUpwards(Self(), &found);
    // Holding saves later searches but adds a counted reference, which ReleaseTree has to give
    // back.
    if (found && hold) SetOwnerWindow(found);
    return found;
  }

  // This same object seen as its concrete class; not a counted reference.
  T* owner_;
  CAttributeStore attributes_;
  // Timer id to script function name and argument text.
  std::map<UINT, std::pair<std::wstring, std::wstring>> timers_;
  std::vector<IUIControl*> children_;
  // A counted reference, not a plain back pointer, and thus one half of the cycle that ReleaseTree
  // breaks.
  IUIControl* parent_ = nullptr;
  IUIWindow* ownerWindow_ = nullptr;
  BOOL focused_ = 0;
  control_logic::CommonState common_;  // image, formatted text, flags, state count, drawing rect
  BOOL hitTestable_ = TRUE;
  // Controls made with this one as their template, each counted; SetAttribute repeats its calls on
  // them.
  std::vector<IUIControl*> copies_;
};
