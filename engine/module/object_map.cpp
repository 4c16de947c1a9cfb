// The classes the module serves through DllGetClassObject.
#include "object_map.h"

#include "tooltip_wnd.h"
#include "ui_button.h"
#include "ui_group.h"
#include "ui_image_button.h"
#include "ui_list_header.h"
#include "ui_list_item.h"
#include "ui_dialog.h"
#include "ui_engine.h"

BEGIN_OBJECT_MAP(VireoObjectMap)
  OBJECT_ENTRY(CLSID_TooltipWnd, CTooltipWnd)
  OBJECT_ENTRY(CLSID_UIButton, CUIButton)
  OBJECT_ENTRY(CLSID_UIDialog, CUIDialog)
  OBJECT_ENTRY(CLSID_UIEngine, CUIEngine)
  OBJECT_ENTRY(CLSID_UIGroup, CUIGroup)
  OBJECT_ENTRY(CLSID_UIImageButton, CUIImageButton)
  OBJECT_ENTRY(CLSID_UIListHeader, CUIListHeader)
  OBJECT_ENTRY(CLSID_UIListItem, CUIListItem)
END_OBJECT_MAP()
