// The HTML engine's API: a window class that shows an HTML document, its
// notifications to the host, the DOM by element handles and the events of
// a page. Built over litehtml; measures and draws with GDI and GDI+.
#pragma once
#include <windows.h>

typedef void* HELEMENT;

typedef int HLDOM_RESULT;
enum {
  HLDOM_OK = 0,
  HLDOM_INVALID_HWND = 1,
  HLDOM_INVALID_HANDLE = 2,
  HLDOM_PASSIVE_HANDLE = 3,
  HLDOM_INVALID_PARAMETER = 4,
  HLDOM_OPERATION_FAILED = 5,
  HLDOM_OK_NOT_HANDLED = -1,
};

// Notifications: WM_NOTIFY to the callback, lParam an NMHDR.
enum : UINT {
  HLN_CREATE_CONTROL = 0xAFF + 1,
  HLN_LOAD_DATA = 0xAFF + 2,
  HLN_CONTROL_CREATED = 0xAFF + 3,
  HLN_DATA_LOADED = 0xAFF + 4,
  HLN_DOCUMENT_COMPLETE = 0xAFF + 5,
  HLN_UPDATE_UI = 0xAFF + 6,
  HLN_DESTROY_CONTROL = 0xAFF + 7,
  HLN_ATTACH_BEHAVIOR = 0xAFF + 8,
};

// Answers to HLN_LOAD_DATA.
enum { LOAD_OK = 0, LOAD_DISCARD = 1 };

// Data types of HLN_LOAD_DATA.
enum { HLRT_DATA_HTML = 0, HLRT_DATA_IMAGE = 1, HLRT_DATA_STYLE = 2, HLRT_DATA_CURSOR = 3, HLRT_DATA_SCRIPT = 4 };

struct NMHL_LOAD_DATA {
  NMHDR hdr;              // hwndFrom: the window of the requesting document
  LPCWSTR uri;            // combined with the document's URL
  LPVOID outData;         // set by the host to hand data without HTMLayoutDataReady
  DWORD outDataSize;
  UINT dataType;
  HELEMENT principal;     // the requesting document's root
  HELEMENT initiator;     // the element that asks, or null
};

struct NMHL_CREATE_CONTROL {
  NMHDR hdr;
  HELEMENT helement;
  HWND inHwndParent;
  HWND outControlHwnd;    // set by the host
  DWORD reserved1, reserved2;
};

struct NMHL_DATA_LOADED {
  NMHDR hdr;
  LPCWSTR uri;
  LPCBYTE data;
  DWORD dataSize;
  UINT dataType;
  UINT status;
};

struct NMHL_ATTACH_BEHAVIOR;
typedef BOOL(CALLBACK* LPELEMENT_EVENT_PROC)(LPVOID tag, HELEMENT he, UINT evtg, LPVOID prms);

struct NMHL_ATTACH_BEHAVIOR {
  NMHDR hdr;
  HELEMENT element;
  LPCSTR behaviorName;
  LPELEMENT_EVENT_PROC elementProc;  // set by the host
  LPVOID elementTag;
  UINT elementEvents;
};

typedef LRESULT(CALLBACK* LPHTMLAYOUT_NOTIFY)(UINT msg, WPARAM wParam, LPARAM lParam, LPVOID param);

// Event groups.
enum : UINT {
  HANDLE_INITIALIZATION = 0x0000,
  HANDLE_MOUSE = 0x0001,
  HANDLE_KEY = 0x0002,
  HANDLE_FOCUS = 0x0004,
  HANDLE_SCROLL = 0x0008,
  HANDLE_TIMER = 0x0010,
  HANDLE_SIZE = 0x0020,
  HANDLE_DRAW = 0x0040,
  HANDLE_DATA_ARRIVED = 0x0080,
  HANDLE_BEHAVIOR_EVENT = 0x0100,
  HANDLE_METHOD_CALL = 0x0200,
  HANDLE_EXCHANGE = 0x1000,
  HANDLE_GESTURE = 0x2000,
  HANDLE_ALL = 0xFFFF,
  DISABLE_INITIALIZATION = 0x80000000,
};

