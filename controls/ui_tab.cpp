/*
 * Manages a strip of pages found by their data string. A page sits both in the strip, whose order
 * gives the index, and in the tab's own children, so adding and removing must deal with both
 * lists. Adding data reuses a matching page, then an empty one, and only then copies page 0.
 * Removing shifts the contents of later pages forward and drops the last page object. Layout sizes
 * the strip from its pages and leaves the rest as the content area.
 */
#include "ui_tab.h"

#include <algorithm>
#include <string>

#include "control_classes.h"
#include "device_match.h"
#include "ui_tab_page.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

// Starting and killing a page's flash timer must use this same id.
const UINT kFlashTimer = 29;

std::wstring DataOf(IUIControl* c) {
  CComQIPtr<IUIBaseControl> base(c);
  CComBSTR data;
  if (base) base->get_data(&data);
  return data ? std::wstring(data) : std::wstring();
}

CUITabPage* PageImpl(IUIControl* c) {
  void* impl = nullptr;
  // The cast below is right only for a real CUITabPage, so the type number is tested before the
  // implementation is asked for.
  if (!c || c->GetType() != 17 || FAILED(c->QueryInterface(GUID_NULL, &impl))) return nullptr;
  return static_cast<CUITabPage*>(impl);
}

// A top band for "Left", "Right" and "Center", a left band otherwise.
bool TopBand(int layout) { return layout <= 2; }

}  // namespace

// Turns a strip index into a control and, if asked, its page interface. On failure of that second
// query the control is already set, so callers pass empty smart pointers that release it.
HRESULT CUITab::Page(int index, IUIControl** control, IUITabPage** page) {
  if (!strip_) return E_FAIL;
  if (index < 0) return E_INVALIDARG;
  HRESULT hr = strip_->GetChild(static_cast<UINT>(index), control);
  if (FAILED(hr)) return hr;
  if (!*control) return E_FAIL;
  if (page && FAILED((*control)->QueryInterface(IID_IUITabPage, reinterpret_cast<void**>(page)))) return E_FAIL;
  return S_OK;
}

HRESULT CUITab::FindByDeviceKey(LPCWSTR key, int* index) {
  *index = -1;
  // A tab without pages is "no match" (-1), not a failure.
  if (!strip_) return S_OK;
  return FindDeviceChild(strip_, key, &IUIBaseControl::get_data, index);
}

// An empty string finds a page without data, which is how AddData looks for a free one.
int CUITab::PageWithData(LPCWSTR data) {
  for (UINT i = 0; i < PageCount(); ++i) {
    CComPtr<IUIControl> c;
    if (SUCCEEDED(Page(static_cast<int>(i), &c)) && DataOf(c) == data) return static_cast<int>(i);
  }
  return -1;
}

void CUITab::SelectTab(int index) {
  // Selected first, so the script reads the new index.
  put_select(index);
  FireAttributeScript(L"onSelectChange");
}

STDMETHODIMP CUITab::GetTabWindowRect(RECT* lpRect) {
  if (!lpRect) return E_INVALIDARG;
  *lpRect = content_;
  return S_OK;
}

// Makes a page modelled on page nSameSheet, which must exist; an empty tab therefore cannot grow
// this way.
STDMETHODIMP CUITab::AddTabPage(int nSameSheet) {
  CComPtr<IUIControl> tmpl;
  HRESULT hr = Page(nSameSheet, &tmpl);
  if (FAILED(hr)) return hr;
  CComPtr<IUIControl> page;
  hr = atl::CreateComObject<CUITabPage, IUIControl>(&page);
  if (FAILED(hr)) return hr;
  page->SetParent(this);
  page->CopyFromTemplate(tmpl, FALSE);
  // Empties the edges copied from the template, which would otherwise carry its position over to
  // the new page.
  for (LPCWSTR edge : {L"top", L"bottom", L"left", L"right"}) page->SetAttribute(edge, L"");
  hr = AddChild(page);
  tmpl->RemoveTemplateCopy(page);
  RECT own = control_logic::BaseRect(this);
  // Laid out at once with the tab's present rectangle, without waiting for the parent.
  OnLayout(0, &own);
  return hr;
}

