// The classes the module serves through DllGetClassObject.
#include "object_map.h"

#include "tooltip_wnd.h"
#include "ui_dialog.h"
#include "ui_engine.h"

BEGIN_OBJECT_MAP(VireoObjectMap)
  OBJECT_ENTRY(CLSID_TooltipWnd, CTooltipWnd)
  OBJECT_ENTRY(CLSID_UIDialog, CUIDialog)
  OBJECT_ENTRY(CLSID_UIEngine, CUIEngine)
END_OBJECT_MAP()
