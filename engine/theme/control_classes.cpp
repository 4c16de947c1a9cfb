// The built-in table of control classes. A type id whose class is not part
// of the library yet creates nothing, as an unknown one does.
#include "control_classes.h"

#include "atl.h"
#include "tooltip_wnd.h"
#include "ui_3d_progress.h"
#include "ui_button.h"
#include "ui_canvas.h"
#include "ui_combo_box.h"
#include "ui_combo_item.h"
#include "ui_dropdown_wnd.h"
#include "ui_edit.h"
#include "ui_group.h"
#include "ui_horizontal_layout.h"
#include "ui_image_button.h"
#include "ui_list.h"
#include "ui_list_header.h"
#include "ui_layer.h"
#include "ui_layer_box.h"
#include "ui_tab.h"
#include "ui_tab_page.h"
#include "ui_gif.h"
#include "ui_progress.h"
#include "ui_picture_panel.h"
#include "ui_search_edit.h"
#include "ui_state.h"
#include "ui_text.h"
#include "ui_dialog.h"
#include "ui_theme_object.h"
#include "ui_web_browser.h"
#include "ui_vertical_layout.h"

namespace {

// One signature for the whole table, so that classes of different types can be created through a
// plain function pointer.
typedef HRESULT (*ControlCreator)(IUIControl** out);

// Instantiated once for each class named in kClasses. Taking its address there is what compiles
// the creation code for T, and T has to offer IUIControl.
template <class T>
HRESULT Create(IUIControl** out) {
  return atl::CreateComObject<T, IUIControl>(out);
}

// Pairs a UIControlType value with the function that creates its class.
struct ControlClass {
  long typeId;
  ControlCreator create;
};

// Searched by typeId, so rows may stand in any order. UI_BUTTONEX, UI_TYPE7 and UI_HTMLDIALOG have
// no row: an element named ButtonEx resolves to id 4, and creation then ends in E_FAIL.
const ControlClass kClasses[] = {
    {UI_THEME, &Create<CUITheme>},
    {UI_DIALOG, &Create<CUIDialog>},
    {UI_BUTTON, &Create<CUIButton>},
    {UI_IMAGEBUTTON, &Create<CUIImageButton>},
    {UI_LIST, &Create<CUIList>},
    {UI_HEADER, &Create<CUIListHeader>},
    {UI_EDIT, &Create<CUIEdit>},
    {UI_COMBOBOX, &Create<CUIComboBox>},
    {UI_COMBOITEM, &Create<CUIComboItem>},
    {UI_SEARCHEDIT, &Create<CUISearchEdit>},
    {UI_DROPDOWNWND, &Create<CUIDropdownWnd>},
    {UI_GROUP, &Create<CUIGroup>},
    {UI_TOOLTIPDIALOG, &Create<CTooltipWnd>},
    {UI_WEBBROWSER, &Create<CUIWebBrowser>},
    {UI_PROGRESS, &Create<CUIProgress>},
    {UI_3DPROGRESS, &Create<CUI3DProgress>},
    {UI_GIF, &Create<CUIGif>},
    {UI_PICTUREPANEL, &Create<CUIPicturePanel>},
    {UI_VERTICALLAYOUT, &Create<CUIVerticalLayout>},
    {UI_HORIZONTALLAYOUT, &Create<CUIHorizontalLayout>},
    {UI_CANVAS, &Create<CCanvas>},
    {UI_TAB, &Create<CUITab>},
    {UI_TABPAGE, &Create<CUITabPage>},
    {UI_LAYERBOX, &Create<CUILayerBox>},
    {UI_LAYER, &Create<CUILayer>},
    {UI_TEXT, &Create<CUIText>},
    {UI_STATE, &Create<CUIState>},
};

}  // namespace

// Clears the result before the search, so a type without a row leaves null behind as well as
// E_FAIL.
HRESULT CreateControlOfType(long typeId, IUIControl** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  // The first matching row decides and its creator's result is returned unchanged. An id of -1,
  // which GetControlTypeByName gives for an unknown name, matches no row.
  for (const ControlClass& c : kClasses)
    if (c.typeId == typeId) return c.create(out);
  return E_FAIL;
}
