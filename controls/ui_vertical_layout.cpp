/*
 * Paints a stacking container: nothing without a current theme, otherwise its background first and
 * then the chosen children on top.
 */
#include "ui_vertical_layout.h"

#include "container_paint.h"
#include "theme_registry.h"

STDMETHODIMP_(BOOL) CUIVerticalLayout::OnPaint(HDC hdc, const RECT* paint) {
  if (!IsDrawEnabled() || !IsVisible() || !GetThemeRegistry()->GetCurrentTheme()) return FALSE;
  PaintContainerBackground(hdc, common_.image, common_.drawRect);
  return PaintContainerChildren(this, hdc, paint, PaintedChildren::kNamedMeetingPaint);
}
