/*
 * Hosts an HTML page in a window of its own that is at the same time a control in the theme's
 * tree. FireOnload creates the window from the control's attributes, and WM_CREATE connects the
 * engine's callbacks to this object. LoadDocument starts a page; once it is complete, OnPageBound
 * keeps its body, corner and title elements, which HitTest later turns into frame areas. Clicks
 * and edits in the page are passed to the script engine, and OnFinalMessage closes the script and
 * takes the control out of its parent.
 */
#include "ui_html_dialog.h"

#include <cstdio>

#include "dispatch_call.h"
#include "rect_string.h"
#include "start_window.h"
#include "theme_registry.h"
#include "ui_theme.h"
#include "ui_theme_reader.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

bool g_consoleOpen = false;

VOID CALLBACK ConsoleOutput(LPVOID, INT character) {
  // The console is opened on the first character of output, once per process.
  if (!g_consoleOpen) {
    AllocConsole();
    freopen("conin$", "r", stdin);
    freopen("conout$", "w", stdout);
    freopen("conout$", "w", stderr);
    g_consoleOpen = true;
  }
  putwchar(static_cast<wchar_t>(character));
}

std::string TagOf(HELEMENT he) {
  LPCSTR tag = nullptr;
  if (he) HTMLayoutGetElementType(he, &tag);
  return tag ? tag : "";
}

LPCWSTR AttributeOf(HELEMENT he, const char* name) {
  LPCWSTR value = nullptr;
  if (he) HTMLayoutGetAttributeByName(he, name, &value);
  return value;
}

bool NonEmpty(LPCWSTR text) { return text && *text; }

BOOL CALLBACK TakeFirst(HELEMENT he, LPVOID param) {
  *static_cast<HELEMENT*>(param) = he;
  // TRUE stops the search, so the first match is the one kept.
  return TRUE;
}

// Right and bottom edges are outside: with 0 to 10, 9 is in and 10 is not. An empty rectangle
// contains no point.
bool Inside(const RECT& r, POINT pt) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; }

}  // namespace

CUIHtmlDialog::CUIHtmlDialog() { current_.type = 15; }

CUIHtmlDialog::~CUIHtmlDialog() {
  guidePages_.clear();
  ReleaseElements();
  // A window still there no longer reaches the object being destroyed.
  if (HWND hwnd = DetachWindow()) {
    // Both registrations lead back to this object, and DestroyWindow sends its messages before it
    // returns, so they are removed first.
    HTMLayoutSetCallback(hwnd, nullptr, nullptr);
    HTMLayoutWindowDetachEventHandler(hwnd, &htmlayout::event_handler::element_proc,
                                      static_cast<htmlayout::event_handler*>(this));
    DestroyWindow(hwnd);
  }
  // The base class destructor calls this again and then finds body_ already null.
  DropBody();
}

// IUIHtmlDialog

