// The main window's tray icon and its tracking of removed devices.
#include <time.h>

#include "atl_module.h"
#include "debug_log.h"
#include "thread_manager.h"
#include "ui_dialog.h"

namespace {
// The shell sends this number back in wParam, where OnTrayNotify checks it.
const UINT kTrayIconId = 202;
}

void CUIDialog::AddTrayIcon() {
  tray_ = NOTIFYICONDATAW{};
  // The shell tells from this size which version of the structure it is given.
  tray_.cbSize = 952;  // up to and including the item GUID
  tray_.hWnd = m_hWnd;
  tray_.uID = kTrayIconId;
  tray_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  tray_.uCallbackMessage = WM_UI_TRAYNOTIFY;
  tray_.hIcon = static_cast<HICON>(LoadImageW(atl::ModuleInstance(), MAKEINTRESOURCEW(209), IMAGE_ICON, 0, 0, 0));
  lstrcpynW(tray_.szTip, L"Halden手机助手", 128);
  // Remembered so that the destructor removes the icon only if it was added.
  trayShown_ = Shell_NotifyIconW(NIM_ADD, &tray_) != FALSE;
  ::ShowWindow(m_hWnd, SW_HIDE);
}

LRESULT CUIDialog::OnTrayNotify(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
  if (wParam != kTrayIconId) return 1;
  switch (static_cast<UINT>(lParam)) {
    // A double click brings a button-up, the double click and another button-up, so
    // RestoreFromTray can run several times in a row.
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      RestoreFromTray();
      break;
    case WM_RBUTTONUP:
      ShowTrayMenu();
      break;
  }
  return 0;
}

void CUIDialog::ShowTrayMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, ID_TRAY_OPEN, L"打开Halden手机助手");
  AppendMenuW(menu, MF_STRING, ID_TRAY_EXIT, L"退出");
  // Without the foreground the menu would stay open when the user clicks elsewhere.
  SetForegroundWindow(m_hWnd);
  POINT pt;
  GetCursorPos(&pt);
  // A cursor outside every monitor is brought back, in x, to the work area of the nearest one.
  if (!MonitorFromPoint(pt, MONITOR_DEFAULTTONULL)) {
    MONITORINFO info = {sizeof(info)};
    GetMonitorInfoW(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &info);
    if (pt.x < info.rcWork.left) pt.x = info.rcWork.left;
    if (pt.x > info.rcWork.right) pt.x = info.rcWork.right;
  }
  // The choice is not returned here: it arrives as WM_COMMAND in OnCommand. The call ends when the
  // menu closes, so the menu can be destroyed next.
  TrackPopupMenu(menu, 0, pt.x, pt.y, 0, m_hWnd, nullptr);
  DestroyMenu(menu);
}

void CUIDialog::RestoreFromTray() {
  CallScript(L"ChangeCloseBtnState");
  // A window hidden while maximized still counts as zoomed, so it comes back maximized.
  if (::IsZoomed(m_hWnd)) {
    CallScript(L"MaxMainWindow");
    ::ShowWindow(m_hWnd, SW_MAXIMIZE);
  } else {
    CallScript(L"RestoreWindow");
    ::ShowWindow(m_hWnd, SW_RESTORE);
  }
}

LRESULT CUIDialog::OnCommand(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
  switch (LOWORD(wParam)) {
    case ID_TRAY_OPEN:
      RestoreFromTray();
      return 0;
    case ID_TRAY_EXIT:
      Shell_NotifyIconW(NIM_DELETE, &tray_);
      // Keeps the destructor from removing the icon a second time.
      trayShown_ = false;
      CallScript(L"PreExit");
      return 0;
  }
  handled = FALSE;  // the shared map reflects commands of child windows
  return 0;
}

