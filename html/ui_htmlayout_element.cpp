/*
 * Lets scripts read and change single elements of an HTMLayout page through control objects. Each
 * control holds a counted element handle and the page's window, both set by AttachElement. Two
 * trees run side by side, the page's DOM and the controls' children, and append and remove change
 * the DOM first and the controls second. FindChild searches the controls while ElementById
 * searches the page, so an element that has no control is found only by the latter.
 */
#include "ui_htmlayout_element.h"

#include <string>

using atl::CComPtr;

namespace {

// The length bounds the copy, not a terminator. assign replaces what the string held, so the whole
// text has to come in one call.
VOID CALLBACK TakeWide(LPCWSTR text, UINT length, LPVOID param) {
  static_cast<std::wstring*>(param)->assign(text ? text : L"", length);
}

VOID CALLBACK TakeBytes(LPCBYTE bytes, UINT length, LPVOID param) {
  static_cast<std::string*>(param)->assign(reinterpret_cast<const char*>(bytes), length);
}

BOOL CALLBACK TakeFirst(HELEMENT he, LPVOID param) {
  *static_cast<HELEMENT*>(param) = he;
  // TRUE ends HTMLayout's enumeration; going on would overwrite the first match with later ones.
  return TRUE;
}

// The length -1 makes the count include the terminator: "ab" gives n = 3, a string of 2, and a
// second call whose third byte lands on the string's own terminator. Null, empty or failed input
// gives an empty string.
std::string ToCodePage(const wchar_t* text, UINT codePage) {
  if (!text || !*text) return std::string();
  int n = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(codePage, 0, text, -1, &out[0], n, nullptr, nullptr);
  return out;
}

// The explicit size means no terminator is counted. Empty input gives n = 0 and an empty BSTR, not
// null; the caller frees the result.
BSTR FromUtf8(const std::string& text) {
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  BSTR out = SysAllocStringLen(nullptr, n);
  if (out && n) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out, n);
  return out;
}

}  // namespace