// Phase flags of an event's command word.
enum : UINT { SINKING = 0x8000, HANDLED = 0x10000 };

// Mouse events.
enum : UINT {
  MOUSE_ENTER = 0,
  MOUSE_LEAVE = 1,
  MOUSE_MOVE = 2,
  MOUSE_UP = 3,
  MOUSE_DOWN = 4,
  MOUSE_DCLICK = 5,
  MOUSE_WHEEL = 6,
  MOUSE_TICK = 7,
  MOUSE_IDLE = 8,
};

enum : UINT { MAIN_MOUSE_BUTTON = 1, PROP_MOUSE_BUTTON = 2, MIDDLE_MOUSE_BUTTON = 4 };

// Keyboard states of alt_state.
enum : UINT { CONTROL_KEY_PRESSED = 0x1, SHIFT_KEY_PRESSED = 0x2, ALT_KEY_PRESSED = 0x4 };

struct MOUSE_PARAMS {
  UINT cmd;          // MOUSE_EVENTS with the phase flags
  HELEMENT target;   // the element under the pointer
  POINT pos;         // relative to the element
  POINT pos_document;
  UINT button_state; // MOUSE_WHEEL: the notches turned (signed; positive away from the user)
  UINT alt_state;    // keyboard states
  UINT cursor_type;
  BOOL is_on_icon;
  HELEMENT dragging;
  UINT dragging_mode;
};

// Key events, to the element that has the focus (the root when none has).
enum : UINT { KEY_DOWN = 0, KEY_UP = 1, KEY_CHAR = 2 };

struct KEY_PARAMS {
  UINT cmd;          // KEY_EVENTS with the phase flags
  HELEMENT target;   // the focused element
  UINT key_code;     // KEY_DOWN, KEY_UP: the virtual key; KEY_CHAR: the character
  UINT alt_state;    // keyboard states
};

// Focus events: the element that loses the focus, then the one that gets it.
enum : UINT { FOCUS_LOST = 0, FOCUS_GOT = 1 };

struct FOCUS_PARAMS {
  UINT cmd;           // FOCUS_EVENTS with the phase flags
  HELEMENT target;    // the element losing or getting the focus
  BOOL by_mouse_click;
};

// A timer of HTMLayoutSetTimer, to the handlers of its element only.
struct TIMER_PARAMS {
  UINT_PTR timerId;  // 0: the element's timer
};

// Behavior events.
enum : UINT {
  BUTTON_CLICK = 0,
  BUTTON_PRESS = 1,
  BUTTON_STATE_CHANGED = 2,
  EDIT_VALUE_CHANGING = 3,
  EDIT_VALUE_CHANGED = 4,
  SELECT_SELECTION_CHANGED = 5,
  SELECT_STATE_CHANGED = 6,
  HYPERLINK_CLICK = 0x80,
  FIRST_APPLICATION_EVENT_CODE = 0x100,
};

struct BEHAVIOR_EVENT_PARAMS {
  UINT cmd;          // event code with the phase flags
  HELEMENT heTarget; // the element that raised it
  HELEMENT he;       // the element whose handler runs
  UINT_PTR reason;
};

struct INITIALIZATION_PARAMS {
  UINT cmd;  // BEHAVIOR_DETACH 0, BEHAVIOR_ATTACH 1
};
enum : UINT { BEHAVIOR_DETACH = 0, BEHAVIOR_ATTACH = 1 };

// HTMLayoutSetElementHtml modes.
enum : UINT {
  SIH_REPLACE_CONTENT = 0,
  SIH_INSERT_AT_START = 1,
  SIH_APPEND_AFTER_LAST = 2,
  SOH_REPLACE = 3,
  SOH_INSERT_BEFORE = 4,
  SOH_INSERT_AFTER = 5,
};

