// The screen resolution the input bar's widths are chosen for.
#include <windows.h>

#include <string.h>

#include "UdMenuBar.h"

int uiGetScreenDpi() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_CONFIG, "Display\\Settings", 0, KEY_READ, &key) != ERROR_SUCCESS) return 96;
  char value[16] = {};
  DWORD type = 0, size = sizeof(value) - 1;
  LONG rc = RegQueryValueExA(key, "DPILogicalX", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS && type == REG_SZ && strcmp(value, "120") == 0 ? 120 : 96;
}
