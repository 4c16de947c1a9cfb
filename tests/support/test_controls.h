// Controls built from the engine's base templates for tests, a window
// double that records what controls ask of it, and a theme node double.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "atl.h"
#include "attribute_text.h"
#include "base_control_impl.h"
#include "container_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "ui_theme_node.h"
#include "ui_window.h"
#include "VireoLib.h"

namespace testing_support {

// Names of events, in the order controls saw them.
std::vector<std::wstring>& EventLog();

// IUIMessage::OnTimer and IUIControl::OnTimer share a name: a class that
// has both overrides the message one in a base of its own.
template <class T>
class TimerLoggingMessageImpl : public IUIMessageImpl<T> {
 public:
  STDMETHOD_(void, OnTimer)(UINT id) override {
    EventLog().push_back(L"timer:" + AttributeText(static_cast<T*>(this), L"id", L"") + L":" + std::to_wstring(id));
    IUIMessageImpl<T>::OnTimer(id);
  }
};

class CTestControl : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                     public atl::IDispatchImpl<IUIBaseControlImpl<CTestControl, IUIButton>, &IID_IUIButton,
                                               &LIBID_VireoLib, 1, 0>,
                     public IUIControlImpl<CTestControl>,
                     public TimerLoggingMessageImpl<CTestControl> {
 public:
  BEGIN_COM_MAP(CTestControl)
    COM_INTERFACE_ENTRY(IUIButton)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  STDMETHOD_(BOOL, OnLButtonUp)(UINT flags, int x, int y) override;
  STDMETHOD_(BOOL, OnLButtonDown)(UINT flags, int x, int y) override;
  STDMETHOD_(BOOL, OnMouseMove)(UINT flags, int x, int y) override;
  STDMETHOD_(void, OnMouseLeave)(WPARAM, LPARAM) override;
  STDMETHOD_(void, OnKeyDown)(WPARAM key, LPARAM data) override;
  STDMETHOD_(void, OnVScroll)(WPARAM code, HWND scrollBar) override;
  STDMETHOD(SetFocused)(BOOL focused) override;
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD(SaveState)(BSTR* xml) override;
  STDMETHOD(LoadState)(BSTR xml) override;
  STDMETHOD_(void, OnClose)(WPARAM w, LPARAM l) override;

  void SetType(long type) { current_.type = type; }
  void SetMouseTransparent() { hitTestable_ = FALSE; }
  const std::wstring& FormattedText() const { return common_.formattedText; }
  RECT DrawingRect() const { return common_.drawRect; }
  int StateCount() const { return common_.stateCount; }

  BOOL buttonUpAnswer = FALSE;
  BOOL buttonDownAnswer = FALSE;
  bool takesFocus = false;
  std::wstring stateToSave;
  std::vector<std::wstring> loadedStates;
};

// The window part of CTestWindow. It is a base of its own so that its
// GetHWND stays apart from IUIControl::GetHWND, as in the engine's windows.
class TestWindowPart : public IUIWindow {
 public:
  STDMETHOD_(HWND, GetHWND)() override { return hwnd; }
  STDMETHOD_(HWND, Create)(HWND, LPCWSTR, DWORD, DWORD, RECT, UINT) override { return nullptr; }
  STDMETHOD(ShowWindow)(int) override { return S_OK; }
  STDMETHOD(InvalidateRect)(const RECT* rect, BOOL) override {
    if (rect) invalidated.push_back(*rect);
    return S_OK;
  }
  STDMETHOD(SetControlTimer)(IUIControl*, UINT id, UINT elapse) override {
    timersSet.push_back({id, elapse});
    return S_OK;
  }
  STDMETHOD(KillControlTimer)(IUIControl*, UINT id) override {
    timersKilled.push_back(id);
    return S_OK;
  }

  HWND hwnd = nullptr;
  std::vector<RECT> invalidated;
  std::vector<std::pair<UINT, UINT>> timersSet;
  std::vector<UINT> timersKilled;
};

// A control that is also a window: records what controls ask of it.
class CTestWindow : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                    public atl::IDispatchImpl<IUIBaseControlImpl<CTestWindow, IUIButton>, &IID_IUIButton,
                                              &LIBID_VireoLib, 1, 0>,
                    public IUIControlImpl<CTestWindow>,
                    public TestWindowPart {
 public:
  BEGIN_COM_MAP(CTestWindow)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIWindow)
  END_COM_MAP()
};

// A layout container for the IUIContainer members.
class CTestContainer : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                       public atl::IDispatchImpl<IUIContainerImpl<CTestContainer, IUIVerticalLayout>,
                                                 &IID_IUIVerticalLayout, &LIBID_VireoLib, 1, 0>,
                       public IUIControlImpl<CTestContainer>,
                       public IUIContainerMessageImpl<CTestContainer> {
 public:
  BEGIN_COM_MAP(CTestContainer)
    COM_INTERFACE_ENTRY(IUIVerticalLayout)
    COM_INTERFACE_ENTRY(IUIContainer)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()
};

// A theme element held in memory: a name, attributes in order, children.
class FakeThemeNode : public atl::CComObjectRootEx<atl::CComSingleThreadModel>, public IUIThemeNode {
 public:
  BEGIN_COM_MAP(FakeThemeNode)
    COM_INTERFACE_ENTRY(IUIThemeNode)
  END_COM_MAP()

  STDMETHOD(GetName)(BSTR* out) override;
  STDMETHOD_(long, GetAttributeCount)() override { return static_cast<long>(attributes.size()); }
  STDMETHOD(GetAttributeAt)(long index, BSTR* name, BSTR* value) override;
  STDMETHOD(GetAttribute)(LPCWSTR name, BSTR* value) override;
  STDMETHOD_(long, GetChildCount)() override { return static_cast<long>(children.size()); }
  STDMETHOD(GetChild)(long index, IUIThemeNode** out) override;
  STDMETHOD(RemoveAttribute)(LPCWSTR name) override;
  STDMETHOD(SetXmlNode)(IUnknown*) override { return S_OK; }

  std::wstring name;
  std::vector<std::pair<std::wstring, std::wstring>> attributes;
  std::vector<atl::CComPtr<IUIThemeNode>> children;
};

template <class T>
using ObjectPtr = atl::CComPtr<atl::CComObject<T>>;

// New objects of the doubles above.
ObjectPtr<CTestControl> NewTestControl(long type = 2);
ObjectPtr<CTestWindow> NewTestWindow();
ObjectPtr<CTestContainer> NewTestContainer();
ObjectPtr<FakeThemeNode> NewNode(const std::wstring& name,
                                 std::vector<std::pair<std::wstring, std::wstring>> attributes = {});

// A child node appended to a node.
void AddChildNode(FakeThemeNode* parent, FakeThemeNode* child);

}  // namespace testing_support
