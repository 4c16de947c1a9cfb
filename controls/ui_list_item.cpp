/*
 * Holds the cells of one list row, paints them and turns clicks into selection, expansion and
 * script calls. Rectangles are stored unscrolled and shifted by the list's scroll position, read
 * through a pointer, when they meet the screen. Painting records the link rectangles that mouse
 * moves and clicks test, so links respond only after a paint. A click first goes to the parent
 * list, which lays out and selects, and then to the script.
 */
#include "ui_list_item.h"

#include <algorithm>

#include "control_logic.h"
#include "draw_helpers.h"
#include "start_window.h"
#include "theme_registry.h"
#include "ui_theme_reader.h"

namespace {

// Expanded rows show this image of the theme package.
const wchar_t kDefaultRowImage[] = L"expand.ico";
const size_t kFormattedLimit = 511;
const UINT kCellTextFlags = DT_SINGLELINE | DT_VCENTER;
const int kCellTextColor = 80;

// The first image of an icon file held in memory, at its own size.
HICON IconFromFileBytes(const BYTE* data, ULONG size) {
  // The 6-byte file header and one 16-byte directory entry must be present before they are read.
  if (!data || size < 6 + 16) return nullptr;
  const WORD count = *reinterpret_cast<const WORD*>(data + 4);
  if (count == 0) return nullptr;
  const BYTE* entry = data + 6;
  const DWORD bytes = *reinterpret_cast<const DWORD*>(entry + 8);
  const DWORD offset = *reinterpret_cast<const DWORD*>(entry + 12);
  // Subtracting avoids an overflow that offset + bytes could have. With size 1000, offset 900 and
  // bytes 200, only 100 remain, so the image is refused.
  if (offset > size || bytes > size - offset) return nullptr;
  return CreateIconFromResourceEx(const_cast<BYTE*>(data + offset), bytes, TRUE, 0x00030000, 0, 0,
                                  LR_DEFAULTCOLOR);
}

}  // namespace

CUIListItem::CUIListItem() : imagePath_(kDefaultRowImage), cells_(5) { current_.type = 7; }

// Unset source fields (-1, an empty rectangle, 0 or empty text) leave the destination as it was,
// so a record can update part of a cell. The literal flag travels with the text. Clearing a text
// takes SetCellText.
void CUIListItem::MergeCell(ListCell* destination, const ListCell& source) {
  if (source.column != -1) destination->column = source.column;
  if (!IsRectEmpty(&source.rect)) destination->rect = source.rect;
  if (source.count != 0) destination->count = source.count;
  if (!source.text.empty()) {
    destination->text = source.text;
    destination->literal = source.literal;
  }
}

// Returns 1 when stored, 0 when the column lies beyond the first cell's count, and -1 for a
// negative row or column. With a count of 3 in the first cell, column 3 gives 0.
int CUIListItem::SetCell(const ListCell& record) {
  if (record.row < 0 || record.column < 0) return -1;
  if (cells_.empty()) return -1;
  const size_t column = static_cast<size_t>(record.column);
  if (cells_[0].count != 0 && column >= static_cast<size_t>(cells_[0].count)) return 0;
  size_t needed = static_cast<size_t>(record.count);
  // The row grows to the larger of the count and the column's own place: column 6 with no count
  // needs 7 cells. It never shrinks here.
  if (record.count <= 0 || column >= needed) needed = column + 1;
  if (cells_.size() < needed) cells_.resize(needed);
  MergeCell(&cells_[column], record);
  if (record.row != rowIndex_) SetRowIndex(record.row);
  return 1;
}

void CUIListItem::GetCell(ListCell* record) const {
  if (!record || record->column < 0) return;
  const size_t column = static_cast<size_t>(record->column);
  if (column >= cells_.size()) return;  // no cell yet: an empty one
  // The merge may copy in the stored column, so the one asked for is put back afterwards.
  const int keep = record->column;
  MergeCell(record, cells_[column]);
  record->column = keep;
}