HRESULT CUITab::FillPage(int index, BSTR text, BSTR data, int* pnIndex) {
  ShowTabPage(index, TRUE);
  CComPtr<IUIControl> c;
  CComPtr<IUITabPage> page;
  HRESULT hr = Page(index, &c, &page);
  if (FAILED(hr)) return hr;
  hr = page->SetData(text, data);
  // Runs after the data is stored, so the script can read it, but before the caller receives the
  // index.
  FireAttributeScript(L"onAdd");
  *pnIndex = index;
  return hr;
}

// With page data "A", "" and "C", a key matching "C" refills page 2, an unknown "D" takes the
// empty page 1, and a further unknown "E" gets a new page 3.
HRESULT CUITab::AddData(BSTR text, BSTR data, int* pnIndex) {
  if (!text || !data || !pnIndex) return E_INVALIDARG;
  if (!strip_) return E_FAIL;
  int index = -1;
  HRESULT hr = FindByDeviceKey(data, &index);
  if (FAILED(hr)) return hr;
  if (index >= 0) return FillPage(index, text, data, pnIndex);
  index = PageWithData(L"");
  if (index >= 0) return FillPage(index, text, data, pnIndex);
  hr = AddTabPage(0);
  if (FAILED(hr)) return hr;
  // AddChild appends, so the new page is the last one.
  hr = FillPage(static_cast<int>(PageCount()) - 1, text, data, pnIndex);
  Invalidate();
  return hr;
}

STDMETHODIMP CUITab::AddTabData(BSTR bstrText, BSTR bstrData, int* pnIndex) {
  return AddData(bstrText, bstrData, pnIndex);
}

STDMETHODIMP CUITab::AddTabDataTemp(BSTR bstrText, BSTR bstrData, int* pnIndex) {
  // Only an empty text gets the placeholder; a null one goes on to AddData and is refused there.
  if (bstrText && SysStringLen(bstrText) == 0) {
    CComBSTR unknown(L"Unknow name");
    return AddData(unknown, bstrData, pnIndex);
  }
  return AddData(bstrText, bstrData, pnIndex);
}

// Removes page `index`, or empties it when it is the only page.
HRESULT CUITab::RemoveAt(int index, int* pnIndex) {
  const UINT count = PageCount();
  if (count > 1) {
    if (index < 0) return S_FALSE;
    RemovePage(index);
    *pnIndex = index;
    Invalidate();
    return S_OK;
  }
  // The only page is emptied and kept because AddTabPage needs page 0 as its template.
  if (count == 0 || index != 0) return S_FALSE;
  CComPtr<IUIControl> page;
  HRESULT hr = Page(0, &page);
  if (FAILED(hr)) return hr;
  page->SetAttribute(L"visible", L"FALSE");
  page->SetAttribute(L"enabled", L"FALSE");
  // Empty data marks the page as free for the next AddData and takes it out of get_count.
  page->SetAttribute(L"data", L"");
  page->SetAttribute(L"text", L"");
  *pnIndex = 0;
  Invalidate();
  return S_OK;
}

STDMETHODIMP CUITab::RemoveData(BSTR bstrData, int* pnIndex) {
  if (!bstrData || !pnIndex) return E_INVALIDARG;
  int index = -1;
  HRESULT hr = FindByDeviceKey(bstrData, &index);
  if (FAILED(hr)) return hr;
  return RemoveAt(index, pnIndex);
}

