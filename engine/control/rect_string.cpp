#include "rect_string.h"

#include <stdio.h>
#include <stdlib.h>

std::wstring RectToString(const RECT& rect) {
  wchar_t text[64];
  swprintf(text, 64, L"%ld, %ld, %ld, %ld", rect.left, rect.top, rect.right, rect.bottom);
  return text;
}

RECT ParseRectString(const wchar_t* text) {
  RECT r = {0, 0, 0, 0};
  if (!text) return r;
  LONG* edges[4] = {&r.left, &r.top, &r.right, &r.bottom};
  const wchar_t* pos = text;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (!*pos) break;
      ++pos;  // one separator, whatever it is
    }
    wchar_t* end = nullptr;
    *edges[i] = static_cast<LONG>(wcstol(pos, &end, 10));
    pos = end;
  }
  return r;
}