// Writes directly, without MergeCell's rules or SetCell's column limit, so an empty text replaces
// the old one.
void CUIListItem::SetCellText(int column, const wchar_t* text, bool literal) {
  if (column < 0) return;
  if (static_cast<size_t>(column) >= cells_.size()) cells_.resize(column + 1);
  std::wstring t = text ? text : L"";
  if (t.size() > kCellTextLimit) t.resize(kCellTextLimit);
  cells_[column].text = t;
  cells_[column].literal = literal;
}

HRESULT CUIListItem::GetCellText(int column, BSTR* out) const {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (column < 0 || static_cast<size_t>(column) >= cells_.size()) return S_FALSE;
  const std::wstring& t = cells_[column].text;
  *out = SysAllocStringLen(t.data(), static_cast<UINT>(t.size()));
  return *out ? S_OK : S_FALSE;
}

void CUIListItem::SetSelected(BOOL selected) {
  if (selected) flags_ |= 0x2;
  else flags_ &= ~0x2u;
}

void CUIListItem::SetRowIndex(int row) {
  // Only a change from one valid index to another rewrites the cells' row numbers; the first
  // numbering sets the row's index alone.
  const bool renumber = rowIndex_ != -1 && row != rowIndex_;
  rowIndex_ = row;
  if (renumber)
    for (ListCell& c : cells_) c.row = row;
}

RECT CUIListItem::Scrolled(const RECT& r) const {
  // Without a scroll source, before the row joins a list or after ReleaseTree, the offset is 0.
  const int offset = scroll_ ? *scroll_ : 0;
  return RECT{r.left, r.top - offset, r.right, r.bottom - offset};
}

STDMETHODIMP CUIListItem::get_rect(BSTR* pVal) { return CopyOut(RectToString(Scrolled(placed_)), pVal); }

STDMETHODIMP CUIListItem::put_rect(BSTR v) {
  if (!v) return E_INVALIDARG;
  const int offset = scroll_ ? *scroll_ : 0;
  RECT r = ParseRectString(v);
  // The reverse of Scrolled: the incoming rectangle is on screen, so top 31 with an offset of 300
  // is stored as 331.
  placed_ = RECT{r.left, r.top + offset, r.right, r.bottom + offset};
  return S_OK;
}

// For expanding rows this also updates placed_: a collapsed height of 30 and an open image of 64
// give 94. Reading "rect" calls it first so that the bottom is current.
int CUIListItem::ReportedHeight() {
  const int base = rowRect_.bottom - rowRect_.top;
  if (style_ != kListStyleExpand) return placed_.bottom - placed_.top;
  // An expanded row whose image does not load keeps its collapsed height.
  placed_.bottom = placed_.top + base + (expanded_ ? ImageHeight() : 0);
  return placed_.bottom - placed_.top;
}

// Loads the image afresh on each call; the caller must destroy the icon.
HICON CUIListItem::LoadRowImage() {
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  IUIThemeReader* reader = theme ? theme->GetThemeReader() : nullptr;
  atl::CComPtr<IUIBuffer> buffer;
  if (!reader || imagePath_.empty() || FAILED(reader->LoadFile(imagePath_.c_str(), &buffer)) || !buffer) return nullptr;
  return IconFromFileBytes(buffer->GetData(), buffer->GetSize());
}

int CUIListItem::ImageHeight() {
  HICON icon = LoadRowImage();
  if (!icon) return 0;
  int h = IconSize(icon).cy;
  DestroyIcon(icon);
  return h;
}

STDMETHODIMP CUIListItem::ReleaseTree() {
  // The pointer leads into the list, so a row that outlives the list must not keep it.
  scroll_ = nullptr;
  return IUIControlImpl<CUIListItem>::ReleaseTree();
}

atl::CComPtr<IUIList> CUIListItem::ParentList() {
  atl::CComQIPtr<IUIList> list(parent_);
  return list;
}

