/*
 * Manages the theme's reader and factory as counted references and measures text through the start
 * window. A setter takes its own reference and a getter adds one for its caller to release. The
 * first reader stays for the object's life, while a factory can be replaced.
 */
#include "ui_theme_object.h"

#include "start_window.h"

CUITheme::~CUITheme() {
  if (reader_) {
    reader_->ClosePackage();
    reader_->Release();
  }
  if (factory_) factory_->Release();
}

STDMETHODIMP CUITheme::GetTextMetrics(int fontIndex, TEXTMETRICW* out) {
  HWND start = nullptr;
  atl::CComPtr<IUIWindow> window;
  if (SUCCEEDED(GetStartWindow(this, &window))) start = window->GetHWND();
  return resources_.GetTextMetrics(fontIndex, out, start);
}

STDMETHODIMP_(void) CUITheme::SetThemeReader(IUIThemeReader* reader) {
  if (!reader || reader_) return;
  reader->AddRef();
  reader_ = reader;
}

STDMETHODIMP_(IUIThemeReader*) CUITheme::GetThemeReader() {
  if (reader_) reader_->AddRef();
  return reader_;
}

STDMETHODIMP_(void) CUITheme::SetThemeFactory(IUIThemeFactory* factory) {
  if (!factory) return;
  // AddRef precedes Release, so setting the factory already held cannot destroy it.
  factory->AddRef();
  if (factory_) factory_->Release();
  factory_ = factory;
}

STDMETHODIMP_(IUIThemeFactory*) CUITheme::GetThemeFactory() {
  if (factory_) factory_->AddRef();
  return factory_;
}
