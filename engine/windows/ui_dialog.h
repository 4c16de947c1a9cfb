// CUIDialog: a theme's top-level window; the start dialog is the main window
// with the tray icon and the device tracking.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <map>

#include "atl.h"
#include "base_control_impl.h"
#include "base_window_impl.h"
#include "control_impl.h"
#include "held_icons.h"
#include "qx_sync.h"
#include "script_owner.h"
#include "usb_device.h"
#include "VireoLib.h"

// Private messages of the main window.
enum : UINT {
  // Keep the values in this block distinct and apart from the host range below, because the
  // message map compares message numbers and runs the first entry that fits.
  WM_UI_USBREMOVED = 0x78F,
  WM_UI_TRAYNOTIFY = 0x790,
  ID_TRAY_OPEN = 0x791,
  ID_TRAY_EXIT = 0x792,
  WM_UI_DEVICECHANGE = 0x793,
  WM_UI_HOSTMSG_FIRST = 0x1400,
  // MESSAGE_RANGE_HANDLER includes both ends, so 0x1500 itself still reaches OnHostMessage.
  WM_UI_HOSTMSG_LAST = 0x1500,
};

// The message filter of a main window (null for any other object).
CMessageFilter* DialogMessageFilter(IUnknown* window);

// One object plays several roles: COM object, node of the control tree, script owner, window and
// message filter. The templates take CUIDialog as a parameter so that their code can reach this
// class. CComSingleThreadModel counts references without interlocked operations, so the device
// worker thread must not call AddRef or Release on the dialog.
class CUIDialog : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                  public atl::CComCoClass<CUIDialog, &CLSID_UIDialog>,
                  public atl::IDispatchImpl<IUIBaseControlImpl<CUIDialog, IUIDialog>, &IID_IUIDialog,
                                            &LIBID_VireoLib, 1, 0>,
                  public IUIControlImpl<CUIDialog>,
                  public CUIScriptOwner<CUIDialog>,
                  public IUIBaseWindowImpl<CUIDialog, atl::CWindow>,
                  public CMessageFilter {
 public:
  BEGIN_COM_MAP(CUIDialog)
    COM_INTERFACE_ENTRY(IUIDialog)
    COM_INTERFACE_ENTRY(IUIWindow)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IUIControlsMap)
    COM_INTERFACE_ENTRY(IUIScriptOwner)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  DECLARE_WND_CLASS(L"VireoDialog")

  CUIDialog();
  ~CUIDialog() override;

  // IUIDialog
  STDMETHOD(close)() override;
  STDMETHOD(showwindow)(LONG cmdShow) override;
  // Not supported: a caller gets E_NOTIMPL and nothing happens.
  STDMETHOD(showToopTip)() override { return E_NOTIMPL; }
  // Both parameters are 32 bits wide, so in a 64-bit process a pointer does not fit through this
  // call.
  STDMETHOD(postmsg)(UINT msg, UINT wParam, LONG lParam) override;
  STDMETHOD(child)(BSTR id, IUIBaseControl** out) override { return WindowChild(id, out); }
  STDMETHOD(getVersion)(BSTR* version) override;
  STDMETHOD(domodel)() override;
  STDMETHOD(PreShow)() override;
  STDMETHOD(Wait)(int ms) override;
  // IUIBaseControl
  STDMETHOD(put_enabled)(LONG v) override;
  // IUIControl
  STDMETHOD(AddChild)(IUIControl* child) override;
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  STDMETHOD(FireOnload)(long, long) override;
  STDMETHOD(ReleaseTree)() override;

  // CMessageFilter
  BOOL PreTranslateMessage(MSG* msg) override;

  // Entries are tried from top to bottom. The chain to IUIBaseWindowImpl stands last, so the base
  // gets only messages that no entry above has handled; an entry placed after it would miss
  // whatever the base handles.
  BEGIN_MSG_MAP(CUIDialog)
    MESSAGE_HANDLER(WM_NCCREATE, OnNcCreate)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_GETICON, OnGetIcon)
    MESSAGE_HANDLER(WM_SETICON, OnSetIcon)
    MESSAGE_HANDLER(WM_SHOWWINDOW, OnShowing)
    MESSAGE_HANDLER(WM_WINDOWPOSCHANGING, OnShowing)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_CLOSE, OnClose)
    MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
    MESSAGE_RANGE_HANDLER(WM_UI_HOSTMSG_FIRST, WM_UI_HOSTMSG_LAST, OnHostMessage)
    MESSAGE_HANDLER(WM_DISPLAYCHANGE, OnDisplayChange)
    MESSAGE_HANDLER(WM_COMMAND, OnCommand)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnDoubleClick)
    MESSAGE_HANDLER(WM_UI_USBREMOVED, OnDeviceRemoved)
    MESSAGE_HANDLER(WM_UI_TRAYNOTIFY, OnTrayNotify)
    MESSAGE_HANDLER(WM_UI_DEVICECHANGE, OnDeviceChange)
    CHAIN_MSG_MAP(IUIBaseWindowImpl)
  END_MSG_MAP()

  void OnFinalMessage(HWND) override;

  // Calls a script function of the window's engine, without arguments or
  // with one; the result and failures are ignored.
  void CallScript(const wchar_t* name, const VARIANT* arg = nullptr);


 private:
  // The handlers share ATL's signature. The last argument is TRUE on entry; a handler that sets it
  // to FALSE lets the search go on to later entries and the base class.
  LRESULT OnNcCreate(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnGetIcon(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnSetIcon(UINT, WPARAM, LPARAM, BOOL&);
  // Serves both WM_SHOWWINDOW and WM_WINDOWPOSCHANGING, whose lParam differ in meaning, and the
  // second arrives at many moves and size changes. It has to cope with repeated calls.
  LRESULT OnShowing(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM, BOOL&);
  // Receives a whole range of messages, so the first argument is needed to tell them apart.
  LRESULT OnHostMessage(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnDisplayChange(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnCommand(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnSysCommand(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnDoubleClick(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnDeviceRemoved(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnTrayNotify(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnDeviceChange(UINT, WPARAM, LPARAM, BOOL&);

  HRESULT LoadLogo(LPCWSTR name);
  // The window's round region of that size.
  void SetShape(int width, int height, BOOL redraw);
  void AddTrayIcon();
  void ShowTrayMenu();
  void RestoreFromTray();
  void StartDeviceWorker();
  void StopDeviceWorker();
  // Static and __stdcall because a thread start routine has no this pointer; the window comes in
  // through the void pointer.
  static unsigned __stdcall DeviceRemovalWorker(void* window);
  void ReportOldRemovals();
  HWND StartWindowHandle();

  HICON logo_ = nullptr;
  CHeldIcons icons_;  // the window icons until it is first shown
  // No window has a size of -1, so the first real size always differs from this one.
  SIZE shape_ = {-1, -1};  // the size of the region last set
  int leftWidth_ = 10, rightWidth_ = 140, topHeight_ = 38, bottomHeight_ = 40;
  int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
  int modal_ = 0;

  // The shell identifies a tray icon by the window handle and icon id in this record, so changing
  // or removing the icon needs the same values it was added with.
  NOTIFYICONDATAW tray_ = {};
  bool trayShown_ = false;

  // One entry per PendingDevice::Key(): vendor 05c6, product 9018 and serial 1234ABCD give
  // 05c6&9018#1234ABCD.
  std::map<std::wstring, PendingDevice> pending_;
  // std::map does no locking, so access to pending_ from the window thread and the worker thread
  // must be serialized.
  CQxCriticalSection pendingLock_;
  // The idle value is -1, not null as for stopWorker_, so a null test does not detect a missing
  // worker. Windows also reads -1 as the current process, so it must not reach a wait call.
  HANDLE worker_ = reinterpret_cast<HANDLE>(-1);
  unsigned workerId_ = 0;
  HANDLE stopWorker_ = nullptr;
};
