// Device paths relayed by the host, and the device XML reported for a
// device that stays removed.
#pragma once
#include <string>

struct PendingDevice {
  std::wstring vendorId;
  std::wstring productId;
  std::wstring serialNumber;
  long long removalTime = 0;  // seconds since 1970

  // Pending removals are kept per device: vendor, product and serial number.
  std::wstring Key() const { return vendorId + L"&" + productId + L"#" + serialNumber; }
};

// \\?\USB#Vid_05c6&Pid_9018#1234ABCD#{GUID} gives 05c6, 9018, 1234ABCD.
bool ParseUsbDevicePath(const std::wstring& path, PendingDevice* out);

// The command XML of a removed device (items "DeviceID" and "SerialNum").
std::wstring DeviceXml(const PendingDevice& device);
