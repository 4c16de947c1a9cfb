// The address the browser's home page is opened at: the page followed by
// the connected device's serial number and id from its device XML.
#pragma once
#include <windows.h>

#include <string>

// Serial number ("SerialNum") and device id ("DeviceID") of device XML;
// the load's failure when the text is not command XML (both stay empty).
HRESULT ReadDeviceIdentity(LPCWSTR xml, std::wstring* serial, std::wstring* deviceId);

// UTF-8 bytes outside the unreserved characters (letters, digits, "-._~")
// written as %XX, so that a value cannot add parameters to the address.
std::wstring PercentEncode(const std::wstring& text);

// site + "?" + serial + "&" + device id, the values encoded.
std::wstring HomeAddress(const std::wstring& site, const std::wstring& serial, const std::wstring& deviceId);
