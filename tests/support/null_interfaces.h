// Do-nothing implementations of the engine's internal interfaces, for test
// doubles that override only what a test observes. Reference counting is
// the test's: objects live on the stack or are owned by the test.
#pragma once
#include "ui_control.h"
#include "ui_theme.h"
#include "ui_window.h"

#include <map>
#include <string>

namespace testing_support {

// Gives a double its IUnknown for one interface. QueryInterface knows just IUnknown and the
// interface's own uuid, so a double that must answer for more overrides it, as NullUITheme does.
// The count is kept for the test to read and never decides the object's lifetime.
template <class Itf>
class CountedUnknown : public Itf {
 public:
  // IUnknown and Itf.
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
    // Itf must be declared with a uuid, or __uuidof does not compile.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(Itf))) {
      *out = static_cast<Itf*>(this);
      // The pointer handed out carries a reference that the caller gives back with Release.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // A plain increment, not an interlocked one, so the count is reliable only while one thread uses
  // the object.
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  // Reaching 0 deletes nothing, which is what lets a double live on the stack. An extra Release
  // takes refs from 0 to -1, and the ULONG returned is then 4294967295.
  STDMETHOD_(ULONG, Release)() override { return --refs; }
  // Starts at 1 for the test's own hold. One QueryInterface makes it 2 and the matching Release
  // brings it back to 1, so any other value at the end shows an unbalanced caller.
  LONG refs = 1;
};

// Methods with an HRESULT answer E_NOTIMPL and do not write their out parameters, so a caller sees
// whatever it had put there. The BOOL answers describe a control that is visible, drawable, not
// focused and not transparent to the mouse, so code that checks these first still goes on to the
// methods a test overrides.
class NullUIControl : public CountedUnknown<IUIControl> {
 public:
  STDMETHOD(LoadAttributes)(IUIThemeNode*) override { return E_NOTIMPL; }
  STDMETHOD(ReleaseTree)() override { return E_NOTIMPL; }
  STDMETHOD(Invalidate)() override { return E_NOTIMPL; }
  STDMETHOD(Reserved6)(long) override { return E_NOTIMPL; }
  STDMETHOD_(BOOL, SetText)(LPCWSTR) override { return FALSE; }
  STDMETHOD(SetTooltip)(LPCWSTR) override { return E_NOTIMPL; }
  STDMETHOD(GetRoot)(IUIControl**) override { return E_NOTIMPL; }
  STDMETHOD(GetParent)(IUIControl**) override { return E_NOTIMPL; }
  STDMETHOD(SetParent)(IUIControl*) override { return E_NOTIMPL; }
  STDMETHOD(SetOwnerWindow)(IUIWindow*) override { return E_NOTIMPL; }
  STDMETHOD(GetOwnerWindow)(IUIWindow**) override { return E_NOTIMPL; }
  // With no children, a loop bounded by this count never reaches GetChild. An override of one
  // usually needs an override of the other.
  STDMETHOD_(UINT, GetChildCount)() override { return 0; }
  STDMETHOD(GetChild)(UINT, IUIControl**) override { return E_NOTIMPL; }
  STDMETHOD(FindChild)(LPCWSTR, IUIControl**) override { return E_NOTIMPL; }
  STDMETHOD(HitTest)(const POINT*, IUIControl**) override { return E_NOTIMPL; }
  STDMETHOD(RemoveChild)(IUIControl*) override { return E_NOTIMPL; }
  STDMETHOD(AddChild)(IUIControl*) override { return E_NOTIMPL; }
  STDMETHOD(AddTemplateCopy)(IUIControl*) override { return E_NOTIMPL; }
  STDMETHOD(RemoveTemplateCopy)(IUIControl*) override { return E_NOTIMPL; }
  STDMETHOD(SetAttribute)(LPCWSTR, LPCWSTR) override { return E_NOTIMPL; }
  STDMETHOD(OnTemplateAttribute)(LPCWSTR, LPCWSTR) override { return E_NOTIMPL; }
  STDMETHOD(GetAttribute)(LPCWSTR, BSTR*) override { return E_NOTIMPL; }
  STDMETHOD_(HDC, GetDC)() override { return nullptr; }
  STDMETHOD_(long, GetType)() override { return -1; }
  STDMETHOD(GetScriptEngine)(IUIScriptEngine**) override { return E_NOTIMPL; }
  STDMETHOD(GetRect)(RECT*) override { return E_NOTIMPL; }
  STDMETHOD_(HWND, GetHWND)() override { return nullptr; }
  STDMETHOD(ResolveSize)(SIZE*, long, long) override { return E_NOTIMPL; }
  STDMETHOD(CalcRect)(RECT*, long, long, long, long) override { return E_NOTIMPL; }
  STDMETHOD(SaveStateDeep)() override { return E_NOTIMPL; }
  STDMETHOD(LoadStateDeep)() override { return E_NOTIMPL; }
  STDMETHOD(SaveState)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(LoadState)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(SetFocused)(BOOL) override { return E_NOTIMPL; }
  STDMETHOD_(BOOL, IsUnfocused)() override { return TRUE; }
  STDMETHOD(SetVisibleDeep)(BOOL) override { return E_NOTIMPL; }
  STDMETHOD_(BOOL, IsVisible)() override { return TRUE; }
  STDMETHOD(CopyFromTemplate)(IUIControl*, BOOL) override { return E_NOTIMPL; }
  STDMETHOD(SetTimer)(UINT, UINT, BSTR, BSTR) override { return E_NOTIMPL; }
  STDMETHOD(KillTimer)(UINT) override { return E_NOTIMPL; }
  STDMETHOD(FireOnload)(long, long) override { return E_NOTIMPL; }
  STDMETHOD(OnTimer)(UINT) override { return E_NOTIMPL; }
  STDMETHOD(Paint)(HDC, long, BSTR, long) override { return E_NOTIMPL; }
  STDMETHOD_(BOOL, IsMouseTransparent)() override { return FALSE; }
  STDMETHOD(ResetVisibleDeep)() override { return E_NOTIMPL; }
  STDMETHOD(RecoverLastStateDeep)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(SetDrawDeep)(BOOL) override { return E_NOTIMPL; }
  // Destroys nothing, in keeping with Release: the test alone ends the object's life.
  STDMETHOD_(void, DestructorSlot50)() override {}
  STDMETHOD(InvalidateRect)(const RECT*) override { return E_NOTIMPL; }
  STDMETHOD_(BOOL, IsDrawEnabled)() override { return TRUE; }
};

// A control with an attribute map, answering GetAttribute as the control
// base does, and a root (itself when none is set).
class AttributeUIControl : public NullUIControl {
 public:
  // Three outcomes are kept apart: S_FALSE when the map is empty, E_FAIL when it has entries but
  // not this one, S_OK with a new BSTR that the caller frees. With only "id" set, asking for "id"
  // gives S_OK and asking for "text" gives E_FAIL.
  STDMETHOD(GetAttribute)(LPCWSTR name, BSTR* out) override {
    if (!name || !out) return E_INVALIDARG;
    // S_FALSE passes SUCCEEDED although out is not written, so a caller must set its BSTR to null
    // beforehand.
    if (attributes.empty()) return S_FALSE;
    auto it = attributes.find(name);
    if (it == attributes.end()) return E_FAIL;
    *out = SysAllocString(it->second.c_str());
    // An empty value still yields a non-null BSTR of length 0 and so S_OK; null means that the
    // allocation failed.
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  // The result is never null on success and carries a reference. It is counted on the control
  // returned, so with root set it is root's count that rises, not this one's.
  STDMETHOD(GetRoot)(IUIControl** out) override {
    if (!out) return E_INVALIDARG;
    *out = root ? root : static_cast<IUIControl*>(this);
    (*out)->AddRef();
    return S_OK;
  }

  // Names match exactly, case included.
  std::map<std::wstring, std::wstring> attributes;
  // Borrowed: no reference is taken, so the control set here must outlive its use through GetRoot.
  IUIControl* root = nullptr;
};

// A window without a handle: GetHWND and Create both give null, and the other calls fail without
// recording anything. TestWindowPart is the double to use when the requests themselves matter.
class NullUIWindow : public CountedUnknown<IUIWindow> {
 public:
  STDMETHOD_(HWND, GetHWND)() override { return nullptr; }
  STDMETHOD_(HWND, Create)(HWND, LPCWSTR, DWORD, DWORD, RECT, UINT) override { return nullptr; }
  STDMETHOD(ShowWindow)(int) override { return E_NOTIMPL; }
  STDMETHOD(InvalidateRect)(const RECT*, BOOL) override { return E_NOTIMPL; }
  STDMETHOD(SetControlTimer)(IUIControl*, UINT, UINT) override { return E_NOTIMPL; }
  STDMETHOD(KillControlTimer)(IUIControl*, UINT) override { return E_NOTIMPL; }
};

// A theme that is also a control; QueryInterface answers both.
class NullUITheme : public CountedUnknown<IUITheme> {
 public:
  // Replaces the base's version to add IUIControl, which this class does not implement itself but
  // passes on to the control member.
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IUITheme))) {
      *out = static_cast<IUITheme*>(this);
      AddRef();
      return S_OK;
    }
    // The reference is counted on the control, not on the theme. With no control set, the request
    // falls through to E_NOINTERFACE.
    if (control && IsEqualIID(iid, __uuidof(IUIControl))) return control->QueryInterface(iid, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // This getter, GetMsgHandler and FindControl clear their out pointer before failing, unlike the
  // getters of NullUIControl, so a caller that tests only the pointer also sees the failure.
  STDMETHOD(GetOnloadControl)(IUIWindow** out) override { if (out) *out = nullptr; return E_FAIL; }
  STDMETHOD(GetMsgHandler)(IUIMsgHandler** out) override { if (out) *out = nullptr; return E_FAIL; }
  STDMETHOD_(HPEN, GetPen)(UINT) override { return nullptr; }
  STDMETHOD_(HFONT, GetFont)(UINT) override { return nullptr; }
  STDMETHOD_(HBRUSH, GetBrush)(UINT) override { return nullptr; }
  // 0 is also the COLORREF of black, so the answer cannot be told from a real colour.
  STDMETHOD_(COLORREF, GetColor)(UINT) override { return 0; }
  STDMETHOD_(HICON, GetIcon)(int, int) override { return nullptr; }
  STDMETHOD(GetTextMetrics)(int, TEXTMETRICW*) override { return E_FAIL; }
  STDMETHOD_(BOOL, GetColorPair)(UINT, COLORREF*, COLORREF*) override { return FALSE; }
  STDMETHOD(GetWindowMetrics)(UIWindowMetrics*) override { return E_FAIL; }
  STDMETHOD(GetUIFlags)(BYTE**) override { return E_FAIL; }
  STDMETHOD_(void, SetUIFlags)(const WORD*) override {}
  STDMETHOD_(void, SetThemeReader)(IUIThemeReader*) override {}
  STDMETHOD_(IUIThemeReader*, GetThemeReader)() override { return nullptr; }
  STDMETHOD_(void, SetThemeFactory)(IUIThemeFactory*) override {}
  STDMETHOD_(IUIThemeFactory*, GetThemeFactory)() override { return nullptr; }
  STDMETHOD_(HBITMAP, LoadSkinBitmap)(LPCWSTR, long) override { return nullptr; }
  STDMETHOD(FindControl)(BSTR, IUIWindow** out) override { if (out) *out = nullptr; return E_FAIL; }
  // Fails without writing the last parameter, so the caller's pointer keeps its earlier value.
  STDMETHOD(CreateSubControls)(IUIThemeNode*, IUIControl*, IUIControlsMap*, IUIControl**) override { return E_FAIL; }

  // Borrowed, and null by default. The test keeps it alive for as long as the theme may be asked
  // for IUIControl.
  IUIControl* control = nullptr;
};

}  // namespace testing_support
