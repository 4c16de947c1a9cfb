// IUIBaseControlImpl: the IUIBaseControl members shared by every control,
// over the control's state record (current and last).
#pragma once
#include <windows.h>

#include "atl_ptr.h"
#include "base_control_logic.h"
#include "control_state.h"
#include "rect_string.h"
#include "ui_control.h"
#include "VireoLib.h"

// T is the concrete control and Itf the interface it implements. String getters return a copy that
// the caller frees. Setters write current_, and those other than put_id, put_text and put_draw
// first save the old value in last_. Changes to text, visibility, enabling and drawing ask for a
// repaint here; the others do not.
template <class T, class Itf>
class IUIBaseControlImpl : public Itf {
 public:
  // T is not yet constructed at this point, so its address is stored and nothing is called through
  // it.
  IUIBaseControlImpl() : owner_(static_cast<T*>(this)) {}
  virtual ~IUIBaseControlImpl() = default;

  // Outside the type library.
  virtual HRESULT GetTag(BSTR* out) { return CopyOut(current_.tag, out); }
  virtual HRESULT SetTag(LPCWSTR tag) {
    if (!tag) return E_INVALIDARG;
    last_.tag = current_.tag;
    current_.tag = tag;
    return S_OK;
  }

  STDMETHOD(get_id)(BSTR* pVal) override { return CopyOut(current_.id, pVal); }
  STDMETHOD(put_id)(BSTR v) override {
    if (!v) return E_INVALIDARG;
    current_.id = v;
    return S_OK;
  }
  // The text comes from the object's IUIControl and not from the state record, so an object
  // without that interface returns E_FAIL.
  STDMETHOD(get_text)(BSTR* pVal) override {
    if (!pVal) return E_INVALIDARG;
    atl::CComPtr<IUIControl> self = SelfControl();
    if (!self) return E_FAIL;
    return base_control::TextOf(self, pVal);
  }
  STDMETHOD(put_text)(BSTR v) override {
    if (!v) return E_INVALIDARG;
    atl::CComPtr<IUIControl> self = SelfControl();
    if (!self) return E_FAIL;
    // The attribute is set before the repaint is requested, so that the repaint finds the new
    // text.
    self->SetAttribute(L"text", v);
    return invalidate();
  }
  STDMETHOD(get_visible)(LONG* pVal) override { return LongOut(current_.visible, pVal); }
  STDMETHOD(put_visible)(LONG v) override {
    // Saved even when the value stays the same. From 1, putting 0 leaves 1 as the last value and
    // RecoverLastState brings it back; putting 0 a second time makes the last value 0 too.
    last_.visible = current_.visible;
    if (v != current_.visible) {
      current_.visible = v;
      invalidate();
    }
    return S_OK;
  }
  STDMETHOD(get_enabled)(LONG* pVal) override { return LongOut(current_.enabled, pVal); }
  STDMETHOD(put_enabled)(LONG v) override {
    last_.enabled = current_.enabled;
    current_.enabled = v;
    // Asks for a repaint even if the value did not change, unlike put_visible.
    invalidate();
    return S_OK;
  }
  STDMETHOD(invalidate)() override {
    atl::CComPtr<IUIControl> self = SelfControl();
    // An object without an IUIControl has nothing to repaint, and the call still succeeds.
    if (self) self->Invalidate();
    return S_OK;
  }
  STDMETHOD(get_tooltip)(BSTR* pVal) override { return CopyOut(current_.tooltip, pVal); }
  STDMETHOD(put_tooltip)(BSTR v) override { return PutKeepLast(&CUIControlState::tooltip, v); }
  STDMETHOD(put_rect)(BSTR v) override {
    if (!v) return E_INVALIDARG;
    // The rectangle is kept parsed, and get_rect builds its string anew, so the returned text may
    // differ in form from what was put.
    last_.rect = current_.rect;
    current_.rect = ParseRectString(v);
    return S_OK;
  }
  STDMETHOD(get_rect)(BSTR* pVal) override { return CopyOut(RectToString(current_.rect), pVal); }
  STDMETHOD(put_width)(BSTR v) override { return PutKeepLast(&CUIControlState::width, v); }
  STDMETHOD(get_width)(BSTR* pVal) override { return CopyOut(current_.width, pVal); }
  STDMETHOD(put_height)(BSTR v) override { return PutKeepLast(&CUIControlState::height, v); }
  STDMETHOD(get_height)(BSTR* pVal) override { return CopyOut(current_.height, pVal); }
  STDMETHOD(put_lockpos)(LONG v) override {
    last_.lockpos = current_.lockpos;
    current_.lockpos = v;
    return S_OK;
  }
  STDMETHOD(get_lockpos)(LONG* pVal) override { return LongOut(current_.lockpos, pVal); }
  STDMETHOD(put_bmpimage)(BSTR v) override {
    HRESULT hr = PutKeepLast(&CUIControlState::bmpimage, v);
    // A null string stops here, before it can reach SetAttribute. After this point the record has
    // changed, even if no IUIControl is found.
    if (FAILED(hr)) return hr;
    atl::CComPtr<IUIControl> self = SelfControl();
    if (!self) return E_FAIL;
    self->SetAttribute(L"image", v);
    return S_OK;
  }
  STDMETHOD(get_bmpimage)(BSTR* pVal) override { return CopyOut(current_.bmpimage, pVal); }
  STDMETHOD(GetAbsoluteValue)(LONG lBase, BSTR bstrVal, LONG* plRet) override {
    return base_control::AbsoluteValue(lBase, bstrVal, plRet);
  }
  STDMETHOD(get_top)(BSTR* pVal) override { return CopyOut(current_.top, pVal); }
  STDMETHOD(put_top)(BSTR v) override { return PutKeepLast(&CUIControlState::top, v); }
  STDMETHOD(get_bottom)(BSTR* pVal) override { return CopyOut(current_.bottom, pVal); }
  STDMETHOD(put_bottom)(BSTR v) override { return PutKeepLast(&CUIControlState::bottom, v); }
  STDMETHOD(get_left)(BSTR* pVal) override { return CopyOut(current_.left, pVal); }
  STDMETHOD(put_left)(BSTR v) override { return PutKeepLast(&CUIControlState::left, v); }
  STDMETHOD(get_right)(BSTR* pVal) override { return CopyOut(current_.right, pVal); }
  STDMETHOD(put_right)(BSTR v) override { return PutKeepLast(&CUIControlState::right, v); }
  STDMETHOD(getType)(ULONG* pdwType) override {
    if (!pdwType) return E_INVALIDARG;
    *pdwType = static_cast<ULONG>(current_.type);
    return S_OK;
  }
  STDMETHOD(settimer)(ULONG id, int elapse, BSTR func, BSTR param) override {
    // No timer is set without a function or with a zero interval; S_FALSE still counts as success.
    if (!func || elapse == 0) return S_FALSE;
    atl::CComPtr<IUIControl> self = SelfControl();
    if (!self) return E_FAIL;
    self->SetTimer(id, static_cast<UINT>(elapse), func, param);
    return S_OK;
  }
  STDMETHOD(killtimer)(ULONG id) override {
    atl::CComPtr<IUIControl> self = SelfControl();
    if (!self) return E_FAIL;
    self->KillTimer(id);
    return S_OK;
  }
  STDMETHOD(get_data)(BSTR* pVal) override { return CopyOut(current_.data, pVal); }
  STDMETHOD(put_data)(BSTR v) override { return PutKeepLast(&CUIControlState::data, v); }
  STDMETHOD(GetCapstone)(IDispatch* pVal, LONG type) override {
    if (!pVal) return E_INVALIDARG;
    atl::CComPtr<IUIControl> self = SelfControl();
    return base_control::Capstone(self, current_.rect, pVal, type);
  }
  STDMETHOD(get_draw)(LONG* pVal) override { return LongOut(current_.draw, pVal); }
  STDMETHOD(put_draw)(LONG v) override {
    // Requests a repaint on a real change alone, and keeps no last value.
    if (v != current_.draw) {
      current_.draw = v;
      invalidate();
    }
    return S_OK;
  }
  STDMETHOD(RecoverLastState)(BSTR stateId) override {
    // Visibility is the one state that can be recovered, and its name must match in case; null and
    // other names return E_NOTIMPL.
    if (!stateId || wcscmp(stateId, L"visible") != 0) return E_NOTIMPL;
    // Changes the record alone and requests no repaint. last_ stays as it is, so a second call
    // gives the same result.
    current_.visible = last_.visible;
    return S_OK;
  }