STDMETHODIMP CUIHtmlDialog::CreateHtmlDialog(LONG parent, RECT* rect, BSTR name, ULONG style, ULONG exStyle) {
  RECT r = rect ? *rect : RECT{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
  if (!rect) r.right = r.bottom = 0;
  // The handle travels as a 32-bit LONG and is sign-extended here; window handles have no more
  // significant bits than that, even in 64-bit processes.
  Create(reinterpret_cast<HWND>(static_cast<LONG_PTR>(parent)), name ? name : L"", style, exStyle, r, 0);
  return IsWindow() ? S_OK : E_FAIL;
}

// Minimizing and maximizing leave the placement to Windows; other commands move the window to its
// stored rectangle first. SW_HIDE is 0 and takes that same route before it ends in the hiding
// branch at the bottom. Without a window the call fails and changes nothing.
STDMETHODIMP CUIHtmlDialog::showwindow(LONG cmdShow) {
  if (!IsWindow()) return E_FAIL;
  if (cmdShow == SW_MINIMIZE) {
    ::ShowWindow(m_hWnd, SW_MINIMIZE);
    current_.visible = 1;
  } else {
    current_.visible = 1;
    if (cmdShow == SW_MAXIMIZE) {
      ::ShowWindow(m_hWnd, ::IsZoomed(m_hWnd) ? SW_RESTORE : SW_MAXIMIZE);
    } else {
      RECT r = {0, 0, 0, 0};
      GetRect(&r);
      // Before a layout has supplied a rectangle, the one written in the attribute is used.
      if (IsRectEmpty(&r)) {
        CComBSTR text;
        GetAttribute(L"rect", &text);
        r = ParseRectString(text);
      }
      // A popup's rectangle is in its parent's client coordinates, as at
      // creation and layout.
      CComBSTR style;
      GetAttribute(L"style", &style);
      if (style && wcscmp(style, L"pop") == 0) ToScreen(ParentWindow(), r);
      SetWindowPos(m_hWnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
      ::ShowWindow(m_hWnd, cmdShow);
    }
  }
  if (bodyElement_) HTMLayoutUpdateElementEx(bodyElement_, MEASURE_DEEP | REDRAW_NOW);
  if (cmdShow) {
    SetVisibleDeep(TRUE);
    return S_OK;
  }
  current_.visible = 0;
  SetVisibleDeep(FALSE);
  CloseFolderBrowser();
  return S_OK;
}

// Walks the top-level dialogs that carry this exact caption and closes the first one owned by this
// control's window, or by the start window if it has none. Dialogs of other owners are passed
// over.
void CUIHtmlDialog::CloseFolderBrowser() {
  HWND owner = IUIControlImpl<CUIHtmlDialog>::GetHWND();
  if (!owner) owner = StartWindowOf(this);
  for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", L"浏览文件夹"); w;
       w = FindWindowExW(nullptr, w, L"#32770", L"浏览文件夹")) {
    if (::GetParent(w) == owner) {
      SendMessageW(w, WM_CLOSE, 0, 0);
      break;
    }
  }
}

STDMETHODIMP CUIHtmlDialog::close() {
  // Posted, not sent, so a script that closes its own dialog returns before the window is
  // destroyed.
  if (IsWindow()) PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
  return S_OK;
}

STDMETHODIMP CUIHtmlDialog::child(BSTR id, IUIBaseControl** out) {
  if (!id || !out) return E_INVALIDARG;
  *out = nullptr;
  CComPtr<IUIControl> found;
  if (FAILED(FindChild(id, &found)) || !found) return S_FALSE;
  // The reference from QueryInterface belongs to the caller; the one in found ends with this
  // method.
  return SUCCEEDED(found->QueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(out))) && *out ? S_OK : S_FALSE;
}

// The first call sets up the page, whatever show is; later calls do something to it only when show
// is nonzero, by loading the current guide page again. A visible control is brought up in either
// case.
STDMETHODIMP CUIHtmlDialog::Home(LONG show) {
  if (show || !homeShown_) {
    if (homeShown_) {
      LONG index = guideIndex_;
      // ShowGuideWizard ignores the index it already has. With page 2 current, setting -1 first
      // makes the call for 2 load it again.
      guideIndex_ = -1;
      ShowGuideWizard(index);
    } else {
      if (guideIndex_ == 0) {
        CComBSTR site;
        HRESULT hr = GetAttribute(L"site", &site);
        if (FAILED(hr)) return hr;
        LoadDocument(site ? static_cast<LPCWSTR>(site) : L"");
      }
      put_data(CComBSTR(std::to_wstring(guideIndex_).c_str()));
      CComBSTR reload;
      if (GetAttribute(L"Reload", &reload) == S_OK && reload.Length()) ExecuteScript(reload);
    }
    homeShown_ = 1;
  }
  if (IsVisible()) {
    SetVisibleDeep(TRUE);
    showwindow(SW_SHOW);
  }
  return S_OK;
}

STDMETHODIMP CUIHtmlDialog::IsChildExist(BSTR id, LONG* exists) {
  if (!exists) return E_INVALIDARG;
  CComPtr<IUIControl> found;
  *exists = SUCCEEDED(FindChild(id, &found)) && found ? 1 : 0;
  return S_OK;
}

