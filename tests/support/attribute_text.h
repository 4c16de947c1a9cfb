// A control's attribute as text, for assertions.
#pragma once
#include <string>

#include "atl_ptr.h"
#include "ui_control.h"

namespace testing_support {

// The value of the attribute, or absent when GetAttribute gives none.
inline std::wstring AttributeText(IUIControl* c, LPCWSTR name, const wchar_t* absent = L"<none>",
                                  HRESULT* hr = nullptr) {
  atl::CComBSTR v;
  HRESULT r = c->GetAttribute(name, &v);
  if (hr) *hr = r;
  return v ? std::wstring(v) : std::wstring(absent);
}

}  // namespace testing_support
