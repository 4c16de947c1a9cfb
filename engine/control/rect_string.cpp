#include "rect_string.h"

#include <stdlib.h>

namespace {

// Appends the decimal digits of v, with a minus sign when negative.
wchar_t* AppendNumber(wchar_t* at, LONG v) {
  unsigned long magnitude = v < 0 ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  wchar_t digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (v < 0) *at++ = L'-';
  while (n) *at++ = digits[--n];
  return at;
}

}  // namespace

// "left, top, right, bottom", written without the formatter (it is called
// for every rect read back).
std::wstring RectToString(const RECT& rect) {
  wchar_t text[64];
  wchar_t* at = text;
  const LONG edges[4] = {rect.left, rect.top, rect.right, rect.bottom};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      *at++ = L',';
      *at++ = L' ';
    }
    at = AppendNumber(at, edges[i]);
  }
  return std::wstring(text, at);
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
