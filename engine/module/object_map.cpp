// The classes the module serves through DllGetClassObject.
#include "object_map.h"

#include "ui_engine.h"

BEGIN_OBJECT_MAP(VireoObjectMap)
  OBJECT_ENTRY(CLSID_UIEngine, CUIEngine)
END_OBJECT_MAP()
