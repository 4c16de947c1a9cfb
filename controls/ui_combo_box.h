// CUIComboBox: shows the text of its selected item with an arrow strip; a
// press opens a drop-down window that lists the items (its children).
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "ui_window.h"
#include "VireoLib.h"

// The items are ordinary children from IUIControlImpl, so the overrides of AddChild and
// SetAttribute keep the list's geometry right whichever way an item arrives.
class CUIComboBox : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                    public atl::CComCoClass<CUIComboBox, &CLSID_UIComboBox>,
                    public atl::IDispatchImpl<IUIBaseControlImpl<CUIComboBox, IUIComboBox>, &IID_IUIComboBox,
                                              &LIBID_VireoLib, 1, 0>,
                    public IUIMessageImpl<CUIComboBox>,
                    public IUIControlImpl<CUIComboBox> {
 public:
  BEGIN_COM_MAP(CUIComboBox)
    COM_INTERFACE_ENTRY(IUIComboBox)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  CUIComboBox() { current_.type = 10; }

  virtual LPCWSTR GetControlClassName() { return L"UIComboBox"; }

  // IUIComboBox
  STDMETHOD(SelectItem)(LONG index) override;
  // data identifies the item and must not be null; text may be null.
  STDMETHOD(AddItem)(BSTR text, BSTR data) override;
  STDMETHOD(SetItemData)(BSTR data, LONG index) override;
  // Returns S_FALSE when an item was removed.
  STDMETHOD(RemoveItem)(BSTR data) override;
  STDMETHOD(get_select)(BSTR* out) override;
  // IUIBaseControl
  STDMETHOD(get_data)(BSTR* out) override;
  // IUIControl
  STDMETHOD(ReleaseTree)() override;
  STDMETHOD(SetFocused)(BOOL focused) override;
  STDMETHOD(HitTest)(const POINT* pt, IUIControl** out) override;
  // A child that is no combo item is kept but reported with E_NOINTERFACE.
  STDMETHOD(AddChild)(IUIControl* child) override;
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  STDMETHOD(SaveState)(BSTR* xml) override;
  STDMETHOD(LoadState)(BSTR xml) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnLButtonDown)(UINT flags, int x, int y) override;
  STDMETHOD_(void, OnKeyDown)(WPARAM key, LPARAM data) override;

 private:
  // Empty when there is no combo item at index.
  atl::CComPtr<IUIComboItem> ItemAt(LONG index);
  LONG FindItem(BSTR data);
  // Out of range does nothing; otherwise selection, item indexes, list height and popup are all
  // updated.
  void RemoveAt(LONG index);
  bool DropdownOpen() const;

  // Index into children_, -1 for none.
  LONG selected_ = -1;
  UINT textFlags_ = 0x21;
  // Height of one row in the popup, from the attribute "itemHeight"; 0 until set.
  int itemHeight_ = 0;
  int dropMaxHeight_ = 0;  // kept, not used for sizing
  RECT listRect_ = {0, 0, 0, 0};  // owner window's client coordinates
  // What OnPaint shows; LoadState may set it without a matching item.
  atl::CComBSTR selectedText_;
  RECT buttonRect_ = {0, 0, 0, 0};
  // The last popup opened. It can outlive its window, so ask DropdownOpen before using the handle.
  atl::CComPtr<IUIWindow> dropdown_;
};