 protected:
  // The object's own IUIControl, when it has one.
  atl::CComPtr<IUIControl> SelfControl() {
    atl::CComPtr<IUIControl> c;
    // The query stores a counted reference, which keeps the control alive while the caller uses
    // it. If it fails, the pointer stays null, and callers test for that.
    owner_->_InternalQueryInterface(__uuidof(IUIControl), reinterpret_cast<void**>(&c));
    return c;
  }

  // The length is passed explicitly, so embedded null characters survive and an empty string gives
  // an empty BSTR, not null. A null result therefore means that memory ran out.
  static HRESULT CopyOut(const std::wstring& s, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  static HRESULT LongOut(long v, LONG* out) {
    if (!out) return E_INVALIDARG;
    *out = v;
    return S_OK;
  }
  // The field is chosen by a member pointer, so one body serves the string properties: with width
  // "10", putting "20" leaves "10" in last_ and "20" in current_. A null value changes neither.
  HRESULT PutKeepLast(std::wstring CUIControlState::*field, BSTR v) {
    if (!v) return E_INVALIDARG;
    last_.*field = current_.*field;
    current_.*field = v;
    return S_OK;
  }

  T* owner_;
  CUIControlState current_;
  // One step back for each field, saved by that field's own setter, so its values need not date
  // from the same moment.
  CUIControlState last_;
};
