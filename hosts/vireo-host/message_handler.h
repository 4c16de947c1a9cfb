// The sample host's custom control factory and the control it makes for
// the theme's "msghandle": a control of the host's own that takes the
// private messages 0x1400 to 0x1500 of the main window.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "ui_control.h"
#include "ui_host.h"
#include "ui_theme_factory.h"
#include "ui_theme_node.h"

// Element name of the handler in the theme XML.
extern const wchar_t kHandlerElement[];

// The tree sees an invisible leaf: it has no children, window or size, and most drawing and state
// calls succeed without doing anything. The parts with real behaviour are the attributes, the
// parent link and HandleMessage.
class HostMessageHandler final : public IUIControl, public IUIMsgHandler {
 public:
  // IUnknown
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override { return InterlockedIncrement(&refs_); }
  STDMETHOD_(ULONG, Release)() override;

  // IUIMsgHandler
  STDMETHOD_(long, HandleMessage)(UINT msg, WPARAM wParam, LPARAM lParam, BSTR windowId) override;

  // IUIControl: a leaf of the tree that keeps its attributes and parent.
  STDMETHOD(LoadAttributes)(IUIThemeNode* node) override;
  // Drops the reference to the parent and may be called repeatedly. Attributes and recorded
  // messages stay, and SetParent is accepted again afterwards.
  STDMETHOD(ReleaseTree)() override;
  STDMETHOD(Invalidate)() override { return S_OK; }
  STDMETHOD(Reserved6)(long) override { return S_OK; }
  STDMETHOD_(BOOL, SetText)(LPCWSTR) override { return FALSE; }
  STDMETHOD(SetTooltip)(LPCWSTR) override { return S_OK; }
  STDMETHOD(GetRoot)(IUIControl** out) override;
  STDMETHOD(GetParent)(IUIControl** out) override;
  STDMETHOD(SetParent)(IUIControl* parent) override;
  STDMETHOD(SetOwnerWindow)(IUIWindow*) override { return S_OK; }
  STDMETHOD(GetOwnerWindow)(IUIWindow** out) override;
  STDMETHOD_(UINT, GetChildCount)() override { return 0; }
  // Fails for every index, in line with a child count of zero, and leaves the out pointer
  // unwritten, so callers have to test the result.
  STDMETHOD(GetChild)(UINT, IUIControl**) override { return E_OUTOFMEMORY; }
  STDMETHOD(FindChild)(LPCWSTR, IUIControl**) override { return E_FAIL; }
  STDMETHOD(HitTest)(const POINT*, IUIControl** out) override;
  STDMETHOD(RemoveChild)(IUIControl*) override { return S_OK; }
  STDMETHOD(AddChild)(IUIControl*) override { return E_NOTIMPL; }
  STDMETHOD(AddTemplateCopy)(IUIControl*) override { return E_NOTIMPL; }
  STDMETHOD(RemoveTemplateCopy)(IUIControl*) override { return S_OK; }
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  // Template attributes land in the same map as direct ones, so whichever is set last under a name
  // wins.
  STDMETHOD(OnTemplateAttribute)(LPCWSTR name, LPCWSTR value) override { return SetAttribute(name, value); }
  STDMETHOD(GetAttribute)(LPCWSTR name, BSTR* out) override;
  STDMETHOD_(HDC, GetDC)() override { return nullptr; }
  STDMETHOD_(long, GetType)() override { return -1; }
  STDMETHOD(GetScriptEngine)(IUIScriptEngine** out) override;
  STDMETHOD(GetRect)(RECT* out) override;
  STDMETHOD_(HWND, GetHWND)() override { return nullptr; }
  STDMETHOD(ResolveSize)(SIZE*, long, long) override { return E_NOTIMPL; }
  STDMETHOD(CalcRect)(RECT*, long, long, long, long) override { return E_NOTIMPL; }
  STDMETHOD(SaveStateDeep)() override { return S_OK; }
  STDMETHOD(LoadStateDeep)() override { return S_OK; }
  STDMETHOD(SaveState)(BSTR*) override { return S_OK; }
  STDMETHOD(LoadState)(BSTR) override { return S_OK; }
  STDMETHOD(SetFocused)(BOOL) override { return E_NOTIMPL; }
  STDMETHOD_(BOOL, IsUnfocused)() override { return TRUE; }
  STDMETHOD(SetVisibleDeep)(BOOL) override { return S_OK; }
  STDMETHOD_(BOOL, IsVisible)() override { return FALSE; }
  STDMETHOD(CopyFromTemplate)(IUIControl*, BOOL) override { return E_NOTIMPL; }
  // S_FALSE tells the caller that no timer was started, although the call is not an error.
  STDMETHOD(SetTimer)(UINT, UINT, BSTR, BSTR) override { return S_FALSE; }
  STDMETHOD(KillTimer)(UINT) override { return S_OK; }
  STDMETHOD(FireOnload)(long, long) override { return S_OK; }
  STDMETHOD(OnTimer)(UINT) override { return S_OK; }
  STDMETHOD(Paint)(HDC, long, BSTR, long) override { return S_OK; }
  // Agrees with HitTest, which reports no control under the pointer.
  STDMETHOD_(BOOL, IsMouseTransparent)() override { return TRUE; }
  STDMETHOD(ResetVisibleDeep)() override { return S_OK; }
  STDMETHOD(RecoverLastStateDeep)(BSTR) override { return S_OK; }
  STDMETHOD(SetDrawDeep)(BOOL) override { return S_OK; }
  STDMETHOD_(void, DestructorSlot50)() override {}
  STDMETHOD(InvalidateRect)(const RECT*) override { return S_OK; }
  STDMETHOD_(BOOL, IsDrawEnabled)() override { return FALSE; }

  // What the handler was sent, for the log and the tests.
  struct Received {
    UINT msg;
    // Both parameters are kept as plain numbers. If one carried an address, what it pointed to is
    // not copied and may be gone when the record is read.
    WPARAM wParam;
    LPARAM lParam;
    // A copy of the text, empty when the sender passed null, so the record does not depend on the
    // sender's BSTR.
    std::wstring windowId;
  };
  // This is the live list in order of arrival. HandleMessage appends to it, which can move the
  // elements, so do not hold on to references into it across messages.
  const std::vector<Received>& Messages() const { return received_; }

 private:
  // Private, so the object has to live on the heap and end through Release. ReleaseTree gives back
  // a parent reference that is still held.
  ~HostMessageHandler() { ReleaseTree(); }
  // Starts at one for the creator, who must not add a reference for itself.
  LONG refs_ = 1;
  // Owned reference, null while the control is outside a tree.
  IUIControl* parent_ = nullptr;
  std::map<std::wstring, std::wstring> attributes_;
  std::vector<Received> received_;
};

// Makes a HostMessageHandler for the handler element and declines every
// other element, which the library then makes itself.
class HostControlFactory final : public IUIThemeFactory {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override { return InterlockedIncrement(&refs_); }
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(CreateControl)(long, IUIControl** out) override;
  STDMETHOD(CreateFromNode)(IUIThemeNode* node, IUIControl** out) override;
  STDMETHOD(CreateByCustomFactory)(IUIThemeNode* node, IUIControl** out) override;

  // Borrowed pointer without an added reference, null until the first handler is made. The next
  // handler replaces it, so call AddRef to keep it longer.
  HostMessageHandler* LastHandler() const { return last_; }

 private:
  ~HostControlFactory();
  LONG refs_ = 1;
  // Owned reference. It keeps the latest handler and its messages readable even after the control
  // tree has released it.
  HostMessageHandler* last_ = nullptr;
};
