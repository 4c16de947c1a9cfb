// IUIProgressImpl: position and range of the progress bars, with the
// images both bars load from their attributes.
#pragma once
#include <windows.h>

#include "base_control_impl.h"
#include "ui_buffer.h"

template <class T, class Itf>
class IUIProgressImpl : public IUIBaseControlImpl<T, Itf> {
 public:
  STDMETHOD(get_pos)(ULONG* pVal) override {
    if (!pVal) return E_INVALIDARG;
    *pVal = position_;
    return S_OK;
  }
  STDMETHOD(put_pos)(ULONG v) override {
    position_ = v;
    return this->invalidate();
  }
  STDMETHOD(get_range)(ULONG* pVal) override {
    if (!pVal) return E_INVALIDARG;
    *pVal = range_;
    return S_OK;
  }
  STDMETHOD(put_range)(ULONG v) override {
    if (v == 0) return E_INVALIDARG;
    range_ = v;
    return S_OK;
  }

 protected:
  // Width of the part that position covers of a span, 64-bit, at most the span.
  LONG FilledPart(LONG span) const {
    if (span <= 0) return 0;
    ULONGLONG part = static_cast<ULONGLONG>(span) * position_ / range_;
    return part > static_cast<ULONGLONG>(span) ? span : static_cast<LONG>(part);
  }
  static void ReleaseImage(IUIImage*& image) {
    if (IUIImage* p = image) {
      image = nullptr;
      p->Release();
    }
  }

  ULONG position_ = 0;
  ULONG range_ = 100;
  BOOL extendable_ = FALSE;
  IUIImage* backImage_ = nullptr;
  IUIImage* progressImage_ = nullptr;
};
