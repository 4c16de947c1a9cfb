// CUIList: the class interface, binding data sets, state XML, attributes.
#include "ui_list.h"

#include <stdio.h>

#include "cmd_objects.h"
#include "ui_message.h"
#include "xml_util.h"

using atl::CComBSTR;
using atl::CComPtr;

namespace {

// Null counts as empty, and longer text keeps only its first kCellTextLimit characters, the same
// cut SetCellText makes in the row.
std::wstring CutCellText(const wchar_t* text) {
  std::wstring t = text ? text : L"";
  if (t.size() > kCellTextLimit) t.resize(kCellTextLimit);
  return t;
}

// Visits the element children of a data set's document element: the rows,
// numbered in the order they are made.
template <class Visit>
HRESULT ForEachRowElement(IXMLDOMDocument* document, Visit visit) {
  CComPtr<IXMLDOMElement> root;
  // A document without a root element counts as a data set of no rows, not as a failure.
  if (FAILED(document->get_documentElement(&root)) || !root) return S_OK;
  CComPtr<IXMLDOMNode> node;
  root->get_firstChild(&node);
  int row = 0;
  while (node) {
    DOMNodeType type = NODE_INVALID;
    node->get_nodeType(&type);
    // Text and comments between rows take no number, so the rows stay numbered 0, 1, 2 without
    // gaps.
    if (type == NODE_ELEMENT) {
      HRESULT hr = visit(node.p_, row++);
      if (FAILED(hr)) return hr;
    }
    // The sibling goes into a second pointer because node must stay alive while it is being asked;
    // a null sibling ends the loop.
    CComPtr<IXMLDOMNode> next;
    node->get_nextSibling(&next);
    node = next;
  }
  return S_OK;
}

// Calls visit(position, name, value, count) for every attribute of a row.
template <class Visit>
void ForEachAttribute(IXMLDOMNode* node, Visit visit) {
  CComPtr<IXMLDOMNamedNodeMap> attributes;
  if (FAILED(node->get_attributes(&attributes)) || !attributes) return;
  long count = 0;
  attributes->get_length(&count);
  for (long j = 0; j < count; ++j) {
    CComPtr<IXMLDOMNode> attribute;
    // A skipped attribute still uses up its position, so those after it keep theirs.
    if (FAILED(attributes->get_item(j, &attribute)) || !attribute) continue;
    CComBSTR name;
    attribute->get_nodeName(&name);
    VARIANT value;
    VariantInit(&value);
    attribute->get_nodeValue(&value);
    // The text points into value and lasts only until VariantClear below, so a visitor has to copy
    // what it keeps.
    const wchar_t* text = (V_VT(&value) == VT_BSTR && V_BSTR(&value)) ? V_BSTR(&value) : L"";
    visit(static_cast<int>(j), name ? static_cast<const wchar_t*>(name) : L"", text, static_cast<int>(count));
    VariantClear(&value);
  }
}

}  // namespace

CUIList::CUIList() { current_.type = 5; }

CUIList::~CUIList() {
  if (scrollBar_ && IsWindow(scrollBar_)) RemovePropW(scrollBar_, L"WndX");
  for (Row& r : rows_) r.control->Release();
}

// The rows move to a local vector first, so a call back into the list during release finds it
// empty, not half released. The selection and scroll position are left alone, which lets
// ReapplyKeptState restore them after a bind.
void CUIList::ClearRows() {
  std::vector<Row> rows;
  rows.swap(rows_);
  for (Row& r : rows) {
    r.control->ReleaseTree();  // rows hold their parent
    r.control->Release();
  }
  const int height = nextRow_.bottom - nextRow_.top;
  // The next slot returns to the top of the rows area and keeps its height: with the area's top at
  // 25 and a height of 30 it becomes 25 to 55. Before the area is known, the top is 1, as at
  // construction.
  nextRow_.top = IsRectEmpty(&rowsArea_) ? 1 : rowsArea_.top;
  nextRow_.bottom = nextRow_.top + height;
}

