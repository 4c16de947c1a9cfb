// Number texts of the command line, the dialogs and the input bar.
#include <stdio.h>
#include <string.h>

#include "NumberText.h"

int uiFormatReal(double value, unsigned decimals, char* buffer) {
  if (!buffer) return 0;
  const int places = decimals <= 8 ? static_cast<int>(decimals) : 9;
  int length = snprintf(buffer, UI_NUMBER_TEXT_SIZE, "%.*f", places, value);
  if (length < 0 || length >= UI_NUMBER_TEXT_SIZE)  // too large for fixed point
    snprintf(buffer, UI_NUMBER_TEXT_SIZE, "%.*e", places, value);
  return 1;
}

int uiTrimZeros(char* text) {
  if (!text || !strchr(text, '.') || strpbrk(text, "eE")) return 0;
  size_t n = strlen(text);
  while (n > 0 && text[n - 1] == '0') --n;
  if (n > 0 && text[n - 1] == '.') --n;
  text[n] = 0;
  if (n > 0) return 0;
  strcpy(text, "0");
  return 2;
}