STDMETHODIMP CUIHtmlDialog::OnLoad(IDispatch* array) {
  if (!array) return E_INVALIDARG;
  CComBSTR function;
  HRESULT hr = GetAttribute(L"onload", &function);
  if (FAILED(hr)) return hr;
  CComPtr<IUIScriptEngine> engine;
  if (FAILED(CUIScriptOwner<CUIHtmlDialog>::GetScriptEngine(&engine)) || !engine) return S_OK;
  LONG n = 0;
  static const BYTE kNoArguments[] = {0};
  // The length is read once, before the loop, because each pop shortens the array.
  DispatchInvokeByName(array, L"length", DISPATCH_PROPERTYGET, VT_I4, &n, kNoArguments);
  engine->ClearArgs();
  for (LONG i = 0; i < n; ++i) {
    std::wstring text;
    // pop takes from the end: for [1,2,3] the engine is given "3", "2" and "1" in that order, as
    // text, and the script's array is left empty.
    DispatchInvokeByName(array, L"pop", DISPATCH_METHOD, VT_BSTR, &text, kNoArguments);
    atl::CComVariant arg(text.c_str());
    engine->PushArg(&arg);
  }
  atl::CComVariant result;
  engine->CallFunction(function, &result);
  return S_OK;
}

STDMETHODIMP CUIHtmlDialog::ShowGuideWizard(LONG index) {
  if (index < 0) return E_INVALIDARG;
  if (index == guideIndex_) return S_OK;
  guideIndex_ = index;
  put_data(CComBSTR(std::to_wstring(index).c_str()));
  // The index is stored and published even if no page belongs to it. With three pages, index 3
  // returns S_FALSE and the old document stays.
  if (static_cast<size_t>(index) >= guidePages_.size()) return S_FALSE;
  LoadDocument(guidePages_[index]);
  return S_OK;
}

STDMETHODIMP CUIHtmlDialog::OutPutDebugString(BSTR text) {
  MessageBoxW(nullptr, text ? text : L"", L"Debug", MB_OK);
  return S_OK;
}

// IUIControl

STDMETHODIMP CUIHtmlDialog::FindChild(LPCWSTR id, IUIControl** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!id) return E_INVALIDARG;
  // There is nothing to search until a document is complete, since body_ is set at that point.
  if (!body_) return E_FAIL;
  return body_->FindChild(id, out);
}

STDMETHODIMP CUIHtmlDialog::SetAttribute(LPCWSTR name, LPCWSTR value) {
  if (!name || !value) return E_INVALIDARG;
  // The base class goes first. A "resource" it does not accept is taken as a list of guide pages.
  HRESULT hr = IUIControlImpl<CUIHtmlDialog>::SetAttribute(name, value);
  if (SUCCEEDED(hr)) return hr;
  if (wcscmp(name, L"resource") != 0) return hr;
  return AddGuidePages(value);
}

// Extracts the folder named at the front of the list and appends one page path per comma-separated
// piece. For "g\a.htm,g\b.htm" the folder is "g\", and the pieces start at 0 and 8. A further call
// adds to the pages already there.
HRESULT CUIHtmlDialog::AddGuidePages(LPCWSTR value) {
  std::wstring v = value;
  size_t backslash = v.find(L'\\');
  if (!v.empty() && backslash == std::wstring::npos) return E_FAIL;
  std::wstring folder = backslash == std::wstring::npos ? std::wstring() : v.substr(0, backslash + 1);
  CComPtr<IUIControl> root;
  GetRoot(&root);
  CComQIPtr<IUITheme> theme(root);
  if (!theme) return E_FAIL;
  CComPtr<IUIThemeReader> reader;
  // Attach takes over the reference that GetThemeReader returned, without adding another.
  reader.Attach(theme->GetThemeReader());
  if (!reader) return E_FAIL;
  reader->ExtractFolder(folder.c_str());
  CComBSTR unzip;
  HRESULT hr = reader->GetUnzipFolder(&unzip);
  if (FAILED(hr)) return hr;
  if (!unzip || !unzip.Length()) return E_FAIL;
  size_t start = 0;
  for (;;) {
    size_t comma = v.find(L',', start);
    // The two parts are joined as they are, so the unzip folder has to bring its own trailing
    // separator.
    guidePages_.push_back(std::wstring(unzip) + v.substr(start, comma == std::wstring::npos ? std::wstring::npos
                                                                                            : comma - start));
    if (comma == std::wstring::npos) break;
    start = comma + 1;
  }
  // The first page of the whole list becomes the address that Home loads at guide index 0.
  SetAttribute(L"site", guidePages_.front().c_str());
  return hr;
}

STDMETHODIMP CUIHtmlDialog::SetVisibleDeep(BOOL visible) {
  IUIControlImpl<CUIHtmlDialog>::SetVisibleDeep(visible);
  // The page has its own window, so changing the control's flag alone would leave it on screen.
  if (IsWindow()) ::ShowWindow(m_hWnd, visible ? SW_SHOW : SW_HIDE);
  return S_OK;
}