// On success the caller owns the one reference in out->control and must pass the row to AppendRow
// or release it.
HRESULT CUIList::NewRow(Row* out) {
  CComPtr<IUIControl> control;
  HRESULT hr = atl::CreateComObject<CUIListItem, IUIControl>(&control);
  if (FAILED(hr)) return hr;
  void* impl = nullptr;
  // GUID_NULL asks for the implementing object itself, hence the cast below. Row::item is a plain
  // pointer, valid as long as the reference in Row::control is held.
  if (!control || FAILED(control->QueryInterface(GUID_NULL, &impl)) || !impl) return E_FAIL;
  out->item = static_cast<CUIListItem*>(impl);
  out->item->SetStyle(style_);
  out->control = control.Detach();
  return S_OK;
}

// Takes over the row's reference, puts the row in the nextRow_ slot and moves the slot down by its
// own height: 31 to 61 becomes 61 to 91. The rectangles ignore scrolling.
void CUIList::AppendRow(const Row& row) {
  rows_.push_back(row);
  row.control->SetParent(this);
  // The row gets the address of scrollPos_, so it follows scrolling without being told. The row's
  // ReleaseTree drops that address.
  row.item->SetScrollSource(&scrollPos_);
  row.item->SetPlaced(nextRow_);
  row.item->SetRowRect(nextRow_);
  const int height = nextRow_.bottom - nextRow_.top;
  nextRow_.top += height;
  nextRow_.bottom += height;
  // Outside a bind, layout runs once the next slot starts below the rows area. During a bind it
  // waits for ReapplyKeptState, or it would run again for each overflowing row.
  if (!binding_ && nextRow_.top > rowsArea_.bottom && scrollAllowed_) LayoutCells();
}

// Finds a column by name, ignoring case, or claims the first free one. The search stops at the
// first empty name, so names must fill the table from the front. With "Name" and "Size" in place,
// "size" gives 1 and "Date" claims 2; null or a full table gives -1.
int CUIList::FindColumn(const wchar_t* name) {
  if (!name) return -1;
  for (int i = 0; i < kListColumns; ++i) {
    Column& c = columns_[i];
    if (c.name.empty()) {
      c.name = name;
      c.index = i;
      return i;
    }
    if (_wcsicmp(c.name.c_str(), name) == 0) return c.index;
  }
  return -1;
}

// With fromFile the text is a path, otherwise the XML itself. Success needs a document as well as
// the loader's word, so callers pass an empty pointer.
HRESULT CUIList::LoadData(BSTR data, bool fromFile, IXMLDOMDocument** out) {
  CXmlUtil xml;
  const wchar_t* text = data ? static_cast<const wchar_t*>(data) : L"";
  const bool loaded = fromFile ? xml.LoadFile(text, out) : xml.LoadXmlString(text, out);
  return loaded && *out ? S_OK : E_FAIL;
}

// Applies the scroll position and selection that outlived ClearRows or came from LoadState. Layout
// comes first, so both act on the new rows. A selection past the end is dropped: 7 with five rows
// becomes -1.
void CUIList::ReapplyKeptState() {
  LayoutCells();
  if (scrollPos_ != 0) ScrollTo(scrollPos_);
  if (selected_ != -1) {
    if (static_cast<size_t>(selected_) < rows_.size()) SelectItem(static_cast<unsigned>(selected_));
    else selected_ = -1;
  }
}

// If a row cannot be made, the walk stops, but the rows already added stay and are laid out before
// the error is returned.
HRESULT CUIList::BindRows(IXMLDOMDocument* document, const CellMaker& makeCell) {
  binding_ = true;
  HRESULT hr = ForEachRowElement(document, [&](IXMLDOMNode* node, int i) {
    Row row;
    HRESULT made = NewRow(&row);
    if (FAILED(made)) return made;
    ForEachAttribute(node, [&](int j, const wchar_t* name, const wchar_t* value, int count) {
      ListCell cell;
      cell.row = i;
      cell.column = j;
      // The slot gives the cell its top and bottom; makeCell sets the left and right.
      cell.rect = nextRow_;
      if (makeCell(j, name, value, count, &cell)) row.item->SetCell(cell);
    });
    // This has to follow the cells, because it moves nextRow_ on to the following row.
    AppendRow(row);
    return S_OK;
  });
  binding_ = false;
  ReapplyKeptState();
  return FAILED(hr) ? hr : S_OK;
}

