// Window objects: class registration (own classes and superclasses of
// system ones), message maps and the final-message hook.
#pragma once
#include <windows.h>

namespace atl {

template <DWORD Style, DWORD ExStyle = 0>
struct CWinTraits {
  static DWORD GetWndStyle(DWORD style) { return style ? style : Style; }
  static DWORD GetWndExStyle(DWORD exStyle) { return exStyle ? exStyle : ExStyle; }
};

// A window class: either our own or a superclass of an existing one.
struct WindowClassInfo {
  const wchar_t* name;       // null: a name made from the object's address
  const wchar_t* superclass; // an existing class to superclass, or null
  UINT style;
  HBRUSH background;
  ATOM atom;
  WNDPROC superProc;         // the superclass's procedure, once registered
};

class CWindow {
 public:
  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }
  BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
};

// The part every window object shares: the window procedure and the
// bookkeeping of messages in progress.
class CWindowImplRoot : public CWindow {
 public:
  CWindowImplRoot() = default;
  virtual ~CWindowImplRoot();
  CWindowImplRoot(const CWindowImplRoot&) = delete;
  CWindowImplRoot& operator=(const CWindowImplRoot&) = delete;

  virtual BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                    DWORD mapId = 0) = 0;
  // Runs after the window is gone and every message for it has returned.
  virtual void OnFinalMessage(HWND) {}

  // Lets go of the window without destroying it: the window gets back the
  // procedure of its class (a superclass's original one) and no longer
  // reaches this object. Answers the window, null when there was none.
  HWND DetachWindow();

  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(m_pfnSuperWindowProc, m_hWnd, msg, wParam, lParam);
  }
  LRESULT DefWindowProc() {
    return m_pCurrentMsg ? DefWindowProc(m_pCurrentMsg->message, m_pCurrentMsg->wParam, m_pCurrentMsg->lParam) : 0;
  }
  const MSG* GetCurrentMessage() const { return m_pCurrentMsg; }

  HWND CreateFromInfo(WindowClassInfo& info, HWND parent, const RECT& rect, LPCWSTR name, DWORD style,
                      DWORD exStyle, UINT id, void* param);

  WNDPROC m_pfnSuperWindowProc = ::DefWindowProcW;

 private:
  static LRESULT CALLBACK StartWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);

  const MSG* m_pCurrentMsg = nullptr;
  int depth_ = 0;
  bool destroyed_ = false;
};

// A window wrapper written over CWindow (such as CAxWindowT<CWindow>) put
// over the window procedure's root instead, so that its members reach the
// same window handle.
template <class TBase, class Root>
struct RebaseWindow {
  typedef Root type;
};
template <template <class> class Wrapper, class Inner, class Root>
struct RebaseWindow<Wrapper<Inner>, Root> {
  typedef Wrapper<typename RebaseWindow<Inner, Root>::type> type;
};

// Registers the class on first use and creates windows of it.
template <class T, class TBase = CWindow, class Traits = CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN>>
class CWindowImpl : public RebaseWindow<TBase, CWindowImplRoot>::type {
 public:
  HWND Create(HWND parent, RECT rect, LPCWSTR name = nullptr, DWORD style = 0, DWORD exStyle = 0, UINT id = 0,
              void* param = nullptr) {
    return this->CreateFromInfo(T::GetWndClassInfo(), parent, rect, name, Traits::GetWndStyle(style),
                                Traits::GetWndExStyle(exStyle), id, param);
  }
};

}  // namespace atl

#define DECLARE_WND_CLASS(name)                                              \
  static ::atl::WindowClassInfo& GetWndClassInfo() {                        \
    static ::atl::WindowClassInfo info = {name, nullptr, CS_DBLCLKS, nullptr, 0, nullptr}; \
    return info;                                                            \
  }
#define DECLARE_WND_SUPERCLASS(name, original)                               \
  static ::atl::WindowClassInfo& GetWndClassInfo() {                        \
    static ::atl::WindowClassInfo info = {name, original, 0, nullptr, 0, nullptr}; \
    return info;                                                            \
  }

// Message maps: handlers are LRESULT Handler(UINT, WPARAM, LPARAM, BOOL& handled).
#define BEGIN_MSG_MAP(cls)                                                                      \
  BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, \
                            DWORD dwMsgMapID = 0) override {                                     \
    (void)hWnd;                                                                                 \
    (void)dwMsgMapID;                                                                           \
    BOOL bHandled = TRUE;                                                                       \
    (void)bHandled;
#define MESSAGE_HANDLER(msg, func)                        \
  if (uMsg == (msg)) {                                    \
    bHandled = TRUE;                                      \
    lResult = func(uMsg, wParam, lParam, bHandled);       \
    if (bHandled) return TRUE;                            \
  }
#define MESSAGE_RANGE_HANDLER(first, last, func)          \
  if (uMsg >= (first) && uMsg <= (last)) {                \
    bHandled = TRUE;                                      \
    lResult = func(uMsg, wParam, lParam, bHandled);       \
    if (bHandled) return TRUE;                            \
  }
#define CHAIN_MSG_MAP(base)                                                           \
  if (base::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID)) \
    return TRUE;
#define END_MSG_MAP() \
  return FALSE;       \
  }
