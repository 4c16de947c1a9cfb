// CUIBuffer: an owned block of bytes.
#pragma once
#include "atl.h"
#include "ui_buffer.h"

// Owns a heap block and its length, which change together: either both are empty, or data_ holds
// size_ bytes.
class CUIBuffer : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                  public atl::CComCoClass<CUIBuffer, &GUID_NULL>,
                  public IUIBuffer {
 public:
  BEGIN_COM_MAP(CUIBuffer)
    COM_INTERFACE_ENTRY(IUIBuffer)
  END_COM_MAP()

  void FinalRelease();

  STDMETHOD(SetData)(const BYTE* data, ULONG size) override;
  STDMETHOD_(ULONG, GetSize)() override { return size_; }
  // Lends the block without copying; the pointer dies at the next successful SetData.
  STDMETHOD_(BYTE*, GetData)() override { return data_; }
  STDMETHOD_(void, DestructorSlot6)() override {}

 private:
  BYTE* data_ = nullptr;
  ULONG size_ = 0;
};
