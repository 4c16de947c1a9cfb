// The wrapper classes over the engine's API that hosts build on: an element
// event sink, the notification host and the engine's window as a base.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <cwchar>

#include "htmlayout.h"

namespace htmlayout {

// Receives the events of the groups it subscribes to; answers TRUE for an
// event it handled.
class event_handler {
 public:
  explicit event_handler(UINT subscription = HANDLE_ALL) : subscribed_to(subscription) {}
  virtual ~event_handler() = default;

  virtual BOOL handle_mouse(HELEMENT, MOUSE_PARAMS&) { return FALSE; }
  virtual BOOL handle_key(HELEMENT, KEY_PARAMS&) { return FALSE; }
  virtual BOOL handle_focus(HELEMENT, FOCUS_PARAMS&) { return FALSE; }
  virtual BOOL handle_timer(HELEMENT, TIMER_PARAMS&) { return FALSE; }
  virtual BOOL handle_event(HELEMENT, BEHAVIOR_EVENT_PARAMS&) { return FALSE; }
  virtual void attached(HELEMENT) {}
  virtual void detached(HELEMENT) {}

  static BOOL CALLBACK element_proc(LPVOID tag, HELEMENT he, UINT group, LPVOID params) {
    auto* self = static_cast<event_handler*>(tag);
    if (!self || !params) return FALSE;
    switch (group) {
      case HANDLE_INITIALIZATION:
        if (static_cast<INITIALIZATION_PARAMS*>(params)->cmd == BEHAVIOR_ATTACH) self->attached(he);
        else self->detached(he);
        return TRUE;
      case HANDLE_MOUSE:
        return self->handle_mouse(he, *static_cast<MOUSE_PARAMS*>(params));
      case HANDLE_KEY:
        return self->handle_key(he, *static_cast<KEY_PARAMS*>(params));
      case HANDLE_FOCUS:
        return self->handle_focus(he, *static_cast<FOCUS_PARAMS*>(params));
      case HANDLE_TIMER:
        return self->handle_timer(he, *static_cast<TIMER_PARAMS*>(params));
      case HANDLE_BEHAVIOR_EVENT:
        return self->handle_event(he, *static_cast<BEHAVIOR_EVENT_PARAMS*>(params));
      default:
        return FALSE;
    }
  }

  UINT subscribed_to;
};

// A behavior that pages attach by name in their style sheets ("behavior:
// name"); every instance links itself into the process-wide list.
class behavior : public event_handler {
 public:
  behavior(UINT subscription, const char* name) : event_handler(subscription), name(name), next(first_) {
    first_ = this;
  }
  // The first behavior of that exact name, or null.
  static behavior* find(const char* name);

  const char* name;
  behavior* next;

 private:
  static behavior* first_;
};

// Loads a document as hosts do: the media type "contrast-screen" while the
// system's high contrast is on, else "screen", then the file.
inline BOOL load_document(HWND hwnd, LPCWSTR url) {
  HIGHCONTRASTW contrast = {sizeof(contrast)};
  bool high = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
              (contrast.dwFlags & HCF_HIGHCONTRASTON);
  HTMLayoutSetMediaType(hwnd, high ? L"contrast-screen" : L"screen");
  return HTMLayoutLoadFile(hwnd, url);
}

}  // namespace htmlayout

namespace WTL {

// The host of the engine's notifications: T overrides the handlers it needs.
template <class T>
class CHTMLayoutHost {
 public:
  virtual ~CHTMLayoutHost() = default;

  void SetCallback(HWND hwnd) {
    hostWindow_ = hwnd;
    HTMLayoutSetCallback(hwnd, &CHTMLayoutHost::callback, static_cast<T*>(this));
  }

