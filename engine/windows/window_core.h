// The state and message handling that every window shares: the control
// under the pointer, the focused control, tooltips and control timers.
#pragma once
#include <windows.h>
#include <map>

#include "ui_control.h"
#include "ui_controls_map.h"

class CUIWindowCore {
 public:
  CUIWindowCore() = default;
  ~CUIWindowCore();
  CUIWindowCore(const CUIWindowCore&) = delete;
  CUIWindowCore& operator=(const CUIWindowCore&) = delete;

  // The deepest visible, not transparent control under a client point.
  static HRESULT ControlAt(IUIControl* owner, POINT pt, IUIControl** out);

  void MouseMove(HWND hwnd, IUIControl* owner, int x, int y);
  // TRUE when a control took the press; otherwise the caller starts the
  // caption move.
  BOOL ButtonDown(IUIControl* owner, int x, int y);
  void ButtonUp(int x, int y);
  HRESULT KeyDown(IUIControlsMap* map, WPARAM key, LPARAM data);
  void Timer(UINT windowTimerId);
  void VScroll(HWND hwnd, IUIControl* owner, WPARAM code, HWND scrollBar);
  void Hover(HWND hwnd);
  void Leave();
  void Close();

  HRESULT SetControlTimer(HWND hwnd, IUIControl* control, UINT controlTimerId, UINT elapse);
  HRESULT KillControlTimer(HWND hwnd, IUIControl* control, UINT controlTimerId);

  IUIControl* Focused() const { return focused_; }
  IUIControl* Hovered() const { return hover_; }
  bool Tracking() const { return tracking_ != 0; }
  HWND Tooltip() const { return tooltip_; }
  int resized = 0;

 private:
  struct TimerTarget {
    IUIControl* control;
    UINT controlTimerId;
  };
  void SetHover(IUIControl* control);
  void ClearFocus();

  IUIControl* focused_ = nullptr;
  IUIControl* hover_ = nullptr;
  BYTE tracking_ = 0;
  HWND tooltip_ = nullptr;
  std::map<UINT, TimerTarget> timers_;
  UINT nextTimerId_ = 0;
};
