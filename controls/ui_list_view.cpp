// CUIList: header and row geometry, the scroll bar, painting and input.
// Rows keep unscrolled coordinates; scrolling moves one offset, and only
// the rows in view are painted and hit-tested.
#include <algorithm>

#include "draw_helpers.h"
#include "start_window.h"
#include "theme_registry.h"
#include "ui_list.h"
#include "ui_list_header.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

const int kScrollBarWidth = 20;
const int kGripWidth = 5;
// With a header's right edge at 200 the resize cursor shows from 185, but a press starts a drag
// only from 195, kGripWidth before the edge.
const int kSizeCursorZone = 15;
const int kMinColumnWidth = 15;
const int kLineStep = 5;

// Asks for GUID_NULL to reach the object behind the interface. The IUIListHeader check comes first
// because the static_cast is valid only for a CUIListHeader; another kind of child gives 0, and
// kMinColumnWidth then sets the limit.
int TextWidthOf(IUIControl* header) {
  CComQIPtr<IUIListHeader> isHeader(header);
  void* impl = nullptr;
  if (!isHeader || FAILED(header->QueryInterface(GUID_NULL, &impl)) || !impl) return 0;
  return static_cast<CUIListHeader*>(impl)->MeasureHeaderText().cx;
}

}  // namespace

RECT CUIList::OwnRect() { return current_.rect; }

// One entry per child, an empty rectangle for a null one, so an index into the result is also an
// index into children_.
std::vector<RECT> CUIList::HeaderRects() {
  std::vector<RECT> rects;
  for (UINT i = 0; i < GetChildCount(); ++i) {
    RECT r = {0, 0, 0, 0};
    if (IUIControl* c = children_[i]) c->GetRect(&r);
    rects.push_back(r);
  }
  return rects;
}

// Only left and right are filled in. A header edge of 0 counts as not set and falls back on the
// rows area: with an area of 1 to 400, a header from 0 to 120 gives 1 to 120.
RECT CUIList::HeaderSpan(const std::vector<RECT>& headers, int column) {
  RECT span = {rowsArea_.left, 0, rowsArea_.right, 0};
  if (column >= 0 && static_cast<size_t>(column) < headers.size()) {
    if (headers[column].left != 0) span.left = headers[column].left;
    if (headers[column].right != 0) span.right = headers[column].right;
  }
  return span;
}

void CUIList::LayoutHeaders(const RECT& area) {
  long x = area.left;
  for (UINT i = 0; i < GetChildCount(); ++i) {
    IUIControl* header = children_[i];
    CComQIPtr<IUIBaseControl> base(header);
    LONG locked = 0;
    // A locked header stays where it is and does not advance x, so the next one is placed as if it
    // were absent.
    if (!header || !base || (base->get_lockpos(&locked), locked != 0)) continue;
    RECT r = {0, 0, 0, 0};
    header->GetRect(&r);
    r.left = x;
    SIZE size = {0, 0};
    if (SUCCEEDED(header->ResolveSize(&size, area.right - area.left, 0))) {
      r.right = x + size.cx;
      x = r.right + 1;
    }
    r.top = area.top;
    if (SUCCEEDED(header->ResolveSize(&size, 0, area.bottom - area.top))) r.bottom = area.top + size.cy;
    if (CComQIPtr<IUIMessage> msg = CComQIPtr<IUIMessage>(header)) msg->OnLayout(0, &r);
  }
}