// lParam is a string from the process heap that this handler owns. It is copied and freed before
// the filters, so the early returns below leave nothing behind. wParam is 0 for an arrival and 1
// for a removal.
LRESULT CUIDialog::OnDeviceChange(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
  if (!lParam) return static_cast<LRESULT>(E_FAIL);
  auto* path = reinterpret_cast<wchar_t*>(lParam);
  std::wstring text(path);
  HeapFree(GetProcessHeap(), 0, path);
  if (text.find(L"USB") == std::wstring::npos) return 0;
  PendingDevice device;
  if ((wParam != 0 && wParam != 1) || !ParseUsbDevicePath(text, &device)) return 0;
  const wchar_t* event = wParam == 0 ? L"DBT_DEVICEARRIVAL" : L"DBT_DEVICEREMOVECOMPLETE";
  DebugLog(L"%ls: time=%d, vid=%ls, pid=%ls, sn=%ls\r\n", event, static_cast<int>(GetTickCount()),
           device.vendorId.c_str(), device.productId.c_str(), device.serialNumber.c_str());
  // The worker thread walks the same map in ReportOldRemovals.
  CQxAutoLock hold(&pendingLock_);
  if (wParam == 0) {
    pending_.erase(device.Key());  // the device came back: no report
  } else {
    pending_.emplace(device.Key(), device);  // an earlier removal keeps its time
  }
  return 0;
}

// Takes over the string that ReportOldRemovals posted. The variant holds its own copy, so the
// string can go before the script runs.
LRESULT CUIDialog::OnDeviceRemoved(UINT, WPARAM, LPARAM lParam, BOOL&) {
  auto* xml = reinterpret_cast<std::wstring*>(lParam);
  if (!xml) return 0;
  atl::CComVariant arg(xml->c_str());
  delete xml;
  CallScript(L"GuessRemovePdaByUSBInfo", &arg);
  return 0;
}

void CUIDialog::StartDeviceWorker() {
  // The handle value -1 stands for no worker, so a second start does nothing.
  if (worker_ != reinterpret_cast<HANDLE>(-1)) return;
  CThreadManager* threads = GetThreadManager();
  if (!threads) return;
  // A manual-reset event made before the thread starts, because the worker waits on it from its
  // first round.
  stopWorker_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE h = threads->StartThread(&CUIDialog::DeviceRemovalWorker, this, 0, &workerId_);
  worker_ = h ? h : reinterpret_cast<HANDLE>(-1);
}

void CUIDialog::StopDeviceWorker() {
  if (worker_ == reinterpret_cast<HANDLE>(-1)) return;
  SetEvent(stopWorker_);
  // The worker posts its messages and never sends them, so it does not need this thread to answer
  // while it is waited for. The event may be closed only after the thread has ended.
  WaitForSingleObject(worker_, INFINITE);  // the handle stays the thread manager's
  worker_ = reinterpret_cast<HANDLE>(-1);
  CloseHandle(stopWorker_);
  stopWorker_ = nullptr;
}

void CUIDialog::ReportOldRemovals() {
  CQxAutoLock hold(&pendingLock_);
  const long long now = static_cast<long long>(_time64(nullptr));
  for (auto it = pending_.begin(); it != pending_.end();) {
    const PendingDevice& d = it->second;
    const long long age = now - d.removalTime;
    // A device removed at second 100 is still kept at 105 (age 5) and reported at 106. If it
    // returns before that, OnDeviceChange erases the entry and no report is made.
    if (age <= 5) {
      ++it;
      continue;
    }
    auto* xml = new std::wstring(DeviceXml(d));
    // Once posted, the string belongs to the receiver; a failed post leaves it here to delete.
    if (!PostMessageW(m_hWnd, WM_UI_USBREMOVED, 0, reinterpret_cast<LPARAM>(xml))) delete xml;
    DebugLog(L"PostMessage: time=%d, vid=%ls, pid=%ls, sn=%ls\r\n", static_cast<int>(age), d.vendorId.c_str(),
             d.productId.c_str(), d.serialNumber.c_str());
    // d refers into this entry, so the entry goes only after its last use.
    it = pending_.erase(it);
  }
}

unsigned __stdcall CUIDialog::DeviceRemovalWorker(void* window) {
  auto* self = static_cast<CUIDialog*>(window);
  // Looks once at the start and then every 800 ms; a signalled event or a failed wait ends the
  // loop.
  do {
    self->ReportOldRemovals();
  } while (WaitForSingleObject(self->stopWorker_, 800) == WAIT_TIMEOUT);
  return 0;
}
