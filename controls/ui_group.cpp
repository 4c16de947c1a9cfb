/*
 * Gives the image button whose id equals the requested one the state 0x90 and the group's other
 * image buttons 0; a null id clears them all.
 */
#include "ui_group.h"

STDMETHODIMP CUIGroup::select(BSTR id) {
  for (UINT i = 0; i < GetChildCount(); ++i) {
    atl::CComPtr<IUIControl> child;
    if (FAILED(GetChild(i, &child)) || !child) continue;
    atl::CComQIPtr<IUIImageButton> button(child);
    if (!button) continue;
    atl::CComBSTR childId;
    child->GetAttribute(L"id", &childId);
    const bool chosen = id && childId && wcscmp(childId, id) == 0;
    button->changeState(chosen ? 0x90 : 0);
  }
  return S_OK;
}