  LRESULT OnLoadData(NMHL_LOAD_DATA*) { return LOAD_OK; }
  LRESULT OnDataLoaded(NMHL_DATA_LOADED*) { return 0; }
  // Native windows of elements: type "sys-datetime" a date picker,
  // "sys-calendar" a month calendar, an "iframe" a nested engine window
  // served by this host. Styles WS_CHILD|WS_VISIBLE|WS_TABSTOP, with
  // WS_DISABLED for a "disabled" attribute; the control id is the "id"
  // attribute when it is a decimal number, else 0.
  LRESULT OnCreateControl(NMHL_CREATE_CONTROL* request) {
    HELEMENT he = request->helement;
    HWND parent = request->inHwndParent;
    LPCSTR tag = nullptr;
    LPCWSTR type = nullptr;
    HTMLayoutGetElementType(he, &tag);
    HTMLayoutGetAttributeByName(he, "type", &type);
    Kind kind = tag && strcmp(tag, "iframe") == 0                   ? Kind::kFrame
                : type && wcscmp(type, L"sys-datetime") == 0        ? Kind::kDatePicker
                : type && wcscmp(type, L"sys-calendar") == 0        ? Kind::kCalendar
                                                                     : Kind::kNone;
    if (kind == Kind::kNone) return 0;
    LPCWSTR windowClass = HTMLayoutClassNameW();
    if (kind != Kind::kFrame) {
      INITCOMMONCONTROLSEX init = {sizeof(init), ICC_DATE_CLASSES};
      InitCommonControlsEx(&init);
      windowClass = kind == Kind::kDatePicker ? DATETIMEPICK_CLASSW : MONTHCAL_CLASSW;
    }
    LPCWSTR disabled = nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (HTMLayoutGetAttributeByName(he, "disabled", &disabled) == HLDOM_OK && disabled) style |= WS_DISABLED;
    RECT box = {0, 0, 0, 0};
    HTMLayoutGetElementLocation(he, &box, ROOT_RELATIVE | BORDER_BOX);
    // An element without a width of its own (an unsized inline element has
    // only its line's height) takes the window's own size.
    SIZE size = DefaultSize(kind);
    const bool sized = box.right - box.left >= 4;
    if (sized) size.cx = box.right - box.left;
    if (sized && box.bottom - box.top >= 4) size.cy = box.bottom - box.top;
    HWND child = CreateWindowExW(0, windowClass, L"", style, box.left, box.top, size.cx, size.cy, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ControlId(he))),
                                 EngineModule(), nullptr);
    if (!child) return 0;
    if (kind == Kind::kCalendar && (!sized || box.bottom - box.top < 4)) {
      RECT least = {0, 0, 0, 0};
      if (SendMessageW(child, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&least)))
        SetWindowPos(child, nullptr, 0, 0, least.right - least.left, least.bottom - least.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (kind == Kind::kFrame) LoadFrame(child, parent, he);
    request->outControlHwnd = child;
    return 0;
  }
  LRESULT OnControlCreated(NMHL_CREATE_CONTROL*) { return 0; }
  // A nested frame going away tells this host nothing more.
  LRESULT OnDestroyControl(NMHL_CREATE_CONTROL* request) {
    wchar_t name[32] = L"";
    if (GetClassNameW(request->outControlHwnd, name, 32) && wcscmp(name, HTMLayoutClassNameW()) == 0)
      HTMLayoutSetCallback(request->outControlHwnd, nullptr, nullptr);
    return 0;
  }
  LRESULT OnDocumentComplete() { return 0; }
  // Attaches a behavior of the process-wide list by its exact name.
  LRESULT OnAttachBehavior(NMHL_ATTACH_BEHAVIOR* request) {
    htmlayout::behavior* b = htmlayout::behavior::find(request->behaviorName);
    if (b) {
      request->elementProc = &htmlayout::event_handler::element_proc;
      request->elementTag = b;
      request->elementEvents = b->subscribed_to;
    }
    return 0;
  }

 private:
  enum class Kind { kNone, kDatePicker, kCalendar, kFrame };