// The heights are summed before any row is placed, because showing or hiding the scroll bar
// changes rowsArea_.right, which goes into each row's rectangle.
void CUIList::StackRows() {
  if (rows_.empty()) return;
  std::vector<int> heights;
  heights.reserve(rows_.size());
  long total = 0;
  for (Row& r : rows_) {
    heights.push_back(r.item->ReportedHeight());
    total += heights.back();
  }
  const long areaHeight = rowsArea_.bottom - rowsArea_.top;
  barWanted_ = total > areaHeight;
  if (barWanted_) {
    ShowScrollBar(true);
    if (scrollBar_ && scrollAllowed_) {
      SCROLLINFO si = {sizeof(si), SIF_ALL, 0, static_cast<int>(total), static_cast<UINT>(std::max(areaHeight, 0L)),
                       scrollPos_, 0};
      ::SetScrollInfo(scrollBar_, SB_CTL, &si, TRUE);
      // The control holds the position within the range less the page, so it is read back: with a
      // total of 500 and an area of 200, a position of 350 becomes 301.
      scrollPos_ = ::GetScrollPos(scrollBar_, SB_CTL);
    }
  } else {
    scrollPos_ = 0;
    ShowScrollBar(false);
  }
  long cursor = rowsArea_.top;
  for (size_t i = 0; i < rows_.size(); ++i) {
    // From a top of 25, heights of 20 and 30 give 25 to 45 and 45 to 75. Each bottom is the next
    // top, the order that FirstRowBelow searches by.
    rows_[i].item->SetPlaced(RECT{rowsArea_.left, cursor, rowsArea_.right, cursor + heights[i]});
    cursor += heights[i];
  }
  // The next row goes below the stack.
  const long height = nextRow_.bottom - nextRow_.top;
  nextRow_ = RECT{rowsArea_.left, cursor, rowsArea_.right, cursor + height};
}

// Gives the rows their cell rectangles: left and right from the header, top and bottom from the
// row. StackRows runs first because it sets the row positions and the right edge. Columns are
// matched by header text, so a header that FindColumn does not know places no cells.
void CUIList::LayoutCells() {
  StackRows();
  struct Placement {
    int column;
    RECT header;
  };
  std::vector<Placement> placements;
  const std::vector<RECT> headers = HeaderRects();
  for (UINT j = 0; j < GetChildCount(); ++j) {
    CComBSTR text;
    if (IUIControl* h = children_[j]) h->GetAttribute(L"text", &text);
    const int c = FindColumn(text ? static_cast<const wchar_t*>(text) : L"");
    if (c >= 0) placements.push_back(Placement{c, headers[j]});
  }
  for (size_t i = 0; i < rows_.size(); ++i) {
    const RECT& r = rows_[i].item->Placed();
    for (const Placement& p : placements) {
      ListCell cell;
      cell.row = static_cast<int>(i);
      cell.column = p.column;
      cell.rect = RECT{p.header.left, r.top, std::min(p.header.right, rowsArea_.right), r.bottom};
      rows_[i].item->SetCell(cell);
    }
  }
  InvalidateRect(rowsArea_);
}