// HTMLayoutUpdateElementEx flags.
enum : UINT {
  RESET_STYLE_THIS = 0x0020,
  RESET_STYLE_DEEP = 0x0010,
  MEASURE_INPLACE = 0x0001,
  MEASURE_DEEP = 0x0002,
  REDRAW_NOW = 0x8000,
};

// HTMLayoutGetElementLocation areas.
enum : UINT {
  ROOT_RELATIVE = 0x01,
  SELF_RELATIVE = 0x02,
  CONTAINER_RELATIVE = 0x03,
  VIEW_RELATIVE = 0x04,
  CONTENT_BOX = 0x00,
  PADDING_BOX = 0x10,
  BORDER_BOX = 0x20,
  MARGIN_BOX = 0x30,
};

typedef VOID CALLBACK LPCWSTR_RECEIVER(LPCWSTR str, UINT length, LPVOID param);
typedef VOID CALLBACK LPCBYTE_RECEIVER(LPCBYTE bytes, UINT length, LPVOID param);
typedef VOID CALLBACK DEBUG_OUTPUT_PROC(LPVOID param, INT character);
// Answers TRUE to stop the enumeration.
typedef BOOL CALLBACK HTMLayoutElementCallback(HELEMENT he, LPVOID param);

// Values of form elements.
struct VALUE {
  UINT t;      // T_UNDEFINED 0, T_STRING 5
  UINT u;
  LPWSTR s;    // the text, owned by the value
  UINT length;
};
enum : UINT { T_UNDEFINED = 0, T_STRING = 5 };
enum : UINT { CVT_SIMPLE = 0 };