STDMETHODIMP CUIList::bindxml(BSTR bstrData, unsigned int nType) {
  // A list that is hidden or not drawing keeps its old rows. S_FALSE passes SUCCEEDED, so a caller
  // that needs to know must compare the result.
  if (!IsDrawEnabled() || !IsVisible()) return S_FALSE;
  if (!bstrData) return E_FAIL;
  // The data loads before the rows go: data that does not load leaves them.
  CComPtr<IXMLDOMDocument> document;
  if (FAILED(LoadData(bstrData, nType != 0, &document))) return E_FAIL;
  ClearRows();
  InvalidateList();
  const std::vector<RECT> headers = HeaderRects();
  return BindRows(document, [&](int, const wchar_t* name, const wchar_t* value, int count, ListCell* cell) {
    // The "name" attribute is not shown but still uses up its position: in a row with name, x and
    // y in that order, x goes to column 1 and y to column 2.
    if (wcscmp(name, L"name") == 0) return false;
    cell->count = count;
    cell->text = CutCellText(value);
    const RECT span = HeaderSpan(headers, cell->column);
    cell->rect.left = span.left;
    cell->rect.right = span.right;
    return true;
  });
}

STDMETHODIMP CUIList::binddata(BSTR bstrData) {
  if (!IsDrawEnabled() || !IsVisible()) return S_FALSE;
  const wchar_t* text = bstrData ? static_cast<const wchar_t*>(bstrData) : L"";
  // App-information command XML with items becomes its data list; any
  // other text is taken as plain rows.
  std::wstring dataList;
  CComPtr<ICmdInfo> command;
  if (SUCCEEDED(CreateAppInfoCmd(&command)) && command && SUCCEEDED(command->LoadXml(text)) &&
      command->GetCount() > 0) {
    auto* apps = static_cast<CAppInfoCMD*>(command->GetImpl());
    // A failed conversion may leave part of a list behind; clearing it makes the code below fall
    // back to the original text.
    if (apps && FAILED(apps->ToDataListXml(dataList))) dataList.clear();
  }
  CComBSTR source(dataList.empty() ? text : dataList.c_str());
  CComPtr<IXMLDOMDocument> document;
  if (FAILED(LoadData(source, false, &document))) return E_FAIL;
  ClearRows();
  InvalidateList();

  // The column table follows the headers (the first 30 of them).
  const std::vector<RECT> headers = HeaderRects();
  // The list's children are its headers; rows live in rows_ and are not added as children. The
  // loop relies on HeaderRects giving one rectangle per child in the same order. A header without
  // text leaves its column free for FindColumn to claim.
  for (int k = 0; k < static_cast<int>(GetChildCount()) && k < kListColumns; ++k) {
    CComPtr<IUIControl> header;
    GetChild(static_cast<UINT>(k), &header);
    CComBSTR name;
    if (header) header->GetAttribute(L"text", &name);
    columns_[k].name = name ? static_cast<const wchar_t*>(name) : L"";
    columns_[k].index = k;
    columns_[k].header = headers[k];
  }
  return BindRows(document, [&](int, const wchar_t* name, const wchar_t* value, int, ListCell* cell) {
    if (!*name) return false;
    cell->column = FindColumn(name);
    if (cell->column < 0) return false;  // all 30 columns named otherwise: not shown
    // No count: the attributes come in any order, so none may bound the
    // columns of those after it.
    cell->count = 0;
    // MergeCell skips an empty text together with its literal flag, so an empty value is stored as
    // two spaces.
    cell->text = *value ? CutCellText(value) : L"  ";
    cell->literal = true;
    const size_t c = static_cast<size_t>(cell->column);
    // A column claimed beyond the headers gets no width, and MergeCell ignores such an empty
    // rectangle.
    cell->rect.left = c < headers.size() ? headers[c].left : 0;
    cell->rect.right = c < headers.size() ? headers[c].right : 0;
    return true;
  });
}

