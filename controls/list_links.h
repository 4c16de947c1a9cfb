// The link spans of a list cell's markup: "(u target)text(/u)". The list
// counts and places them; the markup renderer draws the text.
#pragma once
#include <windows.h>

#include <string>

#include "ui_theme.h"

struct ListLink {
  RECT rect;        // window client coordinates
  char target[20];  // script function, ASCII, zero-padded
};

// Link tags whose target (up to the next ")") is not empty.
int CountLinks(const wchar_t* text);

// A measuring walk over the markup that draws nothing and fills up to n
// link records with their rectangles and targets.
void LayoutLinks(HDC dc, IUITheme* theme, RECT rect, const wchar_t* text, ListLink* links, int n, UINT flags);

// The text made to draw as it is: every "(" that would open a tag and
// every backslash before "n" gets an empty tag after it. Draw it with
// DT_NOPREFIX so that "&" shows too.
std::wstring LiteralMarkup(const std::wstring& text);
