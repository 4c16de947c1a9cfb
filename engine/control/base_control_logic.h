// The parts of the IUIBaseControl members that need no template.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "ui_control.h"

namespace base_control {

// `text` get over the control's "text" attribute: S_FALSE and a null string
// when the attribute is absent, S_OK and null when it has no attributes.
HRESULT TextOf(IUIControl* self, BSTR* out);

HRESULT AbsoluteValue(long base, BSTR text, LONG* out);

// Writes left, top, right, bottom into a script object.
HRESULT Capstone(IUIControl* self, const RECT& stored, IDispatch* target, long coordinateType);

}  // namespace base_control
