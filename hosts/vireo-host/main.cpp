// Sample host: creates the engine through COM, hands it the site and the
// INI file, builds the theme the INI names and runs the message loop until
// the main window closes (again after a theme switch).
#include <windows.h>
#include <stdio.h>

#include <string>

#include "VireoLib.h"
#include "atl_ptr.h"
#include "host_site.h"
#include "message_handler.h"

namespace {

std::wstring ExeFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring s(path);
  return s.substr(0, s.find_last_of(L'\\') + 1);
}

void RunMessageLoop(HostSite* site) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (site->PreTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

int Run(const std::wstring& iniPath) {
  atl::CComPtr<IUIEngine> engine;
  HRESULT hr = engine.CoCreateInstance(CLSID_UIEngine, nullptr, CLSCTX_INPROC_SERVER);
  if (FAILED(hr)) {
    fwprintf(stderr, L"vireo-host: cannot create Vireo.UIEngine (0x%08lX); is Vireo.dll registered?\n", hr);
    return 2;
  }
  auto* factory = new HostControlFactory();
  HostSite* site = new HostSite(factory);
  factory->Release();
  atl::CComBSTR ini(iniPath.c_str());
  engine->InitUIEngine(site, ini);

  atl::CComBSTR themePath, themeName, version;
  engine->GetThemePath(nullptr, &themePath);
  engine->GetThemeName(nullptr, &themeName);
  engine->GetAppVersion(&version);
  wprintf(L"vireo-host: version %ls, theme %ls in %ls\n", version.s_ ? version.s_ : L"", themeName.s_ ? themeName.s_ : L"",
          themePath.s_ ? themePath.s_ : L"");

  // Folders of the package (HTML pages) are unpacked next to the host.
  atl::CComBSTR unzipFolder((ExeFolder() + L"SkinData\\").c_str());
  hr = engine->BuildTheme(themePath, themeName, unzipFolder);
  if (FAILED(hr)) {
    fwprintf(stderr, L"vireo-host: BuildTheme failed (0x%08lX)\n", hr);
    engine->UnitUIEngine();
    site->Release();
    return 1;
  }
  do {
    engine->Active(SW_SHOW);
    RunMessageLoop(site);
  } while (engine->CheckState() == S_OK);
  engine->UnitUIEngine();
  site->Release();
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring ini = argc > 1 ? argv[1] : ExeFolder() + L"vireo-host.ini";
  CoInitialize(nullptr);
  int rc = Run(ini);
  CoUninitialize();
  return rc;
}
