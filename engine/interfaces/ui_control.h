// IUIControl: a node of the control tree (attributes, children, parent,
// owner window, geometry, state, timers, painting).
#pragma once
#include "interface_decl.h"
#include "ui_forward.h"

// Gives callers one vtable for handling a control of whatever kind: linking it into a tree,
// setting and reading attributes, measuring, painting, and saving or restoring state. The trailing
// numbers are vtable slots, counted from 3 because IUnknown holds 0 to 2. Callers are bound to
// these positions, so a method can't be moved, removed or inserted without recompiling both sides.
// Objects and strings come back through out pointers and, by COM rules, are then the caller's to
// release or free.
VIREO_INTERFACE(IUIControl, IUnknown, "4C5AC4BB-ED5F-4320-A185-4C348315ADED") {
  STDMETHOD(LoadAttributes)(IUIThemeNode* node) = 0;                       // 3
  STDMETHOD(ReleaseTree)() = 0;                                             // 4
  STDMETHOD(Invalidate)() = 0;                                              // 5
  // Keeps slot 6 occupied so that SetText stays at 7.
  STDMETHOD(Reserved6)(long reserved) = 0;                                  // 6
  // Returns a BOOL, not an HRESULT: SUCCEEDED would accept FALSE as well, since FALSE and S_OK are
  // both 0.
  STDMETHOD_(BOOL, SetText)(LPCWSTR text) = 0;                              // 7
  STDMETHOD(SetTooltip)(LPCWSTR text) = 0;                                  // 8
  STDMETHOD(GetRoot)(IUIControl** out) = 0;                                 // 9
  STDMETHOD(GetParent)(IUIControl** out) = 0;                               // 10
  STDMETHOD(SetParent)(IUIControl* parent) = 0;                             // 11
  STDMETHOD(SetOwnerWindow)(IUIWindow* window) = 0;                         // 12
  STDMETHOD(GetOwnerWindow)(IUIWindow** out) = 0;                           // 13
  STDMETHOD_(UINT, GetChildCount)() = 0;                                    // 14
  STDMETHOD(GetChild)(UINT index, IUIControl** out) = 0;                    // 15
  STDMETHOD(FindChild)(LPCWSTR id, IUIControl** out) = 0;                   // 16
  STDMETHOD(HitTest)(const POINT* pt, IUIControl** out) = 0;                // 17
  STDMETHOD(RemoveChild)(IUIControl* child) = 0;                            // 18
  STDMETHOD(AddChild)(IUIControl* child) = 0;                               // 19
  STDMETHOD(AddTemplateCopy)(IUIControl* copy) = 0;                         // 20
  STDMETHOD(RemoveTemplateCopy)(IUIControl* copy) = 0;                      // 21
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) = 0;                 // 22
  STDMETHOD(OnTemplateAttribute)(LPCWSTR name, LPCWSTR value) = 0;          // 23
  STDMETHOD(GetAttribute)(LPCWSTR name, BSTR* out) = 0;                     // 24
  // Inside an implementing class this name hides the Windows function, which then has to be called
  // as ::GetDC; the same goes for SetTimer, KillTimer and InvalidateRect.
  STDMETHOD_(HDC, GetDC)() = 0;                                             // 25
  STDMETHOD_(long, GetType)() = 0;                                          // 26
  STDMETHOD(GetScriptEngine)(IUIScriptEngine** out) = 0;                    // 27
  STDMETHOD(GetRect)(RECT* out) = 0;                                        // 28
  STDMETHOD_(HWND, GetHWND)() = 0;                                          // 29
  STDMETHOD(ResolveSize)(SIZE* out, long availWidth, long availHeight) = 0; // 30
  STDMETHOD(CalcRect)(RECT* out, long left, long top, long right, long bottom) = 0;  // 31
  STDMETHOD(SaveStateDeep)() = 0;                                           // 32
  STDMETHOD(LoadStateDeep)() = 0;                                           // 33
  STDMETHOD(SaveState)(BSTR* xml) = 0;                                      // 34
  // Takes the string by value, so the caller still owns it afterwards, unlike the one SaveState
  // hands out.
  STDMETHOD(LoadState)(BSTR xml) = 0;                                       // 35
  STDMETHOD(SetFocused)(BOOL focused) = 0;                                  // 36
  STDMETHOD_(BOOL, IsUnfocused)() = 0;                                      // 37
  STDMETHOD(SetVisibleDeep)(BOOL visible) = 0;                              // 38
  STDMETHOD_(BOOL, IsVisible)() = 0;                                        // 39
  STDMETHOD(CopyFromTemplate)(IUIControl* tmpl, BOOL attach) = 0;           // 40
  // func and param are BSTRs, so they need SysAllocString or the like; a plain wide literal lacks
  // the length prefix.
  STDMETHOD(SetTimer)(UINT id, UINT elapse, BSTR func, BSTR param) = 0;     // 41
  STDMETHOD(KillTimer)(UINT id) = 0;                                        // 42
  STDMETHOD(FireOnload)(long, long) = 0;                                    // 43
  // IUIMessage has an OnTimer with the same parameter but a void return, so one class can't
  // override both directly; an intermediate base has to separate them.
  STDMETHOD(OnTimer)(UINT id) = 0;                                          // 44
  STDMETHOD(Paint)(HDC hdc, long stateIndex, BSTR text, long reserved) = 0; // 45
  STDMETHOD_(BOOL, IsMouseTransparent)() = 0;                               // 46
  STDMETHOD(ResetVisibleDeep)() = 0;                                        // 47
  STDMETHOD(RecoverLastStateDeep)(BSTR stateId) = 0;                        // 48
  STDMETHOD(SetDrawDeep)(BOOL draw) = 0;                                    // 49
  // Two methods follow this placeholder. Without it InvalidateRect would move to slot 50, and a
  // caller using slot 51 would reach IsDrawEnabled instead.
  VIREO_DESTRUCTOR_SLOT(50);                                                // 50
  STDMETHOD(InvalidateRect)(const RECT* rect) = 0;                          // 51
  STDMETHOD_(BOOL, IsDrawEnabled)() = 0;                                    // 52
};
