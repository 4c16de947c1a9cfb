/*
 * Keeps a list of items as child controls and shows the text of the selected one. An item is known
 * by its place in children_, so adding and removing must keep the items' own indexes, selected_
 * and the height of listRect_ in step. A press creates a popup window that lists the same item
 * objects, and a press on an item there comes back through SelectItem. SaveState and LoadState
 * carry the selected index and the shown text as XML.
 */
#include "ui_combo_box.h"

#include <stdio.h>

#include "draw_helpers.h"
#include "rect_string.h"
#include "theme_registry.h"
#include "ui_combo_item.h"
#include "ui_dropdown_wnd.h"
#include "xml_util.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

// Compares by stored length, so embedded null characters count. Null has length 0 and equals an
// empty string; the n == 0 test keeps null pointers away from wmemcmp.
bool SameText(BSTR a, BSTR b) {
  const UINT n = SysStringLen(a);
  return n == SysStringLen(b) && (n == 0 || wmemcmp(a, b, n) == 0);
}

}  // namespace

// Gives an empty pointer for an index out of range, an empty slot or a child that is no combo
// item, so callers need just one test.
CComPtr<IUIComboItem> CUIComboBox::ItemAt(LONG index) {
  CComPtr<IUIComboItem> item;
  if (index < 0 || static_cast<size_t>(index) >= children_.size() || !children_[index]) return item;
  children_[index]->QueryInterface(IID_IUIComboItem, reinterpret_cast<void**>(&item));
  return item;
}

// The first item with this data wins. Items without data make GetData fail and are passed over; -1
// means not found.
LONG CUIComboBox::FindItem(BSTR data) {
  for (LONG i = 0; i < static_cast<LONG>(children_.size()); ++i) {
    CComPtr<IUIComboItem> item = ItemAt(i);
    CComBSTR itemData;
    if (item && SUCCEEDED(item->GetData(&itemData)) && itemData && SameText(itemData, data)) return i;
  }
  return -1;
}

// The popup destroys its own window when it loses focus, while dropdown_ still holds the object. A
// set pointer is therefore not enough, and the window itself is tested.
bool CUIComboBox::DropdownOpen() const { return dropdown_ && ::IsWindow(dropdown_->GetHWND()); }

// IUIComboBox

STDMETHODIMP CUIComboBox::SelectItem(LONG index) {
  // Asked for before the index is checked, so a refused index repaints too.
  Invalidate();
  if (index < 0 || static_cast<size_t>(index) >= children_.size() || !children_[index]) return E_INVALIDARG;
  selected_ = index;
  CComBSTR text;
  HRESULT hr = children_[index]->GetAttribute(L"text", &text);
  if (FAILED(hr)) return hr;
  if (!text) return E_FAIL;
  // A copy: if the item's text changes later, the shown text stays until the next selection, while
  // get_select reads the item itself.
  selectedText_ = text;
  return S_OK;
}

STDMETHODIMP CUIComboBox::AddItem(BSTR text, BSTR data) {
  if (!data) return E_FAIL;
  // data acts as the key. Adding it a second time succeeds without a new item and leaves the first
  // one's text as it was.
  if (FindItem(data) >= 0) return S_OK;
  CComPtr<IUIControl> item;
  HRESULT hr = atl::CreateComObject<CUIComboItem, IUIControl>(&item);
  if (FAILED(hr)) return hr;
  if (text) item->SetAttribute(L"text", text);
  CComQIPtr<IUIComboItem> entry(item);
  if (!entry) return E_FAIL;
  entry->SetData(data);
  // AddChild gives the item its index, makes the list taller and updates an open popup.
  return AddChild(item);
}

STDMETHODIMP CUIComboBox::SetItemData(BSTR data, LONG index) {
  if (!data) return E_FAIL;
  CComPtr<IUIComboItem> item = ItemAt(index);
  if (!item) return E_INVALIDARG;
  return item->SetData(data);
}

// Success is S_FALSE, so callers must not compare the result with S_OK; data that is not found
// gives E_FAIL.
STDMETHODIMP CUIComboBox::RemoveItem(BSTR data) {
  if (!data) return E_FAIL;
  LONG index = FindItem(data);
  if (index < 0) return E_FAIL;
  RemoveAt(index);
  return S_FALSE;  // removed
}

