// Creation of the engine's internal theme objects.
#pragma once
#include "ui_theme_factory.h"
#include "ui_theme_reader.h"

HRESULT CreateThemeReader(IUIThemeReader** out);
HRESULT CreateThemeFactory(IUIThemeFactory** out);
