// IUIBuffer (bytes) and IUIImage (a GDI+ image, animated when it has frames).
#pragma once
#include "interface_decl.h"

// Fixes the vtables through which a byte buffer is filled and then handed to an image's
// LoadFromBuffer. Declaration order is the binary layout, so moving or inserting a method breaks
// callers already compiled.
VIREO_INTERFACE(IUIBuffer, IUnknown, "C5597669-334F-4721-91F2-C675A6F04CEB") {
  STDMETHOD(SetData)(const BYTE* data, ULONG size) = 0;
  STDMETHOD_(ULONG, GetSize)() = 0;
  STDMETHOD_(BYTE*, GetData)() = 0;
  // IUnknown takes slots 0 to 2 and the methods above take 3 to 5, hence 6.
  VIREO_DESTRUCTOR_SLOT(6);
};

VIREO_INTERFACE(IUIImage, IUnknown, "39229E31-E779-407C-81EB-C32B75DD42C1") {
  STDMETHOD(LoadFromBuffer)(IUIBuffer* buffer) = 0;
  STDMETHOD(LoadFromFile)(LPCWSTR path) = 0;
  STDMETHOD_(UINT, GetWidth)() = 0;
  STDMETHOD_(UINT, GetHeight)() = 0;
  STDMETHOD(Draw)(HDC dc, int destX, int destY, int destWidth, int destHeight, int srcX, int srcY, int srcWidth,
                  int srcHeight) = 0;
  STDMETHOD_(HRGN, CreateRegion)(COLORREF key) = 0;
  STDMETHOD_(BOOL, IsAnimated)() = 0;
  STDMETHOD_(BOOL, IsStopped)() = 0;
  STDMETHOD(Stop)() = 0;
  STDMETHOD(Play)() = 0;
  VIREO_DESTRUCTOR_SLOT(13);
};