  // The size of a window whose element's box has none.
  static SIZE DefaultSize(Kind kind) {
    switch (kind) {
      case Kind::kDatePicker: return SIZE{120, 22};
      case Kind::kCalendar: return SIZE{180, 160};
      default: return SIZE{300, 150};
    }
  }

  // The engine's window class belongs to the module that holds its code.
  static HINSTANCE EngineModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&HTMLayoutClassNameW), &module);
    return module;
  }

  static int ControlId(HELEMENT he) {
    LPCWSTR id = nullptr;
    if (HTMLayoutGetAttributeByName(he, "id", &id) != HLDOM_OK || !id || !*id) return 0;
    int value = 0;
    for (LPCWSTR c = id; *c; ++c) {
      if (*c < L'0' || *c > L'9' || value > 0xFFFF) return 0;
      value = value * 10 + (*c - L'0');
    }
    return value <= 0xFFFF ? value : 0;
  }

  // A frame shows an empty page first, then its "src" as a document loads.
  void LoadFrame(HWND frame, HWND parent, HELEMENT he) {
    HTMLayoutSetCallback(frame, &CHTMLayoutHost::callback, static_cast<T*>(this));
    static const char kEmpty[] = "<html><body style='margin:1px'></body></html>";
    HTMLayoutLoadHtml(frame, reinterpret_cast<LPCBYTE>(kEmpty), sizeof(kEmpty) - 1);
    LPCWSTR src = nullptr;
    if (HTMLayoutGetAttributeByName(he, "src", &src) != HLDOM_OK || !src || !*src) return;
    wchar_t url[2048];
    if (wcslen(src) >= 2048) return;
    wcscpy(url, src);
    if (!HTMLayoutCombineURL(parent, url, 2048)) return;
    htmlayout::load_document(frame, url);
  }

  static LRESULT CALLBACK callback(UINT msg, WPARAM, LPARAM lParam, LPVOID param) {
    T* self = static_cast<T*>(param);
    if (msg != WM_NOTIFY || !self || !lParam) return 0;
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
      case HLN_LOAD_DATA: return self->OnLoadData(reinterpret_cast<NMHL_LOAD_DATA*>(header));
      case HLN_DATA_LOADED: return self->OnDataLoaded(reinterpret_cast<NMHL_DATA_LOADED*>(header));
      case HLN_CREATE_CONTROL: return self->OnCreateControl(reinterpret_cast<NMHL_CREATE_CONTROL*>(header));
      case HLN_CONTROL_CREATED: return self->OnControlCreated(reinterpret_cast<NMHL_CREATE_CONTROL*>(header));
      case HLN_DESTROY_CONTROL: return self->OnDestroyControl(reinterpret_cast<NMHL_CREATE_CONTROL*>(header));
      case HLN_DOCUMENT_COMPLETE:
        // The host's own document; those of its nested frames are theirs.
        if (HWND own = static_cast<CHTMLayoutHost*>(self)->hostWindow_)
          if (header->hwndFrom != own) return 0;
        return self->OnDocumentComplete();
      case HLN_ATTACH_BEHAVIOR: return self->OnAttachBehavior(reinterpret_cast<NMHL_ATTACH_BEHAVIOR*>(header));
      default: return 0;
    }
  }

  HWND hostWindow_ = nullptr;
};

// The engine's window as the base of a window object.
template <class TBase>
class CHTMLayoutCtrlT : public TBase {
 public:
  static LPCWSTR GetWndClassName() { return HTMLayoutClassNameW(); }
  BOOL LoadFile(LPCWSTR path) { return HTMLayoutLoadFile(this->m_hWnd, path); }
  BOOL LoadHtml(LPCBYTE html, UINT size) { return HTMLayoutLoadHtml(this->m_hWnd, html, size); }
  HELEMENT GetRootElement() const {
    HELEMENT root = nullptr;
    HTMLayoutGetRootElement(this->m_hWnd, &root);
    return root;
  }
};

}  // namespace WTL
