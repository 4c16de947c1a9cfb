/*
 * Looks for the child control that stands for a given device. ReadKey loads the key's XML once
 * into a DeviceKey, then the loop loads the identity XML of one child after another and Matches
 * compares the items. The lowest matching index wins, and a search without a match still returns
 * S_OK with *index at -1.
 */
#include "device_match.h"

#include <string>

#include "atl_ptr.h"
#include "cmd_objects.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

struct DeviceKey {
  std::wstring deviceId;
  std::wstring serialNum;
};

HRESULT LoadCommand(LPCWSTR xml, CComPtr<ICmdInfo>& cmd) {
  HRESULT hr = CreateUSBDeviceInfoCmd(&cmd);
  if (FAILED(hr)) return hr;
  if (!cmd) return E_FAIL;
  return cmd->LoadXml(xml);
}

// The first non-empty value of each name wins, and reading stops once both are filled. A key with
// neither item still succeeds and then matches nothing.
HRESULT ReadKey(LPCWSTR xml, DeviceKey* key) {
  CComPtr<ICmdInfo> cmd;
  HRESULT hr = LoadCommand(xml, cmd);
  if (FAILED(hr)) return hr;
  for (int i = 0; i < cmd->GetCount() && (key->deviceId.empty() || key->serialNum.empty()); ++i) {
    CComBSTR name, value;
    if (FAILED(cmd->GetItem(i, &name, &value)) || !name) continue;
    std::wstring v = value ? static_cast<const wchar_t*>(value) : L"";
    if (key->deviceId.empty() && wcscmp(name, L"DeviceID") == 0) key->deviceId = v;
    else if (key->serialNum.empty() && wcscmp(name, L"SerialNum") == 0) key->serialNum = v;
  }
  return S_OK;
}

// An empty key item names no device, so it matches nothing.
bool SameItem(const std::wstring& keyValue, BSTR value) {
  return !keyValue.empty() && keyValue == (value ? static_cast<const wchar_t*>(value) : L"");
}

// One equal item is enough, even if the other differs. XML that does not load is a mismatch, not
// an error, so it does not end the search.
bool Matches(const DeviceKey& key, LPCWSTR identity) {
  CComPtr<ICmdInfo> cmd;
  if (FAILED(LoadCommand(identity, cmd))) return false;
  for (int i = 0; i < cmd->GetCount(); ++i) {
    CComBSTR name, value;
    if (FAILED(cmd->GetItem(i, &name, &value)) || !name) continue;
    if (wcscmp(name, L"DeviceID") == 0 && SameItem(key.deviceId, value)) return true;
    if (wcscmp(name, L"SerialNum") == 0 && SameItem(key.serialNum, value)) return true;
  }
  return false;
}

}  // namespace

HRESULT FindDeviceChild(IUIControl* container, LPCWSTR key, HRESULT(STDMETHODCALLTYPE IUIBaseControl::*identity)(BSTR*),
                        int* index) {
  if (!container || !key || !index) return E_INVALIDARG;
  *index = -1;
  DeviceKey wanted;
  HRESULT hr = ReadKey(key, &wanted);
  if (FAILED(hr)) return hr;
  for (UINT i = 0; i < container->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    hr = container->GetChild(i, &child);
    if (FAILED(hr)) return hr;
    CComQIPtr<IUIBaseControl> base(child);
    // Unlike an empty identity, a child without IUIBaseControl ends the search, with *index still
    // -1.
    if (!base) return E_FAIL;
    CComBSTR value;
    if (FAILED((static_cast<IUIBaseControl*>(base)->*identity)(&value)) || value.Length() == 0) continue;
    if (Matches(wanted, value)) {
      *index = static_cast<int>(i);
      return S_OK;
    }
  }
  return S_OK;
}
