// CUIScriptOwner<T>: the part of a windowed control T that gives the window
// its script engine. T derives from it and lists IUIScriptOwner in its COM
// map; the window's own interfaces are reached through T's map.
#pragma once
#include <string>

#include "atl.h"
#include "dual_string.h"
#include "script_engine.h"
#include "ui_buffer.h"
#include "ui_control.h"
#include "ui_script.h"
#include "ui_theme.h"
#include "ui_theme_reader.h"
#include "ui_window.h"

template <class T>
class CUIScriptOwner : public IUIScriptOwner {
 public:
  virtual ~CUIScriptOwner() { CUIScriptOwner::DropScript(); }

  // An engine of the window's own when it has a "script" attribute (the
  // named files, then the window and the theme as named items), else the
  // start window's.
  STDMETHOD(InitScript)() override {
    engine_.Release();
    ownEngine_ = false;

    atl::CComPtr<IUIControl> self;
    static_cast<T*>(this)->_InternalQueryInterface(__uuidof(IUIControl), reinterpret_cast<void**>(&self));
    if (!self) return E_FAIL;
    atl::CComPtr<IUIControl> root;
    self->GetRoot(&root);
    atl::CComQIPtr<IUITheme> theme(root);
    if (!theme) return E_FAIL;

    atl::CComBSTR scripts;
    if (self->GetAttribute(L"script", &scripts) != S_OK) return ShareStartEngine(theme);

    atl::CComBSTR id;
    HRESULT hr = self->GetAttribute(L"id", &id);
    if (hr != S_OK) return FAILED(hr) ? hr : E_FAIL;
    hr = CreateScriptEngine(&engine_);
    if (FAILED(hr)) return hr;
    if (!engine_) return E_FAIL;
    ownEngine_ = true;
    hr = engine_->Init();
    if (FAILED(hr)) return hr;

    atl::CComPtr<IUIThemeReader> reader;
    reader.Attach(theme->GetThemeReader());
    if (!reader) return E_FAIL;
    AddScriptFiles(reader, scripts ? static_cast<const wchar_t*>(scripts) : L"");

    hr = engine_->AddNamedItem(id, self);
    if (FAILED(hr)) return hr;
    atl::CComBSTR themeId;
    if (root->GetAttribute(L"id", &themeId) == S_OK && themeId) {
      hr = engine_->AddNamedItem(themeId, root);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }

  STDMETHOD(GetScriptEngine)(IUIScriptEngine** engine) override {
    if (!engine) return E_INVALIDARG;
    *engine = nullptr;
    if (!engine_) return E_FAIL;
    return engine_.CopyTo(engine);
  }

  STDMETHOD_(void, DestructorSlot5)() override {}

  // Closes the window's engine (the window that owns it).
  STDMETHOD(CloseScript)() override {
    if (engine_) {
      engine_->Close();
      engine_.Release();
    }
    return S_OK;
  }

  // Drops the engine without closing it (a window that shares it).
  STDMETHOD(ReleaseScript)() override {
    engine_.Release();
    return S_OK;
  }

  // Closes an engine of the window's own, lets go of a shared one. An own
  // engine that is only released stays alive: it holds the window as a
  // named item and the scripting engine holds it as its site.
  HRESULT DropScript() {
    HRESULT hr = ownEngine_ ? CUIScriptOwner::CloseScript() : CUIScriptOwner::ReleaseScript();
    ownEngine_ = false;
    return hr;
  }
  bool OwnsScriptEngine() const { return ownEngine_ && engine_; }

 private:
  HRESULT ShareStartEngine(IUITheme* theme) {
    atl::CComPtr<IUIWindow> start;
    HRESULT hr = theme->GetOnloadControl(&start);
    if (FAILED(hr)) return hr;
    atl::CComQIPtr<IUIScriptOwner> owner(start);
    if (!owner) return E_FAIL;
    hr = owner->GetScriptEngine(&engine_);
    if (FAILED(hr)) return hr;
    return engine_ ? S_OK : E_FAIL;
  }

  // Each comma-separated name, blanks kept, read from the package as ANSI
  // text; a name that cannot be read or parsed is skipped.
  void AddScriptFiles(IUIThemeReader* reader, const wchar_t* names) {
    std::wstring list(names);
    size_t start = 0;
    for (;;) {
      size_t comma = list.find(L',', start);
      std::wstring name = list.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
      AddScriptFile(reader, name.c_str());
      if (comma == std::wstring::npos) break;
      start = comma + 1;
    }
  }

  void AddScriptFile(IUIThemeReader* reader, const wchar_t* name) {
    atl::CComPtr<IUIBuffer> buffer;
    if (FAILED(reader->LoadFile(name, &buffer)) || !buffer) return;
    const BYTE* data = buffer->GetData();
    const ULONG size = buffer->GetSize();
    if (!data || size == 0) return;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CDualString text(bytes.c_str());
    const wchar_t* wide = text.GetWideAcp();
    if (!wide) return;
    atl::CComBSTR code(wide);
    engine_->AddScript(code);
  }

  atl::CComPtr<IUIScriptEngine> engine_;
  bool ownEngine_ = false;
};