// Moves content, not page objects: removing page 0 from "A", "B", "C" puts "B" in page 0 and "C"
// in page 1, then drops page 2.
void CUITab::RemovePage(int a) {
  const int count = static_cast<int>(PageCount());
  if (a < 0 || a >= count) return;
  // The departing page is selected first, so the "onRemove" script finds it as the current one.
  put_select(a);
  FireAttributeScript(L"onRemove");
  {
    CComPtr<IUIControl> departing;
    // This page object may live on with its neighbour's content, so the old timer must not keep
    // running on it.
    if (SUCCEEDED(Page(a, &departing))) departing->KillTimer(kFlashTimer);
  }
  // Goes upwards so that each page is read before it is overwritten by the one after it.
  for (int j = a + 1; j < count; ++j) {
    CComPtr<IUIControl> from, to, fromLabel, toLabel;
    CComPtr<IUITabPage> fromPage, toPage;
    if (FAILED(Page(j, &from, &fromPage)) || FAILED(Page(j - 1, &to, &toPage))) break;
    if (FAILED(from->FindChild(L"logtext1", &fromLabel)) || FAILED(to->FindChild(L"logtext1", &toLabel))) break;
    CComBSTR data(DataOf(from).c_str()), text, empty(L"");
    if (CComQIPtr<IUIBaseControl> label{fromLabel}) label->get_text(&text);
    toLabel->SetAttribute(L"text", text ? static_cast<const wchar_t*>(text) : L"");
    toPage->SetData(empty, data);
    int flashing = 0;
    fromPage->IsFlashTabpage(&flashing);
    if (flashing) {
      // A timer belongs to a page object, so a flashing page's timer is stopped and a new one
      // started on the target with the moved data.
      from->KillTimer(kFlashTimer);
      toPage->FlashTabPage(TRUE);
      CComBSTR func(L"FlashTagPageOnTimer");
      if (CComQIPtr<IUIBaseControl> base{to}) base->settimer(kFlashTimer, 1000, func, data);
    } else {
      toPage->FlashTabPage(FALSE);
    }
  }
  // selected_ is still a unless the script chose another page. A selection behind the gap follows
  // its content: removing 1 with 3 selected gives 2.
  if (a == selected_) SelectTab(0);
  else if (a < selected_) SelectTab(selected_ - 1);
  CComPtr<IUIControl> last;
  // After the shift the last page's content is also one place earlier, so this object goes
  // whatever a was.
  if (FAILED(Page(count - 1, &last))) return;
  last->SetAttribute(L"visible", L"FALSE");
  // Out of both lists: the tab's own and the strip's, which releases it.
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (*it == static_cast<IUIControl*>(last)) {
      children_.erase(it);
      // Gives back the reference of the tab's own list; the local one in last keeps the page alive
      // for RemoveChild below.
      static_cast<IUIControl*>(last)->Release();
      break;
    }
  }
  strip_->RemoveChild(last);
}

// Counts pages with data, so a tab whose only page was emptied reports 0 although PageCount is 1.
STDMETHODIMP CUITab::get_count(unsigned int* pnCount) {
  if (!pnCount) return E_FAIL;
  unsigned int n = 0;
  for (UINT i = 0; i < PageCount(); ++i) {
    CComPtr<IUIControl> c;
    if (SUCCEEDED(Page(static_cast<int>(i), &c)) && !DataOf(c).empty()) ++n;
  }
  *pnCount = n;
  return S_OK;
}

STDMETHODIMP CUITab::get_select(int* pnIndex) {
  if (!pnIndex) return E_FAIL;
  // An index out of range is put back to 0 on reading.
  if (selected_ < 0 || selected_ >= static_cast<int>(PageCount())) selected_ = 0;
  *pnIndex = selected_;
  return S_OK;
}

STDMETHODIMP CUITab::put_select(int newVal) {
  if (newVal != selected_) {
    CComPtr<IUIControl> old;
    CComPtr<IUITabPage> oldPage;
    // An old index that names no page (after a bad select) is passed over.
    if (SUCCEEDED(Page(selected_, &old, &oldPage))) oldPage->Enable(FALSE);
  }
  // Stored before the check: a bad index returns a failure here but stays until get_select or
  // another select replaces it.
  selected_ = newVal;
  CComPtr<IUIControl> c;
  CComPtr<IUITabPage> page;
  HRESULT hr = Page(newVal, &c, &page);
  if (FAILED(hr)) return hr;
  page->Enable(TRUE);
  Invalidate();
  return S_OK;
}

STDMETHODIMP CUITab::ShowTabPage(int nPageIndex, long bShow) {
  CComPtr<IUIControl> c;
  HRESULT hr = Page(nPageIndex, &c);
  if (FAILED(hr)) return hr;
  CComQIPtr<IUIBaseControl> base(c);
  if (!base) return E_FAIL;
  base->put_enabled(bShow);
  base->put_visible(bShow);
  return S_OK;
}

