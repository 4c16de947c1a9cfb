// CUIList: the theme's multi-column list ("List"): rows of cells under a
// band of column headers, selection by mouse and arrow keys, column
// resizing by a header's right edge, its own vertical scroll bar, links
// inside cells, and data sets bound as XML.
#pragma once
#include <msxml2.h>

#include <functional>
#include <string>
#include <vector>

#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "ui_list_item.h"
#include "VireoLib.h"

const int kListColumns = 30;

class CUIList : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                public atl::CComCoClass<CUIList, &CLSID_UIList>,
                public atl::IDispatchImpl<IUIBaseControlImpl<CUIList, IUIList>, &IID_IUIList, &LIBID_VireoLib, 1, 0>,
                public IUIMessageImpl<CUIList>,
                public IUIControlImpl<CUIList> {
 public:
  BEGIN_COM_MAP(CUIList)
    COM_INTERFACE_ENTRY(IUIList)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  CUIList();
  ~CUIList() override;

  virtual HRESULT SetScrollBarEnabled(BYTE allowed) {
    scrollAllowed_ = allowed;
    return S_OK;
  }

  // IUIList
  STDMETHOD(bindxml)(BSTR bstrData, unsigned int nType) override;
  STDMETHOD(binddata)(BSTR bstrData) override;
  STDMETHOD(get_selectedText)(BSTR* pbstrdata) override;
  STDMETHOD(SelectItem)(unsigned int nIndex) override;
  STDMETHOD(InvalidateRect)(RECT rcItem) override;
  STDMETHOD(RemoveAll)() override;
  STDMETHOD(Expand)(unsigned int nIndex, long bExpand) override;
  STDMETHOD(AddItem)(BSTR bstrItem, unsigned int nIndex, unsigned int nSubIndex, BSTR bstrFuncName) override;
  STDMETHOD(get_ItemCount)(unsigned int* puCount) override;
  STDMETHOD(RemoveItem)(unsigned int nIndex) override;
  STDMETHOD(SetItemText)(unsigned int nIndex, BSTR text) override;
  STDMETHOD(SetItem)(BSTR bstrItem, unsigned int nIndex, unsigned int nSubIndex, BSTR bstrFuncName) override;
  // IUIControl
  STDMETHOD(ReleaseTree)() override;
  STDMETHOD(HitTest)(const POINT* pt, IUIControl** out) override;
  STDMETHOD(AddChild)(IUIControl* child) override;
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  STDMETHOD(SaveState)(BSTR* xml) override;
  STDMETHOD(LoadState)(BSTR xml) override;
  STDMETHOD(SetVisibleDeep)(BOOL visible) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override;
  STDMETHOD_(BOOL, OnMouseMove)(UINT flags, int x, int y) override;
  STDMETHOD_(BOOL, OnLButtonDown)(UINT flags, int x, int y) override;
  STDMETHOD_(BOOL, OnLButtonUp)(UINT flags, int x, int y) override;
  STDMETHOD_(void, OnVScroll)(WPARAM code, HWND scrollBar) override;
  STDMETHOD_(void, OnKeyDown)(WPARAM key, LPARAM data) override;

  int ScrollPosition() const { return scrollPos_; }

 private:
  struct Row {
    IUIControl* control;  // one reference
    CUIListItem* item;
  };
  struct Column {
    RECT header = {0, 0, 0, 0};
    int index = -1;
    std::wstring name;  // empty: free
  };

  // Rows (ui_list.cpp).
  void ClearRows();
  HRESULT NewRow(Row* out);
  void AppendRow(const Row& row);
  int FindColumn(const wchar_t* name);
  HRESULT LoadData(BSTR data, bool fromFile, IXMLDOMDocument** out);
  // Makes a row of every element of the data set; makeCell fills the cell
  // of one attribute (row, position as column, next-row rectangle given)
  // or declines it.
  typedef std::function<bool(int position, const wchar_t* name, const wchar_t* value, int count, ListCell* cell)>
      CellMaker;
  HRESULT BindRows(IXMLDOMDocument* document, const CellMaker& makeCell);
  void ReapplyKeptState();
  // Geometry, scrolling and painting (ui_list_view.cpp).
  RECT OwnRect();
  std::vector<RECT> HeaderRects();
  RECT HeaderSpan(const std::vector<RECT>& headers, int column);
  void LayoutHeaders(const RECT& area);
  void StackRows();
  void LayoutCells();
  void ShowScrollBar(bool show);
  bool ScrollBarVisible();
  void ScrollTo(int position);
  // The first row whose bottom lies below y (unscrolled coordinates).
  size_t FirstRowBelow(int y);
  void InvalidateList();

  std::vector<Row> rows_;
  RECT rowsArea_ = {0, 0, 0, 0};
  RECT nextRow_ = {0, 1, 0, 31};
  RECT trackLine_ = {0, 0, 0, 0};
  int resizeColumn_ = -1;
  BOOL resizing_ = FALSE;
  HWND scrollBar_ = nullptr;
  int selected_ = -1;
  int scrollPos_ = 0;
  BOOL scrollAllowed_ = TRUE;
  Column columns_[kListColumns];
  int style_ = 0;
  bool barWanted_ = false;  // the rows are taller than the rows area
  bool binding_ = false;    // a bind lays out once, at its end
};
