// The classes the module serves through DllGetClassObject.
#include "object_map.h"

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
#include "ui_gif.h"
#include "ui_progress.h"
#include "ui_picture_panel.h"
#include "ui_std_control.h"
#include "ui_search_edit.h"
#include "ui_single_line_edit_wnd.h"
#include "ui_state.h"
#include "ui_static.h"
#include "ui_text.h"
#include "ui_dialog.h"
#include "ui_engine.h"
#include "ui_vertical_layout.h"

// Pairs each CLSID with the class that implements it. The CVireoModule constructor hands this
// table to its ATL base, and CreateModuleObject walks it from the top, comparing CLSIDs until one
// matches or an entry with a null clsid ends the table. The order therefore matters only for speed
// as long as no CLSID appears twice. Registration does not read this table but the one from
// VireoClassTable, so a new class that should be both registered and creatable needs an entry in
// each.
BEGIN_OBJECT_MAP(VireoObjectMap)
  OBJECT_ENTRY(CLSID_Canvas, CCanvas)
  OBJECT_ENTRY(CLSID_TooltipWnd, CTooltipWnd)
  OBJECT_ENTRY(CLSID_UIButton, CUIButton)
  OBJECT_ENTRY(CLSID_UIComboBox, CUIComboBox)
  OBJECT_ENTRY(CLSID_UIComboItem, CUIComboItem)
  OBJECT_ENTRY(CLSID_UIDialog, CUIDialog)
  OBJECT_ENTRY(CLSID_UIDropdownWnd, CUIDropdownWnd)
  OBJECT_ENTRY(CLSID_UIEdit, CUIEdit)
  OBJECT_ENTRY(CLSID_UIEngine, CUIEngine)
  OBJECT_ENTRY(CLSID_UIGroup, CUIGroup)
  OBJECT_ENTRY(CLSID_UIHorizontalLayout, CUIHorizontalLayout)
  OBJECT_ENTRY(CLSID_UIImageButton, CUIImageButton)
  OBJECT_ENTRY(CLSID_UIProgress, CUIProgress)
  OBJECT_ENTRY(CLSID_UI3DProgress, CUI3DProgress)
  OBJECT_ENTRY(CLSID_UIGif, CUIGif)
  OBJECT_ENTRY(CLSID_UIPicturePanel, CUIPicturePanel)
  OBJECT_ENTRY(CLSID_UIStdControl, CUIStdControl)
  OBJECT_ENTRY(CLSID_UISearchEdit, CUISearchEdit)
  OBJECT_ENTRY(CLSID_UISingleLineEditWnd, CUISingleLineEditWnd)
  OBJECT_ENTRY(CLSID_UIState, CUIState)
  OBJECT_ENTRY(CLSID_UIStatic, CUIStatic)
  OBJECT_ENTRY(CLSID_UIText, CUIText)
  OBJECT_ENTRY(CLSID_UIVerticalLayout, CUIVerticalLayout)
END_OBJECT_MAP()
