// CUIListItem: one row of a list, made by the list and kept in its row
// list: the cells of the row, its hover and selection look, its links and,
// in an expandable list, the image under an expanded row.
#pragma once
#include <string>
#include <vector>

#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "list_links.h"
#include "message_impl.h"
#include "VireoLib.h"

struct ListCell {
  int count = 0;  // the cells the data gave for the row; 0 = not given
  RECT rect = {0, 0, 0, 0};
  int row = 0;
  int column = 0;  // -1 in a record: not given
  std::wstring text;
  bool literal = false;  // host data: drawn as it is, no markup, no links
};

const size_t kCellTextLimit = 259;
const int kListStyleExpand = 3;

class CUIListItem : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                    public atl::CComCoClass<CUIListItem, &CLSID_UIListItem>,
                    public atl::IDispatchImpl<IUIBaseControlImpl<CUIListItem, IUIListItem>, &IID_IUIListItem,
                                              &LIBID_VireoLib, 1, 0>,
                    public IUIMessageImpl<CUIListItem>,
                    public IUIControlImpl<CUIListItem> {
 public:
  BEGIN_COM_MAP(CUIListItem)
    COM_INTERFACE_ENTRY(IUIListItem)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  CUIListItem();

  // Row data, used by the list. SetCell: -1 not stored, 0 ignored, 1 stored.
  int SetCell(const ListCell& record);
  void GetCell(ListCell* record) const;
  void SetCellText(int column, const wchar_t* text, bool literal);
  HRESULT GetCellText(int column, BSTR* out) const;
  void SetSelected(BOOL selected);
  void SetRowIndex(int row);
  int RowIndex() const { return rowIndex_; }
  void SetStyle(int style) { style_ = style; }
  void SetRowRect(const RECT& r) { rowRect_ = r; }
  size_t CellCapacity() const { return cells_.size(); }
  // The scroll offset of the list the row is in; rows keep unscrolled
  // coordinates and report them moved up by it.
  void SetScrollSource(const int* offset) { scroll_ = offset; }
  void SetPlaced(const RECT& unscrolled) { placed_ = unscrolled; }
  const RECT& Placed() const { return placed_; }
  // The height the row reports in its "rect" (an expanded row's includes
  // its image).
  int ReportedHeight();

  // IUIBaseControl
  STDMETHOD(get_rect)(BSTR* pVal) override;
  STDMETHOD(put_rect)(BSTR v) override;
  // IUIControl
  STDMETHOD(ReleaseTree)() override;
  STDMETHOD(Invalidate)() override;
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  STDMETHOD(GetAttribute)(LPCWSTR name, BSTR* out) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnMouseMove)(UINT flags, int x, int y) override;
  STDMETHOD_(void, OnMouseLeave)(WPARAM, LPARAM) override;
  STDMETHOD_(BOOL, OnLButtonDown)(UINT flags, int x, int y) override;
  STDMETHOD_(BOOL, OnLButtonUp)(UINT, int, int) override { return FALSE; }
  STDMETHOD_(void, OnKeyDown)(WPARAM key, LPARAM data) override;

 private:
  static void MergeCell(ListCell* destination, const ListCell& source);
  RECT Scrolled(const RECT& r) const;
  atl::CComPtr<IUIList> ParentList();
  HWND OwnerHwnd();
  // The expanded image's height, 0 when it does not load.
  int ImageHeight();
  HICON LoadRowImage();
  void PaintCell(HDC hdc, IUITheme* theme, const ListCell& cell, const RECT& row, const std::wstring& format);
  void CallScript(const wchar_t* name);

  int style_ = 0;
  std::wstring imagePath_;
  int rowIndex_ = -1;
  std::vector<ListCell> cells_;
  UINT flags_ = 0;  // 0x2 selected, 0x4 pointer over the row
  BYTE expanded_ = 0;
  RECT rowRect_ = {0, 0, 0, 0};
  BOOL heightChanged_ = FALSE;
  std::vector<ListLink> links_;
  RECT placed_ = {0, 0, 0, 0};
  const int* scroll_ = nullptr;
};
