/*
 * Turns a USB device path into a PendingDevice and a PendingDevice into command XML.
 * ParseUsbDevicePath fills the record and stamps it with the current time, and DeviceXml later
 * writes its fields as attribute values, each escaped by XmlAttributeText. The functions share no
 * state.
 */
#include "usb_device.h"

#include <time.h>

namespace {

std::wstring XmlAttributeText(const std::wstring& s) {
  std::wstring out;
  for (wchar_t c : s) {
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      case L'\'': out += L"&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

bool ParseUsbDevicePath(const std::wstring& path, PendingDevice* out) {
  size_t last = path.rfind(L'#');
  if (last == std::wstring::npos) return false;
  std::wstring cut = path.substr(0, last);
  // The search is case sensitive, so a path with VID_ is refused.
  size_t vid = cut.find(L"Vid_");
  size_t pid = cut.find(L"&Pid_");
  if (vid == std::wstring::npos || pid == std::wstring::npos || pid < vid + 4) return false;
  size_t productStart = pid + 5;
  if (productStart > cut.size()) return false;
  size_t hash = cut.find(L'#', productStart);
  if (hash == std::wstring::npos) return false;
  if (cut.rfind(L'#', productStart) == std::wstring::npos) return false;
  PendingDevice d;
  d.vendorId = cut.substr(vid + 4, pid - (vid + 4));
  d.productId = cut.substr(productStart, hash - productStart);
  d.serialNumber = cut.substr(hash + 1);
  d.removalTime = static_cast<long long>(_time64(nullptr));
  *out = d;
  // The output is written only on success; a refused path leaves it unchanged.
  return true;
}

std::wstring DeviceXml(const PendingDevice& d) {
  return L"<root CmdTye=\"\"><item name=\"DeviceID\" value=\"0x" + XmlAttributeText(d.vendorId) + L"_0x" +
         XmlAttributeText(d.productId) + L"\" /> <item name=\"SerialNum\" value=\"" +
         XmlAttributeText(d.serialNumber) + L"\" /> </root>";
}
