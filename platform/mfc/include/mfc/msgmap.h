// Message maps: tables of handlers, searched from a class up to its bases.
#pragma once
#include <windows.h>
#include "geometry.h"

#define afx_msg

// Turns window messages and commands into calls of member functions through static tables. A class
// that uses the macros gets one array of entries and a link to its base's map, so a search can
// start at the object's own class and go on upward. An entry pairs the message, code and id range
// to match with a captureless lambda that casts the target, unpacks the parameters and calls the
// handler. BEGIN_MESSAGE_MAP opens a function and its array, the ON_ macros add rows, and
// END_MESSAGE_MAP closes both.
class CCmdTarget;

// Calls one handler with the message's parameters (id: the command id).
typedef LRESULT (*AFX_PMSG_THUNK)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, UINT id);

// A parent's WM_NOTIFY as its child control sees it (ON_NOTIFY_REFLECT).
#define WM_REFLECT_NOTIFY_ (0x2000 + WM_NOTIFY)

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;  // WM_COMMAND: notification code; reflected WM_NOTIFY: its code
  UINT nID;    // WM_COMMAND: first and last command id
  UINT nLastID;
  AFX_PMSG_THUNK pfn;
};

// The base is linked by function, not by a pointer to its map, so the base's static table is
// reached only when a search asks for it.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// The static function names one class's map for use as a base link; the virtual one gives the map
// of the object's real class. Members declared after the macro are protected until another access
// specifier.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    typedef theClass ThisClass;                                                     \
    typedef baseClass TheBaseClass;                                                 \
    static const AFX_MSGMAP_ENTRY entries[] = {

// The row with a null pfn ends the array, which has no stored length, and gives a map without
// handlers its one element. The sizeof names ThisClass so that the typedef is used even in such a
// map.
#define END_MESSAGE_MAP()                                                              \
  {0, 0, 0, 0, nullptr}};                                                              \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &entries[0]}; \
  static_cast<void>(sizeof(ThisClass));                                                \
  return &messageMap;                                                                  \
  }

// call runs inside the lambda and must return an LRESULT itself. The static_cast checks nothing at
// run time, so the target has to be an object of the map's class or of one derived from it.
#define AFX_MSG_ENTRY_(msg, call)                                           \
  {msg, 0, 0, 0, [](CCmdTarget* t, WPARAM wParam, LPARAM lParam, UINT) -> LRESULT { \
     ThisClass* self = static_cast<ThisClass*>(t);                          \
     (void)wParam;                                                          \
     (void)lParam;                                                          \
     call;                                                                  \
   }},

#define AFX_MOUSE_ENTRY_(msg, fn) \
  AFX_MSG_ENTRY_(msg, self->fn(static_cast<UINT>(wParam), CPoint(lParam)); return 0)
// For lParam 0x001E0001 the handler gets a repeat count of 1 and flags of 0x1E, the scan code.
#define AFX_KEY_ENTRY_(msg, fn)                                                   \
  AFX_MSG_ENTRY_(msg, self->fn(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); \
                 return 0)

#define ON_WM_CREATE() \
  AFX_MSG_ENTRY_(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCTA>(lParam)))
#define ON_WM_DESTROY() AFX_MSG_ENTRY_(WM_DESTROY, self->OnDestroy(); return 0)
#define ON_WM_PAINT() AFX_MSG_ENTRY_(WM_PAINT, self->OnPaint(); return 0)
#define ON_WM_SIZE()                                                                          \
  AFX_MSG_ENTRY_(WM_SIZE, self->OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), \
                                       static_cast<short>(HIWORD(lParam)));                    \
                 return 0)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY_(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY_(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY_(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY_(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY_(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY_(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_CHAR() AFX_KEY_ENTRY_(WM_CHAR, OnChar)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY_(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY_(WM_KEYUP, OnKeyUp)
// wParam is the window that loses the focus here, and the one that gains it in WM_KILLFOCUS; it
// may be null. CWnd must be a complete type where the map is written.
#define ON_WM_SETFOCUS() \
  AFX_MSG_ENTRY_(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0)
#define ON_WM_KILLFOCUS() \
  AFX_MSG_ENTRY_(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY_(WM_SYSCHAR, OnSysChar)
// The non-client, cursor, capture and position messages of control bars.
#define ON_WM_CLOSE() AFX_MSG_ENTRY_(WM_CLOSE, self->OnClose(); return 0)
#define ON_WM_NCPAINT() AFX_MSG_ENTRY_(WM_NCPAINT, self->OnNcPaint(); return 0)
#define ON_WM_NCHITTEST() \
  AFX_MSG_ENTRY_(WM_NCHITTEST, return static_cast<LRESULT>(self->OnNcHitTest(CPoint(lParam))))
// With wParam FALSE, lParam points to a single RECT; that is where rgrc[0] lies in
// NCCALCSIZE_PARAMS, so a handler may then use rgrc[0] alone.
#define ON_WM_NCCALCSIZE()                                                                  \
  AFX_MSG_ENTRY_(WM_NCCALCSIZE, self->OnNcCalcSize(static_cast<BOOL>(wParam),                 \
                                                   reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); \
                 return 0)
#define ON_WM_NCLBUTTONDOWN() \
  AFX_MSG_ENTRY_(WM_NCLBUTTONDOWN, self->OnNcLButtonDown(static_cast<UINT>(wParam), CPoint(lParam)); return 0)
#define ON_WM_NCLBUTTONDBLCLK() \
  AFX_MSG_ENTRY_(WM_NCLBUTTONDBLCLK, self->OnNcLButtonDblClk(static_cast<UINT>(wParam), CPoint(lParam)); return 0)
// The low word is the hit-test code and the high word the mouse message. The handler's result goes
// back, since TRUE stops further processing of the cursor.
#define ON_WM_SETCURSOR()                                                                          \
  AFX_MSG_ENTRY_(WM_SETCURSOR, return self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                                        LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_MSG_ENTRY_(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return 0)
#define ON_WM_CAPTURECHANGED() \
  AFX_MSG_ENTRY_(WM_CAPTURECHANGED, self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))); return 0)
#define ON_MESSAGE(msg, fn) AFX_MSG_ENTRY_(msg, return self->fn(wParam, lParam))

#define ON_COMMAND(id, fn)                                                    \
  {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id),               \
   [](CCmdTarget* t, WPARAM, LPARAM, UINT) -> LRESULT {                      \
     static_cast<ThisClass*>(t)->fn();                                        \
     return 0;                                                                \
   }},
// id tells one handler which command came: with 100 to 103 as the range, command 102 calls
// fn(102).
#define ON_COMMAND_RANGE(first, last, fn)                                     \
  {WM_COMMAND, 0, static_cast<UINT>(first), static_cast<UINT>(last),          \
   [](CCmdTarget* t, WPARAM, LPARAM, UINT id) -> LRESULT {                   \
     static_cast<ThisClass*>(t)->fn(id);                                      \
     return 0;                                                                \
   }},

// A notification that the control sent to its parent, handled by the control:
// void fn(NMHDR* pNMHDR, LRESULT* pResult).
#define ON_NOTIFY_REFLECT(code, fn)                                          \
  {WM_REFLECT_NOTIFY_, static_cast<UINT>(code), 0, 0,                        \
   [](CCmdTarget* t, WPARAM, LPARAM lParam, UINT) -> LRESULT {              \
     LRESULT result = 0;                                                     \
     static_cast<ThisClass*>(t)->fn(reinterpret_cast<NMHDR*>(lParam), &result); \
     return result;                                                          \
   }},