STDMETHODIMP CUITab::SetTabsState(int nState) {
  if (!strip_) return S_FALSE;
  for (UINT i = 0; i < PageCount(); ++i) {
    CComPtr<IUIControl> c;
    CComPtr<IUITabPage> page;
    if (SUCCEEDED(Page(static_cast<int>(i), &c, &page))) page->SetState(nState);
  }
  return S_OK;
}

// Every page whose data is exactly `bstrData` goes, one at a time: the
// pages are read again after each removal, as they shift forward.
STDMETHODIMP CUITab::Clean(BSTR bstrData) {
  if (!bstrData) return E_INVALIDARG;
  int probe = -1;
  // The index found is not used; the match runs so that a key it fails on is reported before any
  // page goes.
  HRESULT hr = FindByDeviceKey(bstrData, &probe);
  if (FAILED(hr)) return hr;
  // Bounds the loop, at 4 passes for 3 pages. Cleaning with an empty string needs it: the last
  // page is emptied, not removed, and would match again without end.
  for (UINT guard = PageCount() + 1; guard > 0; --guard) {
    int index = PageWithData(bstrData);
    if (index < 0) break;
    int removed = -1;
    if (RemoveAt(index, &removed) != S_OK) break;
  }
  Invalidate();
  return S_OK;
}

STDMETHODIMP CUITab::child(BSTR bstrData, IUIBaseControl** ppChild) {
  if (!ppChild) return E_INVALIDARG;
  *ppChild = nullptr;
  if (!bstrData) return E_INVALIDARG;
  int index = PageWithData(bstrData);
  // No match is a success with a null child, unlike get_child_data, which fails.
  if (index < 0) return S_OK;
  CComPtr<IUIControl> c;
  HRESULT hr = Page(index, &c);
  if (FAILED(hr)) return hr;
  return c->QueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(ppChild));
}

STDMETHODIMP CUITab::RefreshTabData(BSTR bstrData, BSTR bstrNewData) {
  if (!bstrData || !bstrNewData) return E_INVALIDARG;
  int index = PageWithData(bstrData);
  if (index < 0) return E_FAIL;
  CComPtr<IUIControl> c;
  HRESULT hr = Page(index, &c);
  if (FAILED(hr)) return hr;
  c->SetAttribute(L"data", bstrNewData);
  return S_OK;
}

STDMETHODIMP CUITab::find(BSTR bstrID, int* pIndex) {
  if (!pIndex) return E_INVALIDARG;
  *pIndex = -1;
  if (!bstrID) return E_INVALIDARG;
  int index = -1;
  HRESULT hr = FindByDeviceKey(bstrID, &index);
  *pIndex = FAILED(hr) ? static_cast<int>(hr) : index;
  return S_OK;
}

STDMETHODIMP CUITab::get_child_data(BSTR bstrID, BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  if (!bstrID) return E_INVALIDARG;
  int index = -1;
  HRESULT hr = FindByDeviceKey(bstrID, &index);
  if (FAILED(hr)) return hr;
  if (index < 0) return E_FAIL;
  CComPtr<IUIControl> c;
  hr = Page(index, &c);
  if (FAILED(hr)) return hr;
  CComQIPtr<IUIBaseControl> base(c);
  if (!base) return E_FAIL;
  return base->get_data(pVal);
}

// The tab's data is that of its selected page.
STDMETHODIMP CUITab::get_data(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  CComPtr<IUIControl> c;
  HRESULT hr = Page(selected_, &c);
  if (FAILED(hr)) return hr;
  CComQIPtr<IUIBaseControl> base(c);
  if (!base) return E_FAIL;
  return base->get_data(pVal);
}

// A page joins the strip (made with the first page) and the tab's own
// children; anything else joins nothing.
STDMETHODIMP CUITab::AddChild(IUIControl* child) {
  if (!child) return E_INVALIDARG;
  CUITabPage* page = PageImpl(child);
  if (!page) return E_FAIL;
  if (!strip_) {
    CComPtr<IUIControl> strip;
    HRESULT hr = CreateControlOfType(UI_HORIZONTALLAYOUT, &strip);
    if (FAILED(hr)) return hr;
    // The base method is called directly because this class's own AddChild refuses anything but a
    // page.
    hr = IUIControlImpl<CUITab>::AddChild(strip);
    if (FAILED(hr)) return hr;
    strip_ = strip;
  }
  HRESULT hr = strip_->AddChild(child);
  if (FAILED(hr)) return hr;
  IUIControlImpl<CUITab>::AddChild(child);
  // Taken after the page joined: the third page sees a count of 3 and gets index 2.
  page->SetIndex(static_cast<int>(strip_->GetChildCount()) - 1);
  return S_OK;
}

