// Character classes of the markup language's tags.
#pragma once

inline bool IsMarkupDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
inline bool IsMarkupTagLetter(wchar_t c) { return c >= L'a' && c <= L'z'; }
// Letters, digits, "." and "_": the name of an icon resource.
inline bool IsMarkupIconNameChar(wchar_t c) {
  return IsMarkupDigit(c) || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'.' || c == L'_';
}

// After an icon of the given size: at the start of a line it sets the
// indent, elsewhere the line grows to its height; x moves past it.
inline void PlaceMarkupIcon(int size, int lineLeft, int lineTop, int* x, int* indent, int* lineHeight,
                            int* iconBottom) {
  if (*x == lineLeft) {
    *indent = size + size / 8;
  } else if (size > *lineHeight) {
    *lineHeight = size;
  }
  *iconBottom = lineTop + size;
  *x += size + size / 8;
}
