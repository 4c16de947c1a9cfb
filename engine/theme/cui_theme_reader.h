// CUIThemeReader: the engine's access to a theme package (entries as
// buffers or images, theme XML as nodes, folders extracted to disk).
#pragma once
#include <string>

#include "atl.h"
#include "ui_buffer.h"
#include "ui_theme_reader.h"
#include "unzipper.h"
#include "xml_util.h"

class CUIThemeReader : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                       public atl::CComCoClass<CUIThemeReader, &GUID_NULL>,
                       public IUIThemeReader {
 public:
  BEGIN_COM_MAP(CUIThemeReader)
    COM_INTERFACE_ENTRY(IUIThemeReader)
  END_COM_MAP()

  void FinalRelease();

  STDMETHOD(LoadImage)(LPCWSTR name, IUIImage** out) override;
  STDMETHOD(LoadFile)(LPCWSTR name, IUIBuffer** out) override;
  STDMETHOD(SelectNode)(IUIBuffer* buffer, BSTR xpath, IUIThemeNode** out) override;
  STDMETHOD(OpenPackage)(LPCWSTR path) override;
  STDMETHOD(ClosePackage)() override;
  STDMETHOD(ExtractFolder)(LPCWSTR prefix) override;
  STDMETHOD(SetUnzipFolder)(LPCWSTR folder) override;
  STDMETHOD(GetUnzipFolder)(BSTR* out) override;

 private:
  // A new buffer of the named entry's bytes followed by terminatorBytes zeros.
  HRESULT ReadEntry(LPCWSTR name, ULONG terminatorBytes, IUIBuffer** out);
  bool HasPackage() const { return zip_ && zip_->IsOpen(); }

  CUnzipper* zip_ = nullptr;
  XmlDocumentPtr document_;
  std::wstring unzipFolder_;
};
