/*
 * Reads numbers with the C runtime parsers, which stop at the first character that does not fit,
 * so a trailing unit is ignored.
 */
#include "number_text.h"

#include <stdlib.h>
#include <wchar.h>

#include "dual_string.h"

long LeadingInteger(const wchar_t* text) { return text ? static_cast<long>(wcstol(text, nullptr, 10)) : 0; }

double LeadingNumber(const wchar_t* text) {
  if (!text) return 0;
  CDualString s(text);
  const char* ansi = s.GetAnsi(CP_ACP);
  return ansi ? strtod(ansi, nullptr) : 0;
}

HRESULT AbsoluteValue(long base, const wchar_t* text, long* out) {
  if (!text || !out) return E_INVALIDARG;
  if (!*text) return E_FAIL;
  *out = 0;
  // A percent sign anywhere in the text selects this branch: "15%" of 50 is 7.5, stored as 7.
  if (wcschr(text, L'%')) {
    *out = static_cast<long>(LeadingNumber(text) * base / 100.0);
    return S_OK;
  }
  CDualString s(text);
  const char* ansi = s.GetAnsi(CP_ACP);
  *out = ansi ? strtol(ansi, nullptr, 10) : 0;
  return S_FALSE;
}