#ifdef __cplusplus
extern "C" {
#endif

LPCWSTR WINAPI HTMLayoutClassNameW();
// Offers a message to the engine; *handled tells whether it took it.
LRESULT WINAPI HTMLayoutProcND(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled);
VOID WINAPI HTMLayoutSetCallback(HWND hwnd, LPHTMLAYOUT_NOTIFY callback, LPVOID param);
BOOL WINAPI HTMLayoutWindowAttachEventHandler(HWND hwnd, LPELEMENT_EVENT_PROC proc, LPVOID tag, UINT subscription);
BOOL WINAPI HTMLayoutWindowDetachEventHandler(HWND hwnd, LPELEMENT_EVENT_PROC proc, LPVOID tag);
BOOL WINAPI HTMLayoutLoadFile(HWND hwnd, LPCWSTR filename);
BOOL WINAPI HTMLayoutLoadHtml(HWND hwnd, LPCBYTE html, UINT size);
BOOL WINAPI HTMLayoutLoadHtmlEx(HWND hwnd, LPCBYTE html, UINT size, LPCWSTR baseUrl);
BOOL WINAPI HTMLayoutSetMediaType(HWND hwnd, LPCWSTR mediaType);
INT WINAPI HTMLayoutGetMinWidth(HWND hwnd);
INT WINAPI HTMLayoutGetMinHeight(HWND hwnd, INT width);
// The data of a requested URL; copied (the caller may free it at once).
BOOL WINAPI HTMLayoutDataReady(HWND hwnd, LPCWSTR uri, LPCBYTE data, DWORD length);
// Combines a relative URL in buffer with the document's URL, in place.
BOOL WINAPI HTMLayoutCombineURL(HWND hwnd, LPWSTR buffer, DWORD bufferSize);
VOID WINAPI HTMLayoutSetupDebugOutput(LPVOID param, DEBUG_OUTPUT_PROC* proc);

HLDOM_RESULT WINAPI HTMLayout_UseElement(HELEMENT he);
HLDOM_RESULT WINAPI HTMLayout_UnuseElement(HELEMENT he);
HLDOM_RESULT WINAPI HTMLayoutGetRootElement(HWND hwnd, HELEMENT* root);
HLDOM_RESULT WINAPI HTMLayoutGetParentElement(HELEMENT he, HELEMENT* parent);
HLDOM_RESULT WINAPI HTMLayoutGetElementType(HELEMENT he, LPCSTR* tag);
HLDOM_RESULT WINAPI HTMLayoutGetChildrenCount(HELEMENT he, UINT* count);
HLDOM_RESULT WINAPI HTMLayoutGetNthChild(HELEMENT he, UINT n, HELEMENT* child);
HLDOM_RESULT WINAPI HTMLayoutGetElementHwnd(HELEMENT he, HWND* hwnd, BOOL rootWindow);
HLDOM_RESULT WINAPI HTMLayoutSelectElements(HELEMENT he, LPCSTR selector, HTMLayoutElementCallback* callback,
                                            LPVOID param);
// Elements below he (depth 0: whole depth) with the tag (null: any) and,
// when attrName is given, that attribute (with the value, when given).
HLDOM_RESULT WINAPI HTMLayoutVisitElements(HELEMENT he, LPCSTR tag, LPCSTR attrName, LPCWSTR attrValue,
                                           HTMLayoutElementCallback* callback, LPVOID param, DWORD depth);
HLDOM_RESULT WINAPI HTMLayoutGetAttributeByName(HELEMENT he, LPCSTR name, LPCWSTR* value);
HLDOM_RESULT WINAPI HTMLayoutSetAttributeByName(HELEMENT he, LPCSTR name, LPCWSTR value);
HLDOM_RESULT WINAPI HTMLayoutGetAttributeCount(HELEMENT he, LPUINT count);
HLDOM_RESULT WINAPI HTMLayoutGetStyleAttribute(HELEMENT he, LPCSTR name, LPCWSTR* value);
HLDOM_RESULT WINAPI HTMLayoutGetElementInnerTextCB(HELEMENT he, LPCWSTR_RECEIVER* receiver, LPVOID param);
HLDOM_RESULT WINAPI HTMLayoutSetElementInnerText16(HELEMENT he, LPCWSTR text, UINT length);
HLDOM_RESULT WINAPI HTMLayoutGetElementHtmlCB(HELEMENT he, BOOL outer, LPCBYTE_RECEIVER* receiver, LPVOID param);
HLDOM_RESULT WINAPI HTMLayoutSetElementHtml(HELEMENT he, const BYTE* html, DWORD length, UINT where);
HLDOM_RESULT WINAPI HTMLayoutDeleteElement(HELEMENT he);
HLDOM_RESULT WINAPI HTMLayoutUpdateElement(HELEMENT he, BOOL renderNow);
HLDOM_RESULT WINAPI HTMLayoutUpdateElementEx(HELEMENT he, UINT flags);
HLDOM_RESULT WINAPI HTMLayoutGetElementLocation(HELEMENT he, LPRECT location, UINT areas);
HLDOM_RESULT WINAPI HTMLayoutControlGetValue(HELEMENT he, VALUE* value);
// Starts (or restarts) the element's timer: TIMER events every `milliseconds`
// until it is set to 0, the element leaves the document or another document
// is loaded.
HLDOM_RESULT WINAPI HTMLayoutSetTimer(HELEMENT he, UINT milliseconds);
// Raises a behavior event of any code on the element (sinking, then bubbling).
HLDOM_RESULT WINAPI HTMLayoutSendEvent(HELEMENT he, UINT code, HELEMENT source, UINT_PTR reason, BOOL* handled);

UINT WINAPI ValueInit(VALUE* value);
UINT WINAPI ValueClear(VALUE* value);
// Turns the value into its text form in place.
UINT WINAPI ValueToString(VALUE* value, UINT how);
UINT WINAPI ValueStringData(const VALUE* value, LPCWSTR* chars, UINT* length);

#ifdef __cplusplus
}
#endif