void CUIComboBox::RemoveAt(LONG index) {
  if (index < 0 || static_cast<size_t>(index) >= children_.size()) return;
  // With item 3 selected, removing item 1 makes selected_ 2, removing item 3 makes it -1 and
  // clears the text, and removing item 5 leaves it alone.
  if (index == selected_) {
    selected_ = -1;
    selectedText_ = L"";
    Invalidate();
  } else if (selected_ > index) {
    --selected_;  // the same item, one place up
  }
  // This reference keeps the item alive until both the popup and the combo box have let go of it.
  CComPtr<IUIControl> item(children_[index]);
  if (dropdown_) {
    CComQIPtr<IUIControl> list(dropdown_);
    if (list && item) list->RemoveChild(item);
  }
  IUIControlImpl<CUIComboBox>::RemoveChild(item);
  // The later items have moved down one place. An item passes its own index to SelectItem when
  // pressed, so an old number would select its neighbour.
  for (LONG i = index; i < static_cast<LONG>(children_.size()); ++i)
    if (CComPtr<IUIComboItem> later = ItemAt(i)) later->SetIndex(i);
  listRect_.bottom -= itemHeight_;
  if (DropdownOpen()) {
    RECT client = {0, 0, 0, 0};
    ::GetClientRect(dropdown_->GetHWND(), &client);
    dropdown_->InvalidateRect(&client, FALSE);
  }
}

STDMETHODIMP CUIComboBox::get_select(BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  // Having no selection is no error here: the result is S_OK with a null string, whereas get_data
  // fails with E_FAIL.
  if (selected_ < 0 || static_cast<size_t>(selected_) >= children_.size() || !children_[selected_]) return S_OK;
  CComBSTR text;
  children_[selected_]->GetAttribute(L"text", &text);
  *out = text.Detach();
  return S_OK;
}

STDMETHODIMP CUIComboBox::get_data(BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  CComPtr<IUIComboItem> item = ItemAt(selected_);
  if (!item) return E_FAIL;
  return item->GetData(out);
}

// IUIControl

STDMETHODIMP CUIComboBox::ReleaseTree() {
  // Lets go of the popup, which lists the same items, before the base class releases the tree.
  dropdown_.Release();
  return IUIControlImpl<CUIComboBox>::ReleaseTree();
}

STDMETHODIMP CUIComboBox::SetFocused(BOOL focused) {
  focused_ = focused;
  Invalidate();
  return S_OK;
}

// Answers with the combo box itself and not with a child, since the items are shown in the popup.
// The caller must release the reference it gets; a miss is S_FALSE.
STDMETHODIMP CUIComboBox::HitTest(const POINT* pt, IUIControl** out) {
  if (!pt || !out) return E_INVALIDARG;
  *out = nullptr;
  RECT r = control_logic::BaseRect(this);
  if (!PtInRect(&r, *pt)) return S_FALSE;
  *out = this;
  static_cast<IUIControl*>(this)->AddRef();
  return S_OK;
}

STDMETHODIMP CUIComboBox::AddChild(IUIControl* child) {
  if (!child) return E_INVALIDARG;
  HRESULT hr = IUIControlImpl<CUIComboBox>::AddChild(child);
  if (FAILED(hr)) return hr;
  CComQIPtr<IUIComboItem> item(child);
  if (!item) return E_NOINTERFACE;  // it stays a child all the same
  const LONG count = static_cast<LONG>(children_.size());
  item->SetIndex(count - 1);
  // Worked out from the count: top 30 with three items of height 20 gives bottom 90. A new item
  // height reaches the list's size with the next item added.
  listRect_.bottom = listRect_.top + count * itemHeight_;
  if (DropdownOpen()) {
    if (CComQIPtr<IUIControl> list = CComQIPtr<IUIControl>(dropdown_)) list->AddChild(child);
  }
  return S_OK;
}

STDMETHODIMP CUIComboBox::SetAttribute(LPCWSTR name, LPCWSTR value) {
  if (!name || !value) return E_INVALIDARG;
  if (wcscmp(name, L"rect") == 0) {
    // For left 10, top 10, right 210, bottom 30 the button is a square from 190 to 210. The list
    // starts at 30, directly below, and keeps the height its items gave it.
    RECT r = ParseRectString(value);
    buttonRect_ = r;
    buttonRect_.left = r.right - (r.bottom - r.top);
    const LONG height = listRect_.bottom - listRect_.top;
    listRect_ = RECT{r.left, r.bottom, r.right, r.bottom + height};
  } else if (wcscmp(name, L"itemHeight") == 0) {
    itemHeight_ = _wtoi(value);
  } else if (wcscmp(name, L"dropMaxHeight") == 0) {
    dropMaxHeight_ = _wtoi(value);
  }
  HRESULT hr = IUIControlImpl<CUIComboBox>::SetAttribute(name, value);
  // Names the base class fails on are accepted all the same.
  return FAILED(hr) ? S_OK : hr;
}

