/*
 * Drives a whole engine from a test: the constructor creates it through COM and hands it a host
 * site, a build loads a theme, and the lookups then walk from the current theme's manager to a
 * window, and from that window's dialog to a control. Each lookup starts afresh from the engine,
 * so it follows a change of theme, and a failed step yields a null pointer instead of an error
 * code. Pump must run for posted work to happen.
 */
#include "theme_session.h"

#include <gtest/gtest.h>

#include "ui_script.h"

namespace testing_support {

ThemeSession::ThemeSession() {
  CLSID clsid = {};
  EXPECT_EQ(CLSIDFromProgID(L"Vireo.UIEngine", &clsid), S_OK);
  // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor cannot
  // do that; hence the null test before InitUIEngine.
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUIEngine, reinterpret_cast<void**>(&engine_)),
            S_OK);
  factory_ = new HostControlFactory();
  site_ = new HostSite(factory_);
  if (engine_) engine_->InitUIEngine(site_, nullptr);
}

ThemeSession::~ThemeSession() {
  if (engine_) {
    // The engine is shut down before its pointer goes. Messages it left behind are pumped next,
    // while site_ is still alive, because Pump calls PreTranslate on it.
    engine_->UnitUIEngine();
    engine_.Release();
  }
  Pump();
  site_->Release();
  factory_->Release();
}

HRESULT ThemeSession::Build(const std::wstring& name, const wchar_t* unzipFolder) {
  // The name serves twice: "demo" gives the package test-themes\demo.zip and the theme demo.xml.
  return BuildPackage(L"test-themes\\" + name + L".zip", name + L".xml", unzipFolder);
}

HRESULT ThemeSession::BuildPackage(const std::wstring& package, const std::wstring& theme,
                                   const wchar_t* unzipFolder) {
  atl::CComBSTR path(package.c_str()), name(theme.c_str()), folder(unzipFolder);
  return engine_->BuildTheme(path, name, folder);
}

atl::CComPtr<IUIManager> ThemeSession::Manager() {
  atl::CComPtr<IUIManager> manager;
  atl::CComPtr<IUnknown> theme;
  if (SUCCEEDED(engine_->GetCurrentTheme(&theme)) && theme)
    theme->QueryInterface(IID_IUIManager, reinterpret_cast<void**>(&manager));
  return manager;
}

atl::CComPtr<IUIBaseControl> ThemeSession::Window(const wchar_t* id) {
  atl::CComPtr<IUIBaseControl> window;
  atl::CComPtr<IUIManager> manager = Manager();
  atl::CComBSTR name(id);
  if (manager) manager->getcontrol(name, 2, &window);
  return window;
}

atl::CComPtr<IUIBaseControl> ThemeSession::Control(const wchar_t* windowId, const wchar_t* id) {
  atl::CComPtr<IUIBaseControl> control;
  atl::CComQIPtr<IUIDialog> dialog(Window(windowId));
  atl::CComBSTR name(id);
  if (dialog) dialog->child(name, &control);
  return control;
}

atl::CComPtr<IUIControl> ThemeSession::ControlOf(const wchar_t* windowId, const wchar_t* id) {
  atl::CComQIPtr<IUIControl> c(Control(windowId, id));
  return c;
}

HWND ThemeSession::Hwnd(const wchar_t* windowId) {
  HWND hwnd = nullptr;
  atl::CComBSTR id(windowId);
  engine_->GetWindowByWndID(id, &hwnd);
  return hwnd;
}

std::wstring ThemeSession::Data(IUIBaseControl* control) {
  atl::CComBSTR v;
  if (control) control->get_data(&v);
  // A null BSTR is a valid empty string, but std::wstring must not be built from a null pointer.
  return v ? std::wstring(v) : std::wstring();
}

std::wstring ThemeSession::Text(IUIBaseControl* control) {
  atl::CComBSTR v;
  if (control) control->get_text(&v);
  return v ? std::wstring(v) : std::wstring();
}

void ThemeSession::Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {  // the main window closed; the test decides what follows
      quit_ = true;
      // Draining goes on after WM_QUIT, so messages queued behind it are still delivered in this
      // call.
      continue;
    }
    // The site sees a message first; one it claims is neither translated nor dispatched.
    if (site_->PreTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

HRESULT ThemeSession::RunScript(const wchar_t* windowId, const std::wstring& code) {
  atl::CComQIPtr<IUIControl> window(Window(windowId));
  atl::CComPtr<IUIScriptEngine> engine;
  // An unknown window, a failed call and a null engine all end as E_FAIL, so that code alone does
  // not tell a script error from a wrong id.
  if (!window || FAILED(window->GetScriptEngine(&engine)) || !engine) return E_FAIL;
  atl::CComBSTR text(code.c_str());
  atl::CComVariant result;
  return engine->Execute(text, &result);
}

}  // namespace testing_support