HWND CUIListItem::OwnerHwnd() {
  if (atl::CComPtr<IUIWindow> w = OwnerWindow(true)) return w->GetHWND();
  return StartWindowOf(this);
}

STDMETHODIMP CUIListItem::Invalidate() {
  // The list does the repainting and expects on-screen coordinates; a row without a list repaints
  // nothing.
  if (atl::CComPtr<IUIList> list = ParentList()) list->InvalidateRect(Scrolled(placed_));
  return S_OK;
}

STDMETHODIMP CUIListItem::SetAttribute(LPCWSTR name, LPCWSTR value) {
  if (name && value && wcscmp(name, L"rect") == 0) {
    atl::CComBSTR v(value);
    return put_rect(v);
  }
  HRESULT hr = IUIControlImpl<CUIListItem>::SetAttribute(name, value);
  return FAILED(hr) ? S_OK : hr;
}

STDMETHODIMP CUIListItem::GetAttribute(LPCWSTR name, BSTR* out) {
  if (name && out && wcscmp(name, L"rect") == 0) {
    ReportedHeight();
    return get_rect(out);
  }
  HRESULT hr = IUIControlImpl<CUIListItem>::GetAttribute(name, out);
  return FAILED(hr) ? S_OK : hr;
}

void CUIListItem::PaintCell(HDC hdc, IUITheme* theme, const ListCell& cell, const RECT& row,
                            const std::wstring& format) {
  // The cell supplies the left and right, the row the top and bottom, each inset by 4. A cell
  // without width ends up empty and is skipped.
  RECT r = {cell.rect.left + 4, row.top + 4, cell.rect.right - 4, row.bottom - 4};
  if (IsRectEmpty(&r)) return;
  // Only the value passes through LiteralMarkup; the format is applied afterwards and keeps its
  // own markup.
  std::wstring value = cell.literal ? LiteralMarkup(cell.text) : cell.text;
  std::wstring text = format.empty() ? value : control_logic::FormatText(format, value);
  if (text.size() > kFormattedLimit) text.resize(kFormattedLimit);
  const int n = cell.literal ? 0 : CountLinks(text.c_str());
  const UINT flags = kCellTextFlags | (cell.literal ? DT_NOPREFIX : 0);
  if (n <= 0) {
    int none = 0;
    DrawMarkupText(hdc, theme, &r, text.c_str(), kCellTextColor, kNoColor, nullptr, &none, flags);
    return;
  }
  std::vector<ListLink> links(n, ListLink{});
  // Links are laid out from the scrolled rectangle, so their areas can be compared directly with
  // mouse positions.
  LayoutLinks(hdc, theme, r, text.c_str(), links.data(), n, flags);
  links_.insert(links_.begin(), links.begin(), links.end());
  HWND owner = OwnerHwnd();
  if (!owner) return;
  RECT area = {links[0].rect.left, r.top, links[0].rect.right, r.bottom};
  // The first link's area is converted from the owner window's coordinates to the screen's before
  // drawing.
  MapWindowPoints(owner, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
  int one = 1;
  DrawMarkupText(hdc, theme, &r, text.c_str(), kCellTextColor, kNoColor, &area, &one, flags);
}

STDMETHODIMP_(BOOL) CUIListItem::OnPaint(HDC hdc, const RECT* paint) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return FALSE;
  std::wstring format;
  if (parent_) {
    atl::CComBSTR f;
    if (parent_->GetAttribute(L"format", &f) == S_OK && f) format.assign(f, f.Length());
  }
  RECT r = Scrolled(placed_);
  if (IsRectEmpty(&r) || !current_.visible) return FALSE;
  if (paint && (r.bottom <= paint->top || r.top >= paint->bottom)) return FALSE;
  // Selection wins over hover when both flags are set.
  const int fill = (flags_ & 0x2) ? 40 : (flags_ & 0x4) ? 43 : 39;
  FillThemeRect(hdc, theme, r.left, r.top, r.right, r.bottom, fill);
  // PaintCell adds to links_, so the links of the last paint must go first.
  links_.clear();
  for (const ListCell& cell : cells_) PaintCell(hdc, theme, cell, r, format);
  if (style_ == kListStyleExpand) {
    const int base = rowRect_.bottom - rowRect_.top;
    int imageHeight = 0;
    if (expanded_) {
      if (HICON icon = LoadRowImage()) {
        imageHeight = IconSize(icon).cy;
        DrawIconEx(hdc, r.left, r.top + base, icon, 0, 0, 0, nullptr, DI_NORMAL);
        DestroyIcon(icon);
      }
    }
    heightChanged_ = FALSE;
    // The same sum as in ReportedHeight; the two must agree or layout and painting would differ.
    // The line below then falls under the image.
    r.bottom = r.top + base + imageHeight;
    placed_.bottom = placed_.top + base + imageHeight;
  }
  DrawLine(hdc, theme, r.left, r.bottom - 1, r.right, r.bottom - 1, 88);
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIListItem::OnMouseMove(UINT, int x, int y) {
  flags_ |= 0x4;
  Invalidate();
  const POINT pt = {x, y};
  for (const ListLink& link : links_) {
    if (PtInRect(&link.rect, pt)) {
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      break;
    }
  }
  return FALSE;
}

STDMETHODIMP_(void) CUIListItem::OnMouseLeave(WPARAM, LPARAM) {
  flags_ &= ~0x4u;
  Invalidate();
}

void CUIListItem::CallScript(const wchar_t* name) {
  atl::CComPtr<IUIScriptEngine> engine;
  if (FAILED(GetScriptEngine(&engine)) || !engine) return;
  // Arguments left from an earlier call must not reach this one.
  engine->ClearArgs();
  atl::CComBSTR function(name);
  atl::CComVariant result;
  engine->CallFunction(function, &result);
}

STDMETHODIMP_(BOOL) CUIListItem::OnLButtonDown(UINT, int x, int y) {
  atl::CComPtr<IUIList> list = ParentList();
  if (!list) return FALSE;
  if (style_ == kListStyleExpand) {
    // The state flips before Expand, because the list's layout depends on the row's new height.
    expanded_ = !expanded_;
    heightChanged_ = TRUE;
    list->Expand(static_cast<unsigned>(rowIndex_), expanded_);
  }
  if (rowIndex_ >= 0) list->SelectItem(static_cast<unsigned>(rowIndex_));
  flags_ |= 0x2;
  Invalidate();

  bool called = false;
  const POINT pt = {x, y};
  const std::vector<ListLink> links = links_;  // a script may repaint the row
  for (const ListLink& link : links) {
    if (!PtInRect(&link.rect, pt)) continue;
    atl::CComPtr<IUIScriptEngine> engine;
    if (FAILED(GetScriptEngine(&engine)) || !engine) break;
    if (!link.target[0]) continue;
    wchar_t name[sizeof(link.target) + 1] = {};
    // The cast keeps bytes above 127 from turning into negative values when widened. The extra
    // element in name keeps it terminated even when the target fills its array.
    for (size_t i = 0; i < sizeof(link.target) && link.target[i]; ++i)
      name[i] = static_cast<unsigned char>(link.target[i]);
    CallScript(name);
    called = true;
  }
  if (!called) {
    atl::CComBSTR response;
    // The base version is called because this class's own GetAttribute turns failures into S_OK.
    if (IUIControlImpl<CUIListItem>::GetAttribute(L"response", &response) == S_OK && response.Length() > 0)
      CallScript(response);
  }
  return TRUE;
}

STDMETHODIMP_(void) CUIListItem::OnKeyDown(WPARAM key, LPARAM data) {
  atl::CComQIPtr<IUIMessage> parent(parent_);
  // The list moves the selection, so a row passes its keys on.
  if (parent) parent->OnKeyDown(key, data);
}
