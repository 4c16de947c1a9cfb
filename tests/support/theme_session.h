// An engine created through COM with the sample host's site and factory,
// and short ways to reach the windows and controls of the theme it built.
#pragma once
#include <windows.h>

#include <string>

#include "VireoLib.h"
#include "atl_ptr.h"
#include "host_site.h"
#include "message_handler.h"
#include "ui_control.h"

namespace testing_support {

class ThemeSession {
 public:
  ThemeSession();
  ~ThemeSession();
  ThemeSession(const ThemeSession&) = delete;
  ThemeSession& operator=(const ThemeSession&) = delete;

  // A package of bin\test-themes (the theme XML inside is named like it).
  HRESULT Build(const std::wstring& name, const wchar_t* unzipFolder = nullptr);
  HRESULT BuildPackage(const std::wstring& package, const std::wstring& theme, const wchar_t* unzipFolder = nullptr);

  IUIEngine* Engine() { return engine_; }
  HostControlFactory* Factory() { return factory_; }
  HostSite* Site() { return site_; }

  // The current theme's manager, a top-level window and a control in it.
  atl::CComPtr<IUIManager> Manager();
  atl::CComPtr<IUIBaseControl> Window(const wchar_t* id);
  atl::CComPtr<IUIBaseControl> Control(const wchar_t* windowId, const wchar_t* id);
  // The same control's engine-internal interface.
  atl::CComPtr<IUIControl> ControlOf(const wchar_t* windowId, const wchar_t* id);
  HWND Hwnd(const wchar_t* windowId);
  std::wstring Data(IUIBaseControl* control);
  // Runs script code in a window's script engine.
  HRESULT RunScript(const wchar_t* windowId, const std::wstring& code);
  std::wstring Text(IUIBaseControl* control);

  // Dispatches posted messages for a while (or until done() is true).
  template <class Done>
  bool PumpUntil(DWORD ms, Done done) {
    DWORD start = GetTickCount();
    for (;;) {
      Pump();
      if (done()) return true;
      if (GetTickCount() - start > ms) return false;
      Sleep(10);
    }
  }
  void Pump();
  // Whether a WM_QUIT came since the last call (the main window closed).
  bool TakeQuit() {
    bool q = quit_;
    quit_ = false;
    return q;
  }

 private:
  bool quit_ = false;
  atl::CComPtr<IUIEngine> engine_;
  HostControlFactory* factory_ = nullptr;
  HostSite* site_ = nullptr;
};

}  // namespace testing_support
