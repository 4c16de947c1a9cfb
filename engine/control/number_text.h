// Numbers at the start of attribute texts.
#pragma once
#include <windows.h>

// A decimal integer at the start of the text (0 when there is none).
long LeadingInteger(const wchar_t* text);
// A decimal number at the start of the text, read in its ANSI form.
double LeadingNumber(const wchar_t* text);
// Size text to pixels: "50%" of base, or a plain number (S_FALSE).
HRESULT AbsoluteValue(long base, const wchar_t* text, long* out);
