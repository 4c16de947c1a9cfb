// Device identity: pages and layers stand for devices whose command XML
// carries the items "DeviceID" and "SerialNum".
#pragma once
#include <windows.h>

#include "VireoLib.h"
#include "ui_control.h"

// The index of the first child of `container` whose identity, read through
// `identity` (the child's id or data), names the same device as `key`:
// equal "DeviceID" or equal "SerialNum". *index is -1 when none does.
// Children whose identity is empty or is not command XML are passed over.
// Fails with the command object's error when the key does not load, or with
// the child access error.
HRESULT FindDeviceChild(IUIControl* container, LPCWSTR key, HRESULT(STDMETHODCALLTYPE IUIBaseControl::*identity)(BSTR*),
                        int* index);
