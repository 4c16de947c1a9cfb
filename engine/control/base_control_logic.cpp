/*
 * Connects control data to scripts: TextOf turns the attribute store's results into what a text
 * getter reports, AbsoluteValue forwards to the global function of that name, and Capstone
 * publishes a rectangle as four properties of a script object. Nothing is kept between calls.
 */
#include "base_control_logic.h"

#include "atl_ptr.h"
#include "control_links.h"
#include "number_text.h"
#include "ui_window.h"

namespace base_control {

HRESULT TextOf(IUIControl* self, BSTR* out) {
  *out = nullptr;
  BSTR value = nullptr;
  HRESULT hr = self->GetAttribute(L"text", &value);
  if (hr == S_OK) {
    *out = value;
    return S_OK;
  }
  if (hr == S_FALSE) return S_OK;  // a control without any attribute
  return S_FALSE;                  // the attribute is absent
}

HRESULT AbsoluteValue(long base, BSTR text, LONG* out) {
  if (!text || !out) return E_INVALIDARG;
  long value = 0;
  // The leading :: is needed: without it the name would resolve to this very function and recurse
  // without end.
  HRESULT hr = ::AbsoluteValue(base, text, &value);
  if (SUCCEEDED(hr)) *out = value;
  return hr;
}

// coordinateType picks the space: 0 gives screen coordinates, 2 gives the primary screen from 0,0
// and ignores stored, and other values write stored unchanged. Only type 0 needs self.
HRESULT Capstone(IUIControl* self, const RECT& stored, IDispatch* target, long coordinateType) {
  RECT r = stored;
  if (coordinateType == 0) {
    if (!self) return S_FALSE;
    if (HWND hwnd = self->GetHWND()) {
      POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
      MapWindowPoints(hwnd, HWND_DESKTOP, corners, 2);
      r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    } else {
      // With no handle of its own, the control reports its owner window's whole screen rectangle
      // in place of stored.
      atl::CComPtr<IUIWindow> owner;
      self->GetOwnerWindow(&owner);
      if (owner && owner->GetHWND()) {
        GetWindowRect(owner->GetHWND(), &r);
      } else {
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        MapWindowPoints(GetDesktopWindow(), HWND_DESKTOP, corners, 2);
        r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
      }
    }
  } else if (coordinateType == 2) {
    r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const struct {
    const wchar_t* name;
    LONG value;
  } edges[] = {{L"left", r.left}, {L"top", r.top}, {L"right", r.right}, {L"bottom", r.bottom}};
  for (const auto& e : edges) {
    atl::CComVariant v(static_cast<long>(e.value));
    DispatchPutProperty(target, e.name, &v);
  }
  return S_OK;
}

}  // namespace base_control