STDMETHODIMP CUIHtmlDialog::SetDrawDeep(BOOL draw) {
  IUIControlImpl<CUIHtmlDialog>::SetDrawDeep(draw);
  if (IsWindow()) ::ShowWindow(m_hWnd, draw ? SW_SHOW : SW_HIDE);
  return S_OK;
}

STDMETHODIMP CUIHtmlDialog::CopyFromTemplate(IUIControl* tmpl, BOOL attach) {
  InitScript();
  IUIControlImpl<CUIHtmlDialog>::CopyFromTemplate(tmpl, attach);
  CComBSTR resource;
  // A template without a resource ends here, before a window is created.
  if (!tmpl || tmpl->GetAttribute(L"resource", &resource) != S_OK) return E_FAIL;
  HRESULT hr = SetAttribute(L"resource", resource ? static_cast<LPCWSTR>(resource) : L"");
  if (FAILED(hr)) return E_FAIL;
  FireOnload(0, 0);
  return S_OK;
}

// Falls back to the theme's start window while the control's own chain has no window. The result
// can be null, for which ToScreen leaves coordinates unchanged.
HWND CUIHtmlDialog::ParentWindow() {
  HWND parent = IUIControlImpl<CUIHtmlDialog>::GetHWND();
  if (parent) return parent;
  CComPtr<IUIControl> root;
  GetRoot(&root);
  CComQIPtr<IUITheme> theme(root);
  CComPtr<IUIWindow> start;
  if (theme && SUCCEEDED(theme->GetOnloadControl(&start)) && start) return start->GetHWND();
  return nullptr;
}

