// "rect" texts: four decimal integers "left, top, right, bottom".
#pragma once
#include <windows.h>
#include <string>

std::wstring RectToString(const RECT& rect);
RECT ParseRectString(const wchar_t* text);
