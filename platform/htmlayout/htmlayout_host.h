// The wrapper classes over the engine's API that hosts build on: an element
// event sink, the notification host and the engine's window as a base.
#pragma once
#include <windows.h>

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

}  // namespace htmlayout

namespace WTL {

// The host of the engine's notifications: T overrides the handlers it needs.
template <class T>
class CHTMLayoutHost {
 public:
  virtual ~CHTMLayoutHost() = default;

  void SetCallback(HWND hwnd) { HTMLayoutSetCallback(hwnd, &CHTMLayoutHost::callback, static_cast<T*>(this)); }

  LRESULT OnLoadData(NMHL_LOAD_DATA*) { return LOAD_OK; }
  LRESULT OnDataLoaded(NMHL_DATA_LOADED*) { return 0; }
  LRESULT OnCreateControl(NMHL_CREATE_CONTROL*) { return 0; }
  LRESULT OnControlCreated(NMHL_CREATE_CONTROL*) { return 0; }
  LRESULT OnDestroyControl(NMHL_CREATE_CONTROL*) { return 0; }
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
      case HLN_DOCUMENT_COMPLETE: return self->OnDocumentComplete();
      case HLN_ATTACH_BEHAVIOR: return self->OnAttachBehavior(reinterpret_cast<NMHL_ATTACH_BEHAVIOR*>(header));
      default: return 0;
    }
  }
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
