/*
 * Writes and removes the HKEY_CLASSES_ROOT entries through which COM finds classes and their
 * application identifier. The public functions build key paths from their arguments and pass them
 * to helpers that return Win32 codes. RETURN_IF_ERROR turns the first failure into an HRESULT and
 * returns, so steps already done stay done. Unregistering can be repeated, since a missing key
 * counts as success.
 */
#include "atl_registry.h"

#include <string>

namespace atl {
namespace {

// Opens the key or creates it with its missing parents; a null name sets the key's default value.
LONG SetKeyValue(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& value) {
  HKEY key = nullptr;
  LONG rc = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  // REG_SZ data includes the terminating null in its byte count: Both has 4 characters, so (4 + 1)
  // * 2 = 10 bytes.
  rc = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return rc;
}

LONG CreateKey(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  LONG rc = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  if (rc == ERROR_SUCCESS) RegCloseKey(key);
  return rc;
}

// Removes a key with everything below it; a missing key is not an error.
LONG DeleteTree(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  LONG rc = RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | KEY_WRITE, &key);
  if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (rc != ERROR_SUCCESS) return rc;
  wchar_t name[256];
  for (;;) {
    DWORD len = 256;
    // Index 0 is read each time because deleting a subkey moves the next one into its place; a
    // rising index would skip keys.
    if (RegEnumKeyExW(key, 0, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    rc = DeleteTree(key, name);
    if (rc != ERROR_SUCCESS) break;
  }
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return rc;
  // RegDeleteKeyW refuses a key that still has subkeys, which is why the children go first.
  rc = RegDeleteKeyW(root, path.c_str());
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

// The do-while makes the macro one statement, so it can follow an if without braces, as it does
// for ThreadingModel.
#define RETURN_IF_ERROR(expr)                         \
  do {                                                \
    LONG rc_ = (expr);                                \
    if (rc_ != ERROR_SUCCESS) return HRESULT_FROM_WIN32(rc_); \
  } while (0)

}  // namespace

HRESULT RegisterClassKeys(const ClassRegistration& c, const wchar_t* prefix, const wchar_t* modulePath,
                          const wchar_t* appId) {
  // Prefix Lib and coclass Widget give progId Lib.Widget, versioned Lib.Widget.1 and title Widget
  // Class.
  const std::wstring progId = std::wstring(prefix) + L"." + c.coclass;
  const std::wstring versioned = progId + L".1";
  const std::wstring title = std::wstring(c.coclass) + L" Class";
  const std::wstring clsidKey = std::wstring(L"CLSID\\") + c.clsidText;

  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, versioned, nullptr, title));
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, versioned + L"\\CLSID", nullptr, c.clsidText));
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, progId, nullptr, title));
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, progId + L"\\CLSID", nullptr, c.clsidText));
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, progId + L"\\CurVer", nullptr, versioned));

  // Starts the class key afresh so that a value no longer written, such as ThreadingModel when it
  // is now null, does not survive.
  RETURN_IF_ERROR(DeleteTree(HKEY_CLASSES_ROOT, clsidKey));
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, clsidKey, nullptr, title));
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, clsidKey + L"\\ProgID", nullptr, versioned));
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, clsidKey + L"\\VersionIndependentProgID", nullptr, progId));
  RETURN_IF_ERROR(CreateKey(HKEY_CLASSES_ROOT, clsidKey + L"\\Programmable"));
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, clsidKey + L"\\InprocServer32", nullptr, modulePath));
  if (c.threadingModel)
    RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, clsidKey + L"\\InprocServer32", L"ThreadingModel",
                                c.threadingModel));
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, clsidKey, L"AppID", appId));
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, clsidKey + L"\\TypeLib", nullptr, c.typeLib));
  return S_OK;
}

HRESULT UnregisterClassKeys(const ClassRegistration& c, const wchar_t* prefix) {
  const std::wstring progId = std::wstring(prefix) + L"." + c.coclass;
  // The .1 key is a sibling of progId, not a child, so it needs its own delete.
  RETURN_IF_ERROR(DeleteTree(HKEY_CLASSES_ROOT, progId + L".1"));
  RETURN_IF_ERROR(DeleteTree(HKEY_CLASSES_ROOT, progId));
  RETURN_IF_ERROR(DeleteTree(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + c.clsidText));
  return S_OK;
}

HRESULT RegisterAppId(const wchar_t* appId, const wchar_t* name, const wchar_t* moduleName) {
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, std::wstring(L"AppID\\") + appId, nullptr, name));
  // The key named after the module leads to the identifier through its AppID value.
  RETURN_IF_ERROR(SetKeyValue(HKEY_CLASSES_ROOT, std::wstring(L"AppID\\") + moduleName, L"AppID", appId));
  return S_OK;
}

HRESULT UnregisterAppId(const wchar_t* appId, const wchar_t* moduleName) {
  RETURN_IF_ERROR(DeleteTree(HKEY_CLASSES_ROOT, std::wstring(L"AppID\\") + appId));
  RETURN_IF_ERROR(DeleteTree(HKEY_CLASSES_ROOT, std::wstring(L"AppID\\") + moduleName));
  return S_OK;
}

}  // namespace atl
