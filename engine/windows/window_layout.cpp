/*
 * Passes the rectangle on to the window's children through IUIMessage, skipping a child that
 * cannot be fetched or lacks that interface.
 */
#include "window_layout.h"

#include <string>

#include "atl_ptr.h"
#include "ui_message.h"

namespace {

bool AttributeVisible(IUIControl* c) {
  atl::CComBSTR v;
  if (c->GetAttribute(L"visible", &v) != S_OK || !v) return true;
  std::wstring s(v);
  CharUpperBuffW(&s[0], static_cast<DWORD>(s.size()));
  return s != L"FALSE";
}

}  // namespace

void LayoutWindowChildren(IUIControl* window, const RECT& rect) {
  const UINT count = window->GetChildCount();
  for (UINT i = 0; i < count; ++i) {
    atl::CComPtr<IUIControl> child;
    if (FAILED(window->GetChild(i, &child)) || !child) continue;
    // The attribute counts only among several children; a lone child is laid out even with
    // "visible" FALSE.
    if (count > 1 && !AttributeVisible(child)) continue;
    atl::CComQIPtr<IUIMessage> msg(child);
    if (msg) msg->OnLayout(count == 1 ? 0 : 0x10, &rect);
  }
}