STDMETHODIMP CUIComboBox::SaveState(BSTR* xml) {
  if (!xml) return E_FAIL;
  *xml = nullptr;
  CXmlUtil util;
  XmlDocumentPtr doc;
  if (!util.LoadXmlString(L"<?xml version=\"1.0\" encoding=\"utf-8\"?><root />", &doc) || !doc) return E_FAIL;
  wchar_t index[16];
  // Written as decimal text, with -1 for no selection; 16 characters hold any 32-bit value with
  // its sign.
  swprintf(index, 16, L"%d", static_cast<int>(selected_));
  CComBSTR indexPath(L"/root/data/@selectIndex"), textPath(L"/root/data/@text"), indexText(index);
  CComBSTR text(selectedText_ ? static_cast<const wchar_t*>(selectedText_) : L"");
  HRESULT hr = util.SetValue(indexPath, indexText, doc);
  if (SUCCEEDED(hr)) hr = util.SetValue(textPath, text, doc);
  if (FAILED(hr)) return hr;
  return doc->get_xml(xml);
}

STDMETHODIMP CUIComboBox::LoadState(BSTR xml) {
  if (!xml) return E_FAIL;
  CXmlUtil util;
  XmlDocumentPtr doc;
  if (!util.LoadXmlString(xml, &doc) || !doc) return E_FAIL;
  CComQIPtr<IXMLDOMNode> root(doc);
  CComBSTR indexPath(L"/root/data/@selectIndex"), textPath(L"/root/data/@text");
  atl::CComVariant index, text;
  if (util.GetValue(indexPath, &index, root) == S_OK && V_VT(&index) == VT_BSTR && V_BSTR(&index)) {
    const LONG i = _wtoi(V_BSTR(&index));
    // The index has to be applied before the text, because SelectItem replaces selectedText_. The
    // saved text then wins, and it is restored even if the index no longer fits the items. A saved
    // -1 leaves the present selection alone.
    if (i != -1) SelectItem(i);
  }
  if (util.GetValue(textPath, &text, root) == S_OK && V_VT(&text) == VT_BSTR) selectedText_ = V_BSTR(&text);
  Invalidate();
  return S_OK;
}

// IUIMessage

STDMETHODIMP_(BOOL) CUIComboBox::OnPaint(HDC hdc, const RECT*) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return FALSE;
  RECT r = control_logic::BaseRect(this);
  Draw3dFrame(hdc, theme, r.left, r.top, r.right, r.bottom, 46, 46, kNoColor, focused_ ? kFrameDotted : 0);
  if (selectedText_.Length() > 0) DrawCenteredText(hdc, theme, &r, selectedText_, 10, 1);
  DrawButtonFace(hdc, theme, r.right - 20, r.top, r.right, r.bottom, L"(f)(c #3756b0)(x 4)\x25BD(/x)(/c)(/f)", 0, 0, 0,
                 0, 0, 0);
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIComboBox::OnLButtonDown(UINT, int, int) {
  // Each press builds a new popup, so the object of the last one is dropped first.
  dropdown_.Release();
  HWND owner = GetHWND();
  if (!owner) return FALSE;
  CComPtr<IUIWindow> dropdown;
  HRESULT hr = atl::CreateComObject<CUIDropdownWnd, IUIWindow>(&dropdown);
  if (FAILED(hr) || !dropdown) return FALSE;
  RECT screen = listRect_;
  // A popup is placed in screen coordinates; the rectangle is converted as its two corner points.
  MapWindowPoints(owner, HWND_DESKTOP, reinterpret_cast<POINT*>(&screen), 2);
  if (!dropdown->Create(owner, L"DropWnd", WS_POPUP, WS_EX_TOOLWINDOW, screen, 0)) return FALSE;
  // Kept just once the window exists, so a failed Create leaves dropdown_ empty.
  dropdown_ = dropdown;
  CComQIPtr<IUIControl> list(dropdown);
  const LONG width = listRect_.right - listRect_.left;
  for (LONG i = 0; i < static_cast<LONG>(children_.size()); ++i) {
    IUIControl* item = children_[i];
    if (!item) continue;
    // Relative to the popup's client area: item 2 with height 20 covers 40 to 60.
    RECT r = {0, i * itemHeight_, width, (i + 1) * itemHeight_};
    item->SetAttribute(L"rect", RectToString(r).c_str());
    if (list) list->AddChild(item);
  }
  // Showing the popup can take activation from the owner; the WM_NCACTIVATE sent next has the
  // owner draw its title bar as active.
  dropdown->ShowWindow(SW_SHOW);
  ::SendMessageW(owner, WM_NCACTIVATE, TRUE, 0);
  RECT client = {0, 0, 0, 0};
  ::GetClientRect(dropdown->GetHWND(), &client);
  dropdown->InvalidateRect(&client, FALSE);
  ::InvalidateRect(owner, &listRect_, FALSE);
  return TRUE;
}

STDMETHODIMP_(void) CUIComboBox::OnKeyDown(WPARAM key, LPARAM) {
  const LONG count = static_cast<LONG>(children_.size());
  // The selection stops at both ends. From -1, Down selects item 0 if there is one and Up does
  // nothing.
  if (key == VK_UP && selected_ > 0) SelectItem(selected_ - 1);
  else if (key == VK_DOWN && selected_ < count - 1) SelectItem(selected_ + 1);
}