void CUIHtmlDialog::ToScreen(HWND parent, RECT& rect) {
  // The rectangle is converted as two points. With the parent's client area at (100,50),
  // 10,20,110,70 becomes 110,70,210,120.
  MapWindowPoints(parent, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
}

STDMETHODIMP CUIHtmlDialog::FireOnload(long, long) {
  CComBSTR rectText, text, style;
  GetAttribute(L"rect", &rectText);
  RECT r = ParseRectString(rectText);
  HWND parent = ParentWindow();
  GetAttribute(L"text", &text);
  GetAttribute(L"style", &style);
  DWORD windowStyle = WS_CHILD, exStyle = 0;
  // A "pop" dialog is a layered top-level window and needs screen coordinates; otherwise it is a
  // child placed in its parent's client area.
  if (style && wcscmp(style, L"pop") == 0) {
    windowStyle = WS_POPUP;
    exStyle = WS_EX_LAYERED;
    ToScreen(parent, r);
  }
  HRESULT hr = CreateHtmlDialog(static_cast<LONG>(reinterpret_cast<LONG_PTR>(parent)), &r, text, windowStyle, exStyle);
  if (FAILED(hr)) return hr;
  showwindow(IsDrawEnabled() && IsVisible() ? SW_SHOW : SW_HIDE);
  return S_OK;
}

// IUIMessage

STDMETHODIMP_(BOOL) CUIHtmlDialog::OnLayout(DWORD, const RECT* rect) {
  if (!rect) return 1;
  RECT r = *rect;
  // Stored before the conversion below, in the parent's coordinates. showwindow converts the
  // attribute itself, so a screen rectangle here would be shifted twice.
  SetAttribute(L"rect", RectToString(r).c_str());
  CComBSTR style;
  GetAttribute(L"style", &style);
  if (style && wcscmp(style, L"pop") == 0) ToScreen(ParentWindow(), r);
  if (IsWindow()) SetWindowPos(m_hWnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOREDRAW);
  return 1;
}

// IUIWindow

STDMETHODIMP_(HWND) CUIHtmlDialog::Create(HWND parent, LPCWSTR name, DWORD style, DWORD exStyle, RECT rect, UINT id) {
  // A style of zero selects the default, so a window with no style bits cannot be requested.
  return WindowPart::CreateWindowOfClass(parent, name, style ? style : 0x56000000, exStyle, rect, id);
}

// IUIScriptOwner

STDMETHODIMP CUIHtmlDialog::CloseScript() {
  CComBSTR scripts;
  // The qualified names reach the base class; an unqualified CloseScript would call this method
  // again.
  if (GetAttribute(L"script", &scripts) == S_OK) CUIScriptOwner<CUIHtmlDialog>::CloseScript();
  else CUIScriptOwner<CUIHtmlDialog>::ReleaseScript();
  return 0;
}

// Scripts

void CUIHtmlDialog::CallScript(const wchar_t* name, BSTR argument) {
  CComPtr<IUIScriptEngine> engine;
  if (FAILED(CUIScriptOwner<CUIHtmlDialog>::GetScriptEngine(&engine)) || !engine) return;
  // Arguments are collected in the engine, so leftovers from an earlier call have to go before the
  // new one is pushed.
  engine->ClearArgs();
  // Null becomes an empty string, so the function receives one argument in either case.
  atl::CComVariant arg(argument ? argument : L"");
  engine->PushArg(&arg);
  atl::CComVariant result;
  engine->CallFunction(CComBSTR(name), &result);
}

void CUIHtmlDialog::ExecuteScript(BSTR code) {
  CComPtr<IUIScriptEngine> engine;
  if (FAILED(CUIScriptOwner<CUIHtmlDialog>::GetScriptEngine(&engine)) || !engine) return;
  atl::CComVariant result;
  engine->Execute(code, &result);
}

// Page events

BOOL CUIHtmlDialog::handle_event(HELEMENT, BEHAVIOR_EVENT_PARAMS& params) {
  HELEMENT target = params.heTarget;
  switch (params.cmd) {
    case BUTTON_CLICK:
    case BUTTON_PRESS: {
      LPCWSTR onclick = AttributeOf(target, "onclick");
      if (NonEmpty(onclick)) ExecuteScript(CComBSTR(onclick));
      break;
    }
    case EDIT_VALUE_CHANGED: {
      CComBSTR value;
      // The value comes as a BSTR to be freed here, and Attach takes it without copying.
      value.Attach(ElementValueText(target));
      CallScript(L"setInputVendorTerminal", value);
      break;
    }
    case HYPERLINK_CLICK: {
      LPCWSTR onclick = AttributeOf(target, "onclick");
      if (!NonEmpty(onclick)) break;
      LPCWSTR taskid = AttributeOf(target, "taskid");
      // With a task id, onclick is a function name: "open" and "7" call open("7"). Without one, it
      // is code to run as it stands.
      if (NonEmpty(taskid)) CallScript(onclick, CComBSTR(taskid));
      else ExecuteScript(CComBSTR(onclick));
      break;
    }
    default:
      break;
  }
  // This event, seen on its way down to the target, switches the engine's debug output to the
  // console.
  if (params.cmd == (0x96 | SINKING)) HTMLayoutSetupDebugOutput(nullptr, &ConsoleOutput);
  return FALSE;
}

BOOL CUIHtmlDialog::handle_mouse(HELEMENT, MOUSE_PARAMS& params) {
  HELEMENT target = params.target;
  // Returns a new BSTR for the caller to free: the text of an option, or that of the parent for an
  // em inside it. Other tags give null, and callVendor then calls no script.
  auto vendorText = [&]() -> BSTR {
    std::string tag = TagOf(target);
    if (tag == "option") return ElementInnerText(target);
    if (tag == "em") {
      HELEMENT parent = nullptr;
      HTMLayoutGetParentElement(target, &parent);
      return ElementInnerText(parent);
    }
    return nullptr;
  };
  auto callVendor = [&]() {
    CComBSTR text;
    text.Attach(vendorText());
    if (text.Length()) CallScript(L"setVenderNameAndImg", text);
  };
  if (params.cmd == MOUSE_MOVE) {
    // Hovering is enough to report an option; no click is needed.
    if (target) callVendor();
    return TRUE;
  }
  if (params.cmd == MOUSE_UP) {
    if (!target) return TRUE;
    ReleaseCapture();
    LPCWSTR state = AttributeOf(target, "state");
    // A disabled element swallows the click before its onclick or vendor text is looked at.
    if (state && wcscmp(state, L"disable") == 0) return TRUE;
    LPCWSTR onclick = AttributeOf(target, "onclick");
    if (NonEmpty(onclick)) {
      // This one value is a function name that receives the element's text; others are run as
      // code.
      if (wcscmp(onclick, L"GetVerdorFromPopup") == 0) {
        CComBSTR text;
        text.Attach(ElementInnerText(target));
        CallScript(L"GetVerdorFromPopup", text);
      } else {
        ExecuteScript(CComBSTR(onclick));
      }
      params.cmd |= HANDLED;
    }
    callVendor();
    return TRUE;
  }
  return FALSE;
}

// The HTML host part

HELEMENT CUIHtmlDialog::FindBodyElement() {
  HELEMENT root = nullptr, body = nullptr;
  if (HTMLayoutGetRootElement(m_hWnd, &root) != HLDOM_OK || !root) return nullptr;
  HTMLayoutSelectElements(root, "body", &TakeFirst, &body);
  return body;
}

void CUIHtmlDialog::KeepElement(HELEMENT& slot, HELEMENT element) {
  // The new element is taken before the old one is given up, so passing the element already in the
  // slot cannot drop its last use.
  if (element) HTMLayout_UseElement(element);
  if (slot) HTMLayout_UnuseElement(slot);
  slot = element;
}

void CUIHtmlDialog::ReleaseElements() {
  KeepElement(bodyElement_, nullptr);
  KeepElement(cornerElement_, nullptr);
  KeepElement(titleElement_, nullptr);
}

void CUIHtmlDialog::OnPageBound() {
  HELEMENT root = nullptr;
  HTMLayoutGetRootElement(m_hWnd, &root);
  // Runs after each completed document, and slots whose element the new page lacks become null.
  KeepElement(bodyElement_, FindBodyElement());
  KeepElement(cornerElement_, ElementById(root, L"corner"));
  KeepElement(titleElement_, ElementById(root, L"title"));
  if (titleElement_) {
    CComBSTR text;
    if (SUCCEEDED(GetAttribute(L"text", &text))) {
      // The control's text replaces both the window caption and the page's title, and clears them
      // when it is empty.
      SetWindowTextW(m_hWnd, text ? static_cast<LPCWSTR>(text) : L"");
      HTMLayoutSetElementInnerText16(titleElement_, text ? static_cast<LPCWSTR>(text) : L"", text.Length());
    }
  }
}

// Judges by the path last given to LoadDocument. OnLoadData uses the answer to keep module
// resources from web pages.
bool CUIHtmlDialog::ShowsWebPage() const {
  return documentUrl_.compare(0, 5, L"http:") == 0 || documentUrl_.compare(0, 6, L"https:") == 0;
}

void CUIHtmlDialog::LoadDocument(const std::wstring& path) {
  // Set before loading starts, because requests made during the load already ask ShowsWebPage
  // about the new document.
  documentUrl_ = path;
  htmlayout::load_document(m_hWnd, path.c_str());
}

// Window messages

LRESULT CUIHtmlDialog::HitTest(LPARAM lParam) {
  CComBSTR fix;
  // A fixed dialog is client area throughout, so it can be neither dragged nor resized.
  if (GetAttribute(L"Fix", &fix) == S_OK && fix && wcscmp(fix, L"TRUE") == 0) return HTCLIENT;
  // The casts keep the sign for monitors left of or above the primary one: 0xFFF6 is -10, not
  // 65526.
  POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ScreenToClient(m_hWnd, &pt);
  RECT box;
  // Title and corner come before the body, whose box would otherwise claim the points of those
  // lying inside it.
  if (titleElement_ && HTMLayoutGetElementLocation(titleElement_, &box, ROOT_RELATIVE | BORDER_BOX) == HLDOM_OK &&
      Inside(box, pt))
    return HTCAPTION;
  if (cornerElement_ && HTMLayoutGetElementLocation(cornerElement_, &box, ROOT_RELATIVE | BORDER_BOX) == HLDOM_OK &&
      Inside(box, pt))
    return HTBOTTOMRIGHT;
  RECT r = {0, 0, 0, 0};
  if (bodyElement_) HTMLayoutGetElementLocation(bodyElement_, &r, ROOT_RELATIVE | CONTENT_BOX);
  if (Inside(r, pt)) return HTCLIENT;
  // Corners reach 20 pixels along the edges to be easier to grab. With a body of 8,8,392,292, the
  // point (5,25) is top left and (5,100) is the left edge.
  if (pt.y < r.top + 20) {
    if (pt.x < r.left + 20) return HTTOPLEFT;
    if (pt.x > r.right - 20) return HTTOPRIGHT;
  } else if (pt.y > r.bottom - 20) {
    if (pt.x < r.left + 20) return HTBOTTOMLEFT;
    if (pt.x > r.right - 20) return HTBOTTOMRIGHT;
  }
  if (pt.y < r.top) return HTTOP;
  if (pt.y > r.bottom) return HTBOTTOM;
  if (pt.x < r.left) return HTLEFT;
  if (pt.x > r.right) return HTRIGHT;
  // Reached on the exact right or bottom line, which Inside excludes and the comparisons above do
  // not count as beyond.
  return HTCLIENT;
}

LRESULT CUIHtmlDialog::OnMinMaxInfo(WPARAM wParam, LPARAM lParam) {
  // Default handling runs first, as it would otherwise overwrite the minimum sizes set below.
  LRESULT result = DefWindowProc(WM_GETMINMAXINFO, wParam, lParam);
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  RECT window = {0, 0, 0, 0};
  GetWindowRect(m_hWnd, &window);
  info->ptMinTrackSize.x = HTMLayoutGetMinWidth(m_hWnd);
  // The height a page needs depends on its width, so the current window width is passed.
  info->ptMinTrackSize.y = HTMLayoutGetMinHeight(m_hWnd, window.right - window.left);
  return result;
}

BOOL CUIHtmlDialog::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD) {
  BOOL handled = FALSE;
  // The engine sees each message first, and those it handles do not reach the switch.
  result = HTMLayoutProcND(hwnd, msg, wParam, lParam, &handled);
  if (handled) return TRUE;
  switch (msg) {
    case WM_CREATE:
      DefWindowProc(msg, wParam, lParam);
      // Without this callback the window would get no data requests and no notice of a completed
      // document.
      SetCallback(m_hWnd);
      HTMLayoutWindowAttachEventHandler(m_hWnd, &htmlayout::event_handler::element_proc,
                                        static_cast<htmlayout::event_handler*>(this), HANDLE_ALL);
      result = 0;
      return TRUE;
    // Returning 0 leaves the whole window as client area and draws no system frame, so HitTest has
    // to supply the caption and borders.
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
      result = 0;
      return TRUE;
    case WM_NCACTIVATE:
      // Deactivation needs a nonzero answer to go ahead; on activation the result is ignored.
      // Skipping the default keeps a caption from being painted.
      result = wParam == 0 ? 1 : 0;
      return TRUE;
    case WM_NCHITTEST:
      result = HitTest(lParam);
      return TRUE;
    case WM_GETMINMAXINFO:
      result = OnMinMaxInfo(wParam, lParam);
      return TRUE;
    case WM_CLOSE:
      if (IsWindow()) DestroyWindow(m_hWnd);
      result = 0;
      return TRUE;
    case WM_TIMER:
      Core().Timer(static_cast<UINT>(wParam));
      result = 0;
      return TRUE;
    case WM_UI_SHOWHTML:
      if (!wParam) {
        result = ERROR_INVALID_PARAMETER;
        return TRUE;
      }
      // wParam is the address of the path, read at this moment, so the sender must keep the text
      // alive until then. Values other than 1 just show the window.
      if (lParam == 1) LoadDocument(reinterpret_cast<LPCWSTR>(wParam));
      ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
      result = 0;
      return TRUE;
    default:
      break;
  }
  // The private range goes to the current theme's message handler with a null window id, and the
  // handler's answer is dropped: the sender gets 0 either way.
  if (msg >= 0x1400 && msg <= 0x1500) {
    if (IUITheme* theme = GetThemeRegistry()->GetCurrentTheme()) {
      CComPtr<IUIMsgHandler> handler;
      if (SUCCEEDED(theme->GetMsgHandler(&handler)) && handler) handler->HandleMessage(msg, wParam, lParam, nullptr);
    }
    result = 0;
    return TRUE;
  }
  return FALSE;
}

void CUIHtmlDialog::OnFinalMessage(HWND) {
  CComPtr<IUIControl> self(this);  // alive while it leaves its parent
  // Closed while the control is still complete, since CloseScript reads an attribute to choose its
  // way.
  CloseScript();
  CComPtr<IUIControl> parent;
  GetParent(&parent);
  // The parent may give up the last other reference here. The object can then be deleted when self
  // ends, so nothing may use it after this.
  if (parent) parent->RemoveChild(this);
}