BSTR ElementInnerText(HELEMENT he) {
  std::wstring text;
  if (he) HTMLayoutGetElementInnerTextCB(he, &TakeWide, &text);
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

BSTR ElementValueText(HELEMENT he) {
  VALUE value;
  ValueInit(&value);
  LPCWSTR chars = L"";
  UINT length = 0;
  if (he && HTMLayoutControlGetValue(he, &value) == HLDOM_OK) {
    ValueToString(&value, CVT_SIMPLE);
    ValueStringData(&value, &chars, &length);
  }
  // chars may point into the storage of value, so the copy must be made before ValueClear. Without
  // an element or a value it is still L"" and the result is an empty BSTR.
  BSTR out = SysAllocStringLen(chars, length);
  ValueClear(&value);
  return out;
}

// The handle comes back uncounted: a caller that keeps it must add its own use, as AttachElement
// does.
HELEMENT ElementById(HELEMENT he, LPCWSTR id) {
  HELEMENT found = nullptr;
  if (he && id) HTMLayoutVisitElements(he, nullptr, "id", id, &TakeFirst, &found, 0);
  return found;
}

CUIHTMLayoutElement::~CUIHTMLayoutElement() {
  if (element_) HTMLayout_UnuseElement(element_);
}

HRESULT CUIHTMLayoutElement::Create(IUIControl** out) {
  return atl::CreateComObject<CUIHTMLayoutElement, IUIControl>(out);
}

// The interface query must come first. Other controls, such as CUIWebBrowser, also have an
// implementation entry in their maps, so GUID_NULL alone could yield a pointer to another class
// that the cast would misread. Callers hold the control while they use the pointer.
CUIHTMLayoutElement* CUIHTMLayoutElement::Of(IUnknown* control) {
  if (!control) return nullptr;
  CComPtr<IUIHTMLayoutElement> element;
  if (FAILED(control->QueryInterface(IID_IUIHTMLayoutElement, reinterpret_cast<void**>(&element)))) return nullptr;
  void* impl = nullptr;
  if (FAILED(control->QueryInterface(GUID_NULL, &impl))) return nullptr;
  return static_cast<CUIHTMLayoutElement*>(impl);
}

void CUIHTMLayoutElement::AttachElement(HWND owner, HELEMENT element) {
  if (element) {
    // The new use is taken before the old one is dropped, so attaching the same element again
    // can't let its count reach zero in between.
    HTMLayout_UseElement(element);
    if (element_) HTMLayout_UnuseElement(element_);
    element_ = element;
    LPCWSTR id = nullptr;
    // FindChild compares the controls' attributes, not the page's, so the element's id has to be
    // copied into the control.
    if (HTMLayoutGetAttributeByName(element, "id", &id) == HLDOM_OK && id) SetAttribute(L"id", id);
  }
  if (owner) owner_ = owner;
}

// IUIHTMLayoutElement

STDMETHODIMP CUIHTMLayoutElement::get_innerHTML(BSTR* html) {
  if (!html) return E_INVALIDARG;
  std::string bytes;
  if (element_) HTMLayoutGetElementHtmlCB(element_, TRUE, &TakeBytes, &bytes);
  *html = FromUtf8(bytes);
  return S_OK;
}

STDMETHODIMP CUIHTMLayoutElement::put_innerHTML(BSTR html) {
  if (!html) return E_INVALIDARG;
  std::string bytes = ToCodePage(html, CP_UTF8);
  // The count includes the terminator, so even empty html passes one byte rather than none.
  HTMLayoutSetElementHtml(element_, reinterpret_cast<const BYTE*>(bytes.c_str()), static_cast<DWORD>(bytes.size() + 1),
                          SIH_REPLACE_CONTENT);
  return S_OK;
}

// The attribute named by the text after its first character ("-value"
// reads "value"), else the style attribute of the whole name.
STDMETHODIMP CUIHTMLayoutElement::getAttribute(BSTR name, BSTR* value) {
  if (!name || !value) return E_INVALIDARG;
  *value = nullptr;
  const std::string whole = ToCodePage(name, CP_ACP);
  LPCWSTR found = nullptr;
  if (!whole.empty() && element_) {
    // A name without a prefix loses its first letter here: "width" looks for an attribute "idth"
    // and, finding none, reads the style "width".
    HTMLayoutGetAttributeByName(element_, whole.c_str() + 1, &found);
    if (!found) HTMLayoutGetStyleAttribute(element_, whole.c_str(), &found);
  }
  *value = SysAllocString(found ? found : L"");
  return *value ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CUIHTMLayoutElement::setAttribute(BSTR name, BSTR value) {
  if (!name || !value) return E_INVALIDARG;
  // This writes to the page only; the control's own attributes, which FindChild reads, are set by
  // SetAttribute.
  HTMLayoutSetAttributeByName(element_, ToCodePage(name, CP_ACP).c_str(), value);
  return S_OK;
}

STDMETHODIMP CUIHTMLayoutElement::append(BSTR id, BSTR html, LONG mode) {
  if (!id || !html) return E_INVALIDARG;
  std::string bytes = ToCodePage(html, CP_UTF8);
  // Empty html clears the element's content whatever the mode.
  if (!bytes.empty())
    HTMLayoutSetElementHtml(element_, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                            static_cast<UINT>(mode));
  else
    HTMLayoutSetElementInnerText16(element_, L"", 0);
  HTMLayoutUpdateElementEx(element_, MEASURE_INPLACE);
  HELEMENT added = ElementById(element_, id);
  // The html has to leave an element with this id below the control. Otherwise the call fails,
  // with the page already changed.
  if (!added) return E_FAIL;
  CComPtr<IUIControl> control;
  HRESULT hr = Create(&control);
  if (FAILED(hr)) return hr;
  CUIHTMLayoutElement* impl = Of(control);
  if (!impl) return E_FAIL;
  // Attach before AddChild, which returns without wrapping the descendants when the new control
  // has no element yet.
  impl->AttachElement(owner_, added);
  return AddChild(control);
}

STDMETHODIMP CUIHTMLayoutElement::child(BSTR id, IUIBaseControl** out) {
  if (!id || !out) return E_INVALIDARG;
  *out = nullptr;
  CComPtr<IUIControl> found;
  FindChild(id, &found);
  if (!found) return E_FAIL;
  return found->QueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(out));
}

STDMETHODIMP CUIHTMLayoutElement::remove(BSTR id) {
  if (!id) return E_INVALIDARG;
  HELEMENT gone = ElementById(element_, id);
  if (!gone) return S_FALSE;
  HTMLayoutDeleteElement(gone);
  HTMLayoutUpdateElement(element_, FALSE);
  if (owner_) {
    HELEMENT root = nullptr;
    // The whole page is restyled and redrawn, not just this element, since a removal can affect
    // styles and layout elsewhere.
    if (HTMLayoutGetRootElement(owner_, &root) == HLDOM_OK && root)
      HTMLayoutUpdateElementEx(root, RESET_STYLE_DEEP | REDRAW_NOW);
  }
  // This reference keeps the control alive while its parent lets go of it.
  CComPtr<IUIControl> control;
  HRESULT hr = FindChild(id, &control);
  if (FAILED(hr)) return hr;
  if (!control) return E_FAIL;
  // The control lives below some descendant: its parent lets go of it.
  CComPtr<IUIControl> parent;
  control->GetParent(&parent);
  return parent ? parent->RemoveChild(control) : RemoveChild(control);
}

STDMETHODIMP CUIHTMLayoutElement::get_value(BSTR* value) {
  if (!value) return E_INVALIDARG;
  *value = ElementValueText(element_);
  return S_OK;
}

// IUIBaseControl

STDMETHODIMP CUIHTMLayoutElement::get_text(BSTR* text) {
  if (!text) return E_INVALIDARG;
  *text = ElementInnerText(element_);
  return S_OK;
}

STDMETHODIMP CUIHTMLayoutElement::put_text(BSTR text) {
  if (!text) return E_INVALIDARG;
  HTMLayoutSetElementInnerText16(element_, text, SysStringLen(text));
  return S_OK;
}

// IUIControl

// Depth first, a control before its descendants; a child whose attributes
// have no "id" hides its subtree.
STDMETHODIMP CUIHTMLayoutElement::FindChild(LPCWSTR id, IUIControl** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!id) return E_INVALIDARG;
  if (children_.empty()) return E_FAIL;
  // A failed search returns the result of the last child searched, or E_FAIL if none was.
  HRESULT last = E_FAIL;
  for (UINT i = 0; i < GetChildCount(); ++i) {
    CComPtr<IUIControl> c;
    if (FAILED(GetChild(i, &c)) || !c) continue;
    atl::CComBSTR childId;
    if (FAILED(c->GetAttribute(L"id", &childId))) continue;
    if (wcscmp(childId ? static_cast<LPCWSTR>(childId) : L"", id) == 0) {
      *out = c.Detach();
      return S_OK;
    }
    last = c->FindChild(id, out);
    // Success alone isn't enough: a child of another class might report it with no control.
    if (SUCCEEDED(last) && *out) return S_OK;
  }
  return last;
}

// Mirrors the page below the new child: each direct DOM child gets a control, and the recursive
// call does the same one level down. A div holding a list of two items thus brings three more
// controls. An element whose control can't be made is skipped with its subtree. A child that isn't
// an element control is added as it is.
STDMETHODIMP CUIHTMLayoutElement::AddChild(IUIControl* child) {
  if (!child) return E_INVALIDARG;
  HRESULT hr = IUIControlImpl<CUIHTMLayoutElement>::AddChild(child);
  if (FAILED(hr)) return hr;
  CUIHTMLayoutElement* impl = Of(child);
  if (!impl || !impl->element_) return S_OK;
  UINT count = 0;
  HTMLayoutGetChildrenCount(impl->element_, &count);
  for (UINT i = 0; i < count; ++i) {
    HELEMENT element = nullptr;
    if (HTMLayoutGetNthChild(impl->element_, i, &element) != HLDOM_OK || !element) continue;
    CComPtr<IUIControl> control;
    if (FAILED(Create(&control)) || !control) continue;
    CUIHTMLayoutElement* sub = Of(control);
    if (!sub) continue;
    sub->AttachElement(owner_, element);
    impl->AddChild(control);
  }
  return S_OK;
}
