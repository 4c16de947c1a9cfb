#include <string.h>

#include "internal.h"

namespace plan {

namespace {
const UINT kCodePage = 936;

// The length of the longest prefix of text of at most limit bytes that does
// not end inside a double-byte character.
size_t FittingLength(const char* text, size_t limit) {
  size_t n = 0;
  while (text[n]) {
    size_t size = IsDBCSLeadByteEx(kCodePage, static_cast<BYTE>(text[n])) && text[n + 1] ? 2 : 1;
    if (n + size > limit) break;
    n += size;
  }
  return n;
}
}  // namespace

void CopyText2(char* destination, const char* first, const char* second) {
  if (!first) first = "";
  if (!second) second = "";
  char joined[2 * UI_TEXT_SIZE];
  size_t a = FittingLength(first, UI_TEXT_SIZE - 1);
  memcpy(joined, first, a);
  size_t b = FittingLength(second, UI_TEXT_SIZE - 1);
  memcpy(joined + a, second, b);
  joined[a + b] = 0;
  CopyText(destination, joined);
}

void CopyText(char* destination, const char* text) {
  if (!text) text = "";
  size_t n = FittingLength(text, UI_TEXT_SIZE - 1);
  memmove(destination, text, n);
  destination[n] = 0;
}

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace plan
