// IUITheme: the theme object's drawing resources and tree services.
#pragma once
#include "interface_decl.h"
#include "ui_forward.h"

// Groups a window's scroll bar, track and maximum sizes in one struct and declares the COM
// interface through which callers get pens, fonts, brushes, colours and icons by index, find
// controls by id and build child controls from a theme node. The numbers at the line ends are
// vtable slots, with 0 to 2 taken by IUnknown, so the methods must keep their order and a new one
// belongs at the end.
struct UIWindowMetrics {
  int scrollBarWidth;
  int minTrackWidth;
  int minTrackHeight;
  int maxWidth;
  int maxHeight;
};

VIREO_INTERFACE(IUITheme, IUnknown, "C87940E7-9CD9-42D8-95B6-1950B5FDC5CA") {
  // CUIScriptOwner shares the script engine of this window when its own window has no script
  // attribute.
  STDMETHOD(GetOnloadControl)(IUIWindow** out) = 0;                          // 3
  STDMETHOD(GetMsgHandler)(IUIMsgHandler** out) = 0;                         // 4
  STDMETHOD_(HPEN, GetPen)(UINT index) = 0;                                  // 5
  STDMETHOD_(HFONT, GetFont)(UINT index) = 0;                                // 6
  STDMETHOD_(HBRUSH, GetBrush)(UINT index) = 0;                              // 7
  STDMETHOD_(COLORREF, GetColor)(UINT index) = 0;                            // 8
  STDMETHOD_(HICON, GetIcon)(int iconIndex, int size) = 0;                   // 9
  STDMETHOD(GetTextMetrics)(int fontIndex, TEXTMETRICW* out) = 0;            // 10
  STDMETHOD_(BOOL, GetColorPair)(UINT index, COLORREF* first, COLORREF* second) = 0;  // 11
  STDMETHOD(GetWindowMetrics)(UIWindowMetrics* out) = 0;                     // 12
  STDMETHOD(GetUIFlags)(BYTE** out) = 0;                                     // 13
  STDMETHOD_(void, SetUIFlags)(const WORD* flags) = 0;                       // 14
  STDMETHOD_(void, SetThemeReader)(IUIThemeReader* reader) = 0;              // 15
  // The returned pointer carries a reference for the caller: InitScript attaches it to a smart
  // pointer, which releases it.
  STDMETHOD_(IUIThemeReader*, GetThemeReader)() = 0;                         // 16
  STDMETHOD_(void, SetThemeFactory)(IUIThemeFactory* factory) = 0;           // 17
  STDMETHOD_(IUIThemeFactory*, GetThemeFactory)() = 0;                       // 18
  STDMETHOD_(HBITMAP, LoadSkinBitmap)(LPCWSTR name, long ignored) = 0;       // 19
  STDMETHOD(FindControl)(BSTR id, IUIWindow** out) = 0;                      // 20
  STDMETHOD(CreateSubControls)(IUIThemeNode* node, IUIControl* parent, IUIControlsMap* ownerMap,
                               IUIControl** out) = 0;                        // 21
};