// Returns the first cell of the selected row as a string the caller must free. The range check is
// needed because the selection can outlive its rows. An empty cell still gives a string and S_OK.
STDMETHODIMP CUIList::get_selectedText(BSTR* pbstrdata) {
  if (!pbstrdata) return E_INVALIDARG;
  *pbstrdata = nullptr;
  if (selected_ < 0 || static_cast<size_t>(selected_) >= rows_.size()) return E_FAIL;
  rows_[selected_].item->GetCellText(0, pbstrdata);
  return *pbstrdata ? S_OK : S_FALSE;
}

// Selecting the same index again is not skipped: after a bind the kept index refers to a new row
// whose flag is not yet set. The whole rows area is repainted, as the old and new rows may be far
// apart.
STDMETHODIMP CUIList::SelectItem(unsigned int nIndex) {
  if (nIndex >= rows_.size()) return E_INVALIDARG;
  if (selected_ != -1 && static_cast<unsigned>(selected_) != nIndex && static_cast<size_t>(selected_) < rows_.size())
    rows_[selected_].item->SetSelected(FALSE);
  selected_ = static_cast<int>(nIndex);
  rows_[nIndex].item->SetSelected(TRUE);
  return InvalidateRect(rowsArea_);
}

STDMETHODIMP CUIList::RemoveAll() {
  ClearRows();
  InvalidateList();
  return S_OK;
}

// The arguments are not needed: the row flips its own expanded state before calling, and layout
// then picks up the new heights.
STDMETHODIMP CUIList::Expand(unsigned int, long) {
  LayoutCells();
  return S_OK;
}

STDMETHODIMP CUIList::AddItem(BSTR bstrItem, unsigned int nIndex, unsigned int nSubIndex, BSTR bstrFuncName) {
  // Any index at or past the end is accepted, and the row still goes directly after the last one.
  if (nIndex < rows_.size()) return S_FALSE;  // only appends
  // A subindex of -1 makes one cell in column 0 that spans the full width of the rows area.
  const bool anyColumn = nSubIndex == static_cast<unsigned>(-1);
  if (!anyColumn && nSubIndex >= static_cast<unsigned>(kListColumns)) return E_INVALIDARG;
  Row row;
  HRESULT hr = NewRow(&row);
  if (FAILED(hr)) return hr;
  // A click on the row calls this script function when no link in the row was called.
  row.control->SetAttribute(L"response", bstrFuncName ? static_cast<const wchar_t*>(bstrFuncName) : L"");
  const int c = anyColumn ? 0 : static_cast<int>(nSubIndex);
  const std::vector<RECT> headers = HeaderRects();
  RECT span = anyColumn ? RECT{rowsArea_.left, 0, rowsArea_.right, 0} : HeaderSpan(headers, c);
  ListCell cell;
  cell.row = static_cast<int>(rows_.size());
  cell.column = c;
  cell.count = c + 1;
  cell.text = CutCellText(bstrItem);
  cell.rect = RECT{span.left, nextRow_.top, span.right, nextRow_.bottom};
  row.item->SetCell(cell);
  AppendRow(row);
  RECT shown = cell.rect;
  // Stored rectangles ignore scrolling, while repainting needs the place on screen: a row at 331
  // with scrollPos_ at 300 is repainted at 31.
  OffsetRect(&shown, 0, -scrollPos_);
  InvalidateRect(shown);
  return S_OK;
}

STDMETHODIMP CUIList::get_ItemCount(unsigned int* puCount) {
  if (!puCount) return E_INVALIDARG;
  *puCount = static_cast<unsigned>(rows_.size());
  return S_OK;
}