// Sets the right edge of the rows area along with the bar. The edge is taken from the list's own
// rectangle, not reduced from its last value, so repeated calls give the same result. The bar is
// created when first needed; if that fails, the edge stays as it was.
void CUIList::ShowScrollBar(bool show) {
  if (!scrollAllowed_) return;
  const RECT own = OwnRect();
  if (!show) {
    if (scrollBar_) ::ShowScrollBar(scrollBar_, SB_CTL, FALSE);
    rowsArea_.right = own.right;
    return;
  }
  if (!scrollBar_) {
    HWND owner = GetHWND();
    if (!owner) return;
    scrollBar_ = CreateWindowExW(0, L"ScrollBar", nullptr, WS_CHILD | SBS_VERT, 0, 0, 0, 0, owner, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (!scrollBar_) return;
    // The cast to IUIControl fixes which base the pointer refers to before the property drops its
    // type; a reader has to cast back to that same interface.
    SetPropW(scrollBar_, L"WndX", static_cast<HANDLE>(static_cast<IUIControl*>(this)));
  }
  if (IsVisible()) ::ShowWindow(scrollBar_, SW_SHOWNOACTIVATE);
  MoveWindow(scrollBar_, own.right - kScrollBarWidth, rowsArea_.top, kScrollBarWidth,
             rowsArea_.bottom - rowsArea_.top, TRUE);
  rowsArea_.right = own.right - kScrollBarWidth;
}

bool CUIList::ScrollBarVisible() { return scrollBar_ && scrollAllowed_ && IsWindowVisible(scrollBar_); }

// Scrolling changes scrollPos_ and repaints; no row is placed again. SIF_POS alone leaves the
// range and page as StackRows set them, and the control may lower the position further to fit the
// page.
void CUIList::ScrollTo(int position) {
  if (!ScrollBarVisible()) return;
  SCROLLINFO si = {sizeof(si), SIF_RANGE};
  ::GetScrollInfo(scrollBar_, SB_CTL, &si);
  position = std::max(si.nMin, std::min(position, si.nMax));
  si.fMask = SIF_POS;
  si.nPos = position;
  ::SetScrollInfo(scrollBar_, SB_CTL, &si, TRUE);
  scrollPos_ = ::GetScrollPos(scrollBar_, SB_CTL);
  InvalidateRect(rowsArea_);
}

// Binary search over the row bottoms, for which y must be unscrolled: callers add scrollPos_. With
// bottoms at 45 and 75, a y of 44 gives row 0, 45 gives row 1 and 75 gives rows_.size(). A y above
// the first row also gives 0, so hit tests still ask the row itself.
size_t CUIList::FirstRowBelow(int y) {
  auto it = std::upper_bound(rows_.begin(), rows_.end(), y,
                             [](int value, const Row& r) { return value < r.item->Placed().bottom; });
  return static_cast<size_t>(it - rows_.begin());
}

void CUIList::InvalidateList() { IUIControlImpl<CUIList>::Invalidate(); }

STDMETHODIMP CUIList::InvalidateRect(RECT rcItem) {
  // The list's own window; the start window only for a list without one.
  CComPtr<IUIWindow> window = OwnerWindow(true);
  if (!window && FAILED(GetStartWindowOf(this, &window))) return E_FAIL;
  if (!window) return E_FAIL;
  window->InvalidateRect(&rcItem, TRUE);
  return S_OK;
}

STDMETHODIMP CUIList::HitTest(const POINT* pt, IUIControl** out) {
  if (!pt || !out) return E_INVALIDARG;
  *out = nullptr;
  CComBSTR text;
  if (FAILED(get_rect(&text)) || !text) return E_FAIL;
  const RECT own = ParseRectString(text);
  if (!PtInRect(&own, *pt)) return S_FALSE;
  for (UINT i = 0; i < GetChildCount(); ++i) {
    CComPtr<IUIControl> hit;
    if (IUIControl* h = children_[i]) {
      // A hit on a header is answered with the list, which handles column sizing itself.
      if (h->HitTest(pt, &hit) == S_OK) {
        *out = Self();
        (*out)->AddRef();
        return S_OK;
      }
    }
  }
  const size_t i = FirstRowBelow(pt->y + scrollPos_);
  if (i < rows_.size()) {
    CComPtr<IUIControl> hit;
    // The lookup needs the unscrolled y, but the row gets the point unchanged, since it reports
    // its rectangle already moved up by the scroll offset.
    if (rows_[i].control->HitTest(pt, &hit) == S_OK && hit) {
      *out = hit.Detach();
      return S_OK;
    }
  }
  *out = Self();
  (*out)->AddRef();
  return S_OK;
}

STDMETHODIMP_(BOOL) CUIList::OnPaint(HDC hdc, const RECT* paint) {
  if (!IsDrawEnabled() || !IsVisible()) {
    // The scroll bar is a window of its own and would stay on screen when the list is not drawn.
    if (scrollBar_) ::ShowScrollBar(scrollBar_, SB_CTL, FALSE);
    return FALSE;
  }
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return FALSE;
  const RECT own = OwnRect();
  RECT window = {0, 0, own.right, own.bottom};
  // The buffers are at least as large as the window, so headers and rows draw at their usual
  // coordinates without a shifted origin.
  if (HWND owner = GetHWND()) GetWindowRect(owner, &window);
  const int width = std::max<long>(window.right - window.left, own.right);
  const int height = std::max<long>(window.bottom - window.top, own.bottom);
  if (width <= 0 || height <= 0) return FALSE;

  // Background, track line and headers are drawn in a, the rows in b. Only the rows area of b is
  // copied back, so a row scrolled partly above that area cannot paint over the headers.
  HDC a = CreateCompatibleDC(hdc), b = CreateCompatibleDC(hdc);
  HBITMAP bitmapA = CreateCompatibleBitmap(hdc, width, height), bitmapB = CreateCompatibleBitmap(hdc, width, height);
  HGDIOBJ oldA = SelectObject(a, bitmapA), oldB = SelectObject(b, bitmapB);

  FillThemeRect(a, theme, own.left, own.top, own.right, own.bottom, 39);
  if (resizing_) DrawLine(a, theme, trackLine_.left, trackLine_.top, trackLine_.right, trackLine_.bottom, 46);
  for (UINT i = 0; i < GetChildCount(); ++i) {
    if (CComQIPtr<IUIMessage> msg = CComQIPtr<IUIMessage>(children_[i])) msg->OnPaint(a, paint);
  }
  const RECT& area = rowsArea_;
  const int areaW = area.right - area.left, areaH = area.bottom - area.top;
  if (areaW > 0 && areaH > 0) {
    BitBlt(b, area.left, area.top, areaW, areaH, a, area.left, area.top, SRCPAINT);
    for (size_t i = FirstRowBelow(area.top + scrollPos_); i < rows_.size(); ++i) {
      // The rows are stacked downwards, so the first one that starts at or below the area's bottom
      // ends the loop.
      if (rows_[i].item->Placed().top - scrollPos_ >= area.bottom) break;
      if (CComQIPtr<IUIMessage> msg = CComQIPtr<IUIMessage>(rows_[i].control)) msg->OnPaint(b, paint);
    }
    BitBlt(a, area.left, area.top, areaW, areaH, b, area.left, area.top, SRCCOPY);
  }
  BitBlt(hdc, own.left, own.top, own.right - own.left, own.bottom - own.top, a, own.left, own.top, SRCCOPY);

  SelectObject(a, oldA);
  SelectObject(b, oldB);
  DeleteObject(bitmapA);
  DeleteObject(bitmapB);
  DeleteDC(a);
  DeleteDC(b);
  return FALSE;
}

STDMETHODIMP_(BOOL) CUIList::OnLayout(DWORD flags, const RECT* parent) {
  IUIMessageImpl<CUIList>::OnLayout(flags, parent);
  const RECT own = OwnRect();
  rowsArea_ = own;
  rowsArea_.left += 1;
  if (GetChildCount() > 0) {
    RECT first = {0, 0, 0, 0};
    if (children_[0]) children_[0]->GetRect(&first);
    // The first header's bottom sets the top of the rows for the whole list; when it is empty the
    // rows start at the list's own top.
    if (!IsRectEmpty(&first)) rowsArea_.top = first.bottom + 1;
  }
  trackLine_ = rowsArea_;
  const long height = nextRow_.bottom - nextRow_.top;
  // Goes back to the top with its height kept; StackRows moves it below the rows if there are any.
  nextRow_ = RECT{rowsArea_.left, rowsArea_.top, rowsArea_.right, rowsArea_.top + height};
  LayoutCells();
  InvalidateRect(rowsArea_);
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIList::OnMouseMove(UINT flags, int x, int y) {
  const POINT pt = {x, y};
  if (!resizing_) {
    for (UINT i = 0; i < GetChildCount(); ++i) {
      IUIControl* header = children_[i];
      CComPtr<IUIControl> hit;
      if (!header || header->HitTest(&pt, &hit) != S_OK) continue;
      resizeColumn_ = static_cast<int>(i);
      RECT r = {0, 0, 0, 0};
      header->GetRect(&r);
      SetCursor(LoadCursorW(nullptr, x >= r.right - kSizeCursorZone ? IDC_SIZEWE : IDC_ARROW));
      if (CComQIPtr<IUIMessage> msg = CComQIPtr<IUIMessage>(header)) msg->OnMouseMove(flags, x, y);
      return FALSE;
    }
    const size_t i = FirstRowBelow(y + scrollPos_);
    if (i < rows_.size()) {
      CComPtr<IUIControl> hit;
      if (rows_[i].control->HitTest(&pt, &hit) == S_OK && hit) {
        if (CComQIPtr<IUIMessage> msg = CComQIPtr<IUIMessage>(hit)) msg->OnMouseMove(flags, x, y);
      }
    }
    return FALSE;
  }
  const int c = resizeColumn_;
  const std::vector<RECT> headers = HeaderRects();
  if (c < 0 || static_cast<size_t>(c) >= headers.size()) return FALSE;
  const bool last = static_cast<size_t>(c) + 1 == headers.size();
  // Both columns must keep their text width or kMinColumnWidth, whichever is larger: a first
  // column starting at 1 with text of 40, beside one ending at 301 with text of 60, allows x from
  // 41 to 241. A move outside is ignored, so the edge stays at the last accepted x.
  const long lower = (c == 0 ? rowsArea_.left : headers[c].left) + std::max(TextWidthOf(children_[c]), kMinColumnWidth);
  const long upper = last ? rowsArea_.right - kMinColumnWidth
                          : headers[c + 1].right - std::max(TextWidthOf(children_[c + 1]), kMinColumnWidth);
  if (x < lower || x > upper) return FALSE;
  RECT r = headers[c];
  r.right = x;
  children_[c]->SetAttribute(L"rect", RectToString(r).c_str());
  trackLine_.left = x;
  trackLine_.right = x + 1;
  children_[c]->Invalidate();
  if (!last) {
    // The neighbour gives or takes the room: its right edge stays, and its left edge keeps one
    // pixel of distance.
    RECT next = headers[c + 1];
    next.left = x + 1;
    children_[c + 1]->SetAttribute(L"rect", RectToString(next).c_str());
    children_[c + 1]->Invalidate();
  }
  LayoutCells();
  InvalidateList();
  return FALSE;
}

// The first header under the point decides. A press near its right edge stores the column that
// OnMouseMove then resizes until OnLButtonUp.
STDMETHODIMP_(BOOL) CUIList::OnLButtonDown(UINT, int x, int y) {
  const POINT pt = {x, y};
  for (UINT i = 0; i < GetChildCount(); ++i) {
    IUIControl* header = children_[i];
    RECT r = {0, 0, 0, 0};
    if (!header || FAILED(header->GetRect(&r)) || !PtInRect(&r, pt)) continue;
    if (x >= r.right - kGripWidth) {
      resizing_ = TRUE;
      resizeColumn_ = static_cast<int>(i);
      trackLine_ = RECT{x, rowsArea_.top, x + 1, rowsArea_.bottom};
      SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    } else {
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    break;
  }
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIList::OnLButtonUp(UINT, int, int) {
  if (resizing_) {
    resizing_ = FALSE;
    // The widths were applied during the drag; this repaint takes the track line away.
    InvalidateList();
  }
  return TRUE;
}

STDMETHODIMP_(void) CUIList::OnVScroll(WPARAM code, HWND scrollBar) {
  if (scrollBar != scrollBar_ || !ScrollBarVisible()) return;
  SCROLLINFO si = {sizeof(si), SIF_ALL};
  ::GetScrollInfo(scrollBar_, SB_CTL, &si);
  // A page is the content height over the rows area's; none when the
  // headers leave the rows no height.
  const int areaHeight = rowsArea_.bottom - rowsArea_.top;
  const int page = areaHeight > 0 ? si.nMax / areaHeight : 0;
  int position = scrollPos_;
  switch (LOWORD(code)) {
    case SB_LINEUP: position -= kLineStep; break;
    case SB_LINEDOWN: position += kLineStep; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBPOSITION:
    // nTrackPos has 32 bits, while the position carried in the message has only 16 and would wrap
    // in a long list.
    case SB_THUMBTRACK: position = si.nTrackPos; break;
    default: return;
  }
  ScrollTo(position);
}
