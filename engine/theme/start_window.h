// The start window of a theme and the parts of it the engine reaches.
#pragma once
#include "atl_message_filter.h"
#include "ui_control.h"
#include "ui_theme.h"
#include "ui_window.h"

// The theme's start window; E_FAIL when the theme has none.
HRESULT GetStartWindow(IUITheme* theme, IUIWindow** out);

// The start window's handle of the theme a control's tree leads to (the
// current theme for a control outside any tree); null when there is none.
HWND StartWindowOf(IUIControl* control);

// The message filter of a main window (null for any other object).
CMessageFilter* DialogMessageFilter(IUnknown* window);
