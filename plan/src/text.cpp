/*
 * Cuts and joins double-byte text without splitting a character, and converts whole texts to
 * numbers. FittingLength does the measuring for the copy functions, which then add the terminating
 * zero themselves. The parsers write their result only on success, so a caller's old value
 * survives bad input.
 */
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>

#include "internal.h"

namespace plan {

bool IsLeadByte(BYTE b) { return IsDBCSLeadByteEx(kPlanCodePage, b) != 0; }

size_t FittingLength(const char* text, size_t limit) {
  size_t n = 0;
  while (n < limit && text[n]) {
    // With "abc" followed by a two-byte character and limit 4, the result is 3, as the pair would
    // end at 5. A lead byte right before the terminator counts as one byte, so the scan cannot
    // step over the zero.
    size_t size = IsLeadByte(static_cast<BYTE>(text[n])) && text[n + 1] ? 2 : 1;
    if (n + size > limit) break;
    n += size;
  }
  return n;
}

void CopyBounded(char* destination, const char* text, size_t maxBytes) {
  size_t n = text ? FittingLength(text, maxBytes) : 0;
  memmove(destination, text ? text : "", n);
  destination[n] = 0;
}

// The walk starts at the front because a trail byte can look like a lead byte when read backwards.
size_t LastCharacterStart(const char* text, size_t length) {
  size_t last = 0;
  for (size_t i = 0; i < length;) {
    last = i;
    i += IsLeadByte(static_cast<BYTE>(text[i])) && i + 1 < length ? 2 : 1;
  }
  return last;
}

bool ParseWholeInt(const char* text, int* value) {
  while (*text == ' ' || *text == '\t') ++text;
  if (!*text) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  long long parsed = strtoll(text, &end, 10);
  if (end == text || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  *value = static_cast<int>(parsed);
  return true;
}

bool ParseWholeReal(const char* text, double* value) {
  while (*text == ' ' || *text == '\t') ++text;
  if (!*text) return false;
  char* end = nullptr;
  double parsed = strtod(text, &end);
  if (end == text) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end || !std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

void CopyText2(char* destination, const char* first, const char* second) {
  if (!first) first = "";
  if (!second) second = "";
  // Each part is at most UI_TEXT_SIZE - 1 bytes, so both and the zero fit. Joining here first also
  // lets destination be one of the sources.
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
