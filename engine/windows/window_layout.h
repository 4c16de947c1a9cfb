// How the main window and the popup lay out their children on WM_SIZE: a
// single child fills the window; with several, each child that is not
// "visible" FALSE (in any letter case) places itself by its edges.
#pragma once
#include "ui_control.h"

void LayoutWindowChildren(IUIControl* window, const RECT& rect);
