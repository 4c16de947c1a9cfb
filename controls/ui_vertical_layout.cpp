#include "ui_vertical_layout.h"

#include "container_paint.h"
#include "layout_flow.h"
#include "theme_registry.h"

STDMETHODIMP CUIVerticalLayout::SetAttribute(LPCWSTR name, LPCWSTR value) {
  HRESULT hr = IUIControlImpl<CUIVerticalLayout>::SetAttribute(name, value);
  if (SUCCEEDED(hr)) return hr;
  if (!name || !value) return E_INVALIDARG;
  ApplyLayoutAttribute(FlowAxis::kStack, name, value, &alignment_);
  return S_OK;
}

STDMETHODIMP_(BOOL) CUIVerticalLayout::OnLayout(DWORD flags, const RECT* parent) {
  if (!parent) return FALSE;
  IUIContainerMessageImpl<CUIVerticalLayout>::OnLayout(flags, parent);
  RECT own = {0, 0, 0, 0};
  GetRect(&own);
  return LayoutFlow(this, own, FlowAxis::kStack, alignment_);
}

STDMETHODIMP_(BOOL) CUIVerticalLayout::OnPaint(HDC hdc, const RECT* paint) {
  if (!IsDrawEnabled() || !IsVisible() || !GetThemeRegistry()->GetCurrentTheme()) return FALSE;
  PaintContainerBackground(hdc, common_.image, common_.drawRect);
  return PaintContainerChildren(this, hdc, paint, PaintedChildren::kNamedMeetingPaint);
}
