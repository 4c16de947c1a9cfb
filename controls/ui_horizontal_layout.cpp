#include "ui_horizontal_layout.h"

#include "container_paint.h"
#include "layout_flow.h"

STDMETHODIMP CUIHorizontalLayout::SetAttribute(LPCWSTR name, LPCWSTR value) {
  HRESULT hr = IUIControlImpl<CUIHorizontalLayout>::SetAttribute(name, value);
  if (SUCCEEDED(hr)) return hr;
  if (!name || !value) return E_INVALIDARG;
  ApplyLayoutAttribute(FlowAxis::kRow, name, value, &alignment_);
  return S_OK;
}

STDMETHODIMP_(BOOL) CUIHorizontalLayout::OnLayout(DWORD flags, const RECT* parent) {
  if (!parent) return FALSE;
  IUIContainerMessageImpl<CUIHorizontalLayout>::OnLayout(flags, parent);
  RECT own = {0, 0, 0, 0};
  GetRect(&own);
  return LayoutFlow(this, own, FlowAxis::kRow, alignment_);
}

STDMETHODIMP_(BOOL) CUIHorizontalLayout::OnPaint(HDC hdc, const RECT* paint) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  PaintContainerBackground(hdc, common_.image, common_.drawRect);
  return PaintContainerChildren(this, hdc, paint, PaintedChildren::kMeetingPaint);
}