STDMETHODIMP CUIList::RemoveItem(unsigned int nIndex) {
  if (nIndex >= rows_.size()) return S_OK;
  Row row = rows_[nIndex];
  // The row leaves the vector before it is released, so calls made during the release no longer
  // find it. The copy above keeps its reference meanwhile.
  rows_.erase(rows_.begin() + nIndex);
  row.control->ReleaseTree();
  row.control->Release();
  // The selection goes with its row and follows the rows above it.
  const int removed = static_cast<int>(nIndex);
  // Removing row 2 while row 4 is selected leaves the selection on the same row, now numbered 3.
  if (selected_ == removed) selected_ = -1;
  else if (selected_ > removed) --selected_;
  // Rows pass their own index to SelectItem when clicked, so those after the gap must be
  // renumbered.
  for (size_t i = nIndex; i < rows_.size(); ++i) rows_[i].item->SetRowIndex(static_cast<int>(i));
  return S_OK;
}

STDMETHODIMP CUIList::SetItemText(unsigned int nIndex, BSTR text) {
  if (nIndex >= rows_.size()) return S_OK;
  Row& row = rows_[nIndex];
  if (!row.item) return S_FALSE;
  // SetCellText is used instead of SetCell because it also lets an empty text clear the cell.
  row.item->SetCellText(0, CutCellText(text).c_str(), false);
  row.control->Invalidate();
  return S_OK;
}

STDMETHODIMP CUIList::SetItem(BSTR bstrItem, unsigned int nIndex, unsigned int nSubIndex, BSTR bstrFuncName) {
  if (nIndex == static_cast<unsigned>(-1) || nIndex >= rows_.size()) return S_FALSE;
  Row& row = rows_[nIndex];
  const int column = static_cast<int>(nSubIndex);
  // Columns below kListColumns are accepted for any row; higher ones only where the row already
  // has room for them.
  if (column < 0 || (column >= kListColumns && static_cast<size_t>(column) >= row.item->CellCapacity()))
    return E_INVALIDARG;
  ListCell cell;
  cell.row = static_cast<int>(nIndex);
  cell.column = column;
  // Fetches the stored rectangle, which is both kept and used for the repaint below. The column
  // must be set before the call.
  row.item->GetCell(&cell);
  cell.row = static_cast<int>(nIndex);
  // Zero tells MergeCell to leave the stored count as it is.
  cell.count = 0;
  cell.text = CutCellText(bstrItem);
  cell.literal = false;
  // An empty text replaces the old one too.
  if (row.item->SetCell(cell) == 1 && cell.text.empty()) row.item->SetCellText(column, L"", false);
  row.control->SetAttribute(L"response", bstrFuncName ? static_cast<const wchar_t*>(bstrFuncName) : L"");
  RECT shown = cell.rect;
  OffsetRect(&shown, 0, -scrollPos_);
  InvalidateRect(shown);
  return S_OK;
}

// Rows are not children, so the base call does not reach them. They hold their parent, and this
// breaks that cycle; their references stay in rows_ until ClearRows or the destructor.
STDMETHODIMP CUIList::ReleaseTree() {
  for (Row& r : rows_) r.control->ReleaseTree();
  if (scrollBar_ && IsWindow(scrollBar_)) RemovePropW(scrollBar_, L"WndX");
  return IUIControlImpl<CUIList>::ReleaseTree();
}

STDMETHODIMP CUIList::AddChild(IUIControl* child) {
  if (!child) return E_INVALIDARG;
  HRESULT hr = IUIControlImpl<CUIList>::AddChild(child);
  if (FAILED(hr)) return hr;
  child->SetAttribute(L"Style", L"Expand");
  RECT header = {0, 0, 0, 0};
  child->GetRect(&header);
  // The rows area starts one pixel below the header added last: a header bottom of 24 gives a top
  // of 25.
  rowsArea_ = current_.rect;
  rowsArea_.top = header.bottom + 1;
  trackLine_ = rowsArea_;
  return S_OK;
}

