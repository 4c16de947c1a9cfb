// The start window of a theme and the parts of it the engine reaches.
#pragma once
#include "ui_control.h"
#include "ui_theme.h"
#include "ui_window.h"

// The theme's start window; E_FAIL when the theme has none.
HRESULT GetStartWindow(IUITheme* theme, IUIWindow** out);

// The start window of the theme a control's tree leads to (the current
// theme for a control outside any tree): E_FAIL when there is none.
HRESULT GetStartWindowOf(IUIControl* control, IUIWindow** out);
// Its handle; null when there is none or it has none yet.
HWND StartWindowOf(IUIControl* control);
