/*
 * Reads a device's serial number and id from command XML and appends them, encoded, to a page
 * address. ReadDeviceIdentity supplies the two texts and HomeAddress passes each through
 * PercentEncode before joining them.
 */
#include "home_address.h"

#include "atl_ptr.h"
#include "cmd_info.h"
#include "cmd_objects.h"

HRESULT ReadDeviceIdentity(LPCWSTR xml, std::wstring* serial, std::wstring* deviceId) {
  if (!serial || !deviceId) return E_INVALIDARG;
  serial->clear();
  deviceId->clear();
  atl::CComPtr<ICmdInfo> cmd;
  HRESULT hr = CreateUSBDeviceInfoCmd(&cmd);
  if (FAILED(hr)) return hr;
  if (!cmd) return E_FAIL;
  hr = cmd->LoadXml(xml ? xml : L"");
  if (FAILED(hr)) return hr;
  const int count = cmd->GetCount();
  // The scan ends once both texts are filled. An item with an empty value does not count, so a
  // later one of the same name can still supply it. Finding neither is still S_OK.
  for (int i = 0; i < count && (serial->empty() || deviceId->empty()); ++i) {
    atl::CComBSTR name, value;
    if (FAILED(cmd->GetItem(i, &name, &value)) || !name) continue;
    const wchar_t* v = value ? static_cast<const wchar_t*>(value) : L"";
    if (wcscmp(name, L"DeviceID") == 0) *deviceId = v;
    else if (wcscmp(name, L"SerialNum") == 0) *serial = v;
  }
  return S_OK;
}

std::wstring PercentEncode(const std::wstring& text) {
  if (text.empty()) return text;
  // The first call measures and the second fills. The explicit length keeps a terminator out of
  // the result.
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                  nullptr);
  std::string utf8(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0], bytes, nullptr, nullptr);
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring out;
  // Unsigned, because bytes from 0x80 up would otherwise give negative indexes into kHex. The
  // letter é is C3 A9 in UTF-8 and becomes %C3%A9.
  for (unsigned char c : utf8) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<wchar_t>(c);
    } else {
      out += L'%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::wstring HomeAddress(const std::wstring& site, const std::wstring& serial, const std::wstring& deviceId) {
  return site + L"?" + PercentEncode(serial) + L"&" + PercentEncode(deviceId);
}