STDMETHODIMP CUITab::SetAttribute(LPCWSTR name, LPCWSTR value) {
  // "Layout" is looked at only when the base class does not take the name. An unknown layout value
  // keeps the old one, and other names are ignored with S_OK.
  HRESULT hr = IUIControlImpl<CUITab>::SetAttribute(name, value);
  if (SUCCEEDED(hr)) return hr;
  if (!name || !value) return E_INVALIDARG;
  if (wcscmp(name, L"Layout") == 0) {
    static const struct {
      const wchar_t* name;
      int layout;
    } kLayouts[] = {{L"Center", 2}, {L"Left", 0}, {L"Right", 1}, {L"Top", 3}, {L"Bottom", 4}, {L"VCenter", 5}};
    for (const auto& l : kLayouts)
      if (wcscmp(value, l.name) == 0) layout_ = l.layout;
  }
  return S_OK;
}

STDMETHODIMP_(BOOL) CUITab::OnPaint(HDC hdc, const RECT*) {
  Paint(hdc, 0, nullptr, 0);
  if (CComQIPtr<IUIMessage> strip{strip_}) {
    RECT own = control_logic::BaseRect(this);
    strip->OnPaint(hdc, &own);
  }
  return TRUE;
}

// Needs the page sizes set by the strip's layout. The first pass finds the largest page height (or
// width, for a left band), the second lines the pages up on the band's inner edge.
void CUITab::LayoutTabs() {
  const RECT own = control_logic::BaseRect(this);
  const bool top = TopBand(layout_);
  long band = 0;
  for (UINT i = 0; i < PageCount(); ++i) {
    CComPtr<IUIControl> c;
    CComPtr<IUITabPage> page;
    if (FAILED(Page(static_cast<int>(i), &c, &page))) continue;
    RECT p = {0, 0, 0, 0};
    c->GetRect(&p);
    RECT strip = own;
    content_ = own;
    if (top) {
      band = std::max(band, p.bottom - p.top);
      strip.bottom = strip.top + band;
      content_.top = own.top + band;
    } else {
      band = std::max(band, p.right - p.left);
      strip.right = strip.left + band;
      content_.left = own.left + band;
    }
    strip_->SetAttribute(L"rect", RectToString(strip).c_str());
    page->SetTabRect(content_);
    if (static_cast<int>(i) != selected_) page->Enable(FALSE);
  }
  for (UINT i = 0; i < PageCount(); ++i) {
    CComPtr<IUIControl> c;
    if (FAILED(Page(static_cast<int>(i), &c))) continue;
    RECT p = {0, 0, 0, 0};
    c->GetRect(&p);
    // With heights 20 and 30 the band is 30, so the first page moves down by 10 and the bottoms
    // meet.
    if (top) OffsetRect(&p, 0, band - (p.bottom - p.top));
    else OffsetRect(&p, band - (p.right - p.left), 0);
    c->SetAttribute(L"rect", RectToString(p).c_str());
  }
}

STDMETHODIMP_(BOOL) CUITab::OnLayout(DWORD flags, const RECT* parent) {
  if (!parent) return FALSE;
  IUIMessageImpl<CUITab>::OnLayout(flags, parent);
  if (!strip_) return TRUE;
  const RECT own = control_logic::BaseRect(this);
  // The order matters: the strip places the pages, LayoutTabs reads their sizes and sets content_,
  // and the pages are then laid out against it.
  if (CComQIPtr<IUIMessage> strip{strip_}) strip->OnLayout(0, &own);
  LayoutTabs();
  for (UINT i = 0; i < PageCount(); ++i) {
    CComPtr<IUIControl> c;
    if (FAILED(Page(static_cast<int>(i), &c))) continue;
    if (CComQIPtr<IUIMessage> msg{c}) msg->OnLayout(0x400, &content_);
  }
  return TRUE;
}