STDMETHODIMP CUIList::SetAttribute(LPCWSTR name, LPCWSTR value) {
  if (!name || !value) return E_INVALIDARG;
  if (wcscmp(name, L"style") == 0) {
    if (wcscmp(value, L"Expand") == 0) style_ = kListStyleExpand;
  } else if (wcscmp(name, L"itemHeight") == 0) {
    // Changes the slot for rows still to come; rows already placed are not touched here.
    nextRow_.bottom = nextRow_.top + _wtoi(value);
  } else if (wcscmp(name, L"rect") == 0) {
    // The headers are laid out from the parsed value because the base class has not stored the new
    // rectangle yet.
    LayoutHeaders(ParseRectString(value));
  }
  HRESULT hr = IUIControlImpl<CUIList>::SetAttribute(name, value);
  // A failure in the base class is reported as S_OK; only a null name or value is an error to the
  // caller.
  return FAILED(hr) ? S_OK : hr;
}

STDMETHODIMP CUIList::SaveState(BSTR* xml) {
  if (!xml) return E_FAIL;
  *xml = nullptr;
  CXmlUtil util;
  CComPtr<IXMLDOMDocument> document;
  if (!util.LoadXmlString(L"<?xml version=\"1.0\" encoding=\"utf-8\"?><root />", &document) || !document)
    return E_FAIL;
  wchar_t number[16];
  swprintf(number, 16, L"%d", selected_);
  CComBSTR selectPath(L"/root/data/@selectIndex"), scrollPath(L"/root/data/@scrollPos");
  CComBSTR selectText(number);
  util.SetValue(selectPath, selectText, document);
  swprintf(number, 16, L"%d", scrollPos_);
  // The position is written only while the scroll bar shows.
  CComBSTR scrollText(ScrollBarVisible() ? number : L"");
  util.SetValue(scrollPath, scrollText, document);
  return document->get_xml(xml);
}

// Only stores the values; nothing moves until the next bind calls ReapplyKeptState, which also
// checks the selection's range. A missing attribute reads as no selection or position 0.
STDMETHODIMP CUIList::LoadState(BSTR xml) {
  CXmlUtil util;
  CComPtr<IXMLDOMDocument> document;
  if (!xml || !util.LoadXmlString(xml, &document) || !document) return E_FAIL;
  auto read = [&](const wchar_t* path, int absent) {
    CComBSTR p(path);
    VARIANT v;
    VariantInit(&v);
    int result = absent;
    if (SUCCEEDED(util.GetValue(p, &v, document)) && V_VT(&v) == VT_BSTR && V_BSTR(&v)) result = _wtoi(V_BSTR(&v));
    VariantClear(&v);
    return result;
  };
  selected_ = read(L"/root/data/@selectIndex", -1);
  scrollPos_ = read(L"/root/data/@scrollPos", 0);
  return S_OK;
}

STDMETHODIMP CUIList::SetVisibleDeep(BOOL visible) {
  HRESULT hr = IUIControlImpl<CUIList>::SetVisibleDeep(visible);
  // The scroll bar is a window of its own, so it is hidden and shown separately. It returns only
  // if the rows need it, and without taking the activation.
  if (scrollBar_) {
    if (!visible) ::ShowScrollBar(scrollBar_, SB_CTL, FALSE);
    else if (barWanted_) ::ShowWindow(scrollBar_, SW_SHOWNOACTIVATE);
  }
  return hr;
}

STDMETHODIMP_(void) CUIList::OnKeyDown(WPARAM key, LPARAM) {
  // The selection stops at both ends. With nothing selected, -1, Up does nothing and Down selects
  // row 0.
  if (key == VK_UP && selected_ - 1 >= 0) SelectItem(static_cast<unsigned>(selected_ - 1));
  if (key == VK_DOWN && static_cast<size_t>(selected_ + 1) < rows_.size())
    SelectItem(static_cast<unsigned>(selected_ + 1));
  Invalidate();
}
