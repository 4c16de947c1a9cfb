/*
 * Owns one copy of a text and converts it on the first request for the other form, using that
 * request's code page. Later requests return the stored form whatever code page they name. Setting
 * a new text frees both forms, so pointers handed out before become invalid.
 */
#include "dual_string.h"

#include <new>
#include <string.h>
#include <wchar.h>

void CDualString::Free() {
  delete[] ansi_;
  delete[] wide_;
  ansi_ = nullptr;
  wide_ = nullptr;
}

// The copy is made before Free, so text may point into this object's own buffer, and a failed
// allocation keeps the old text.
bool CDualString::SetAnsi(const char* text) {
  if (!text) return false;
  size_t n = strlen(text) + 1;
  char* copy = new (std::nothrow) char[n];
  if (!copy) return false;
  memcpy(copy, text, n);
  Free();
  ansi_ = copy;
  return true;
}

bool CDualString::SetWide(const wchar_t* text) {
  if (!text) return false;
  size_t n = wcslen(text) + 1;
  wchar_t* copy = new (std::nothrow) wchar_t[n];
  if (!copy) return false;
  wmemcpy(copy, text, n);
  Free();
  wide_ = copy;
  return true;
}

const char* CDualString::GetAnsi(UINT codePage) {
  if (ansi_) return ansi_;
  if (!wide_ || !*wide_) return "";
  // The length -1 counts the terminator as well: L"ab" gives n = 3.
  int n = WideCharToMultiByte(codePage, 0, wide_, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return nullptr;
  char* out = new (std::nothrow) char[n]();
  if (!out) return nullptr;
  if (WideCharToMultiByte(codePage, 0, wide_, -1, out, n, nullptr, nullptr) <= 0) {
    delete[] out;
    return nullptr;
  }
  ansi_ = out;
  return ansi_;
}

const wchar_t* CDualString::GetWide(UINT codePage) {
  if (wide_) return wide_;
  if (!ansi_ || !*ansi_) return L"";
  int n = MultiByteToWideChar(codePage, 0, ansi_, -1, nullptr, 0);
  if (n <= 0) return nullptr;
  wchar_t* out = new (std::nothrow) wchar_t[n]();
  if (!out) return nullptr;
  if (MultiByteToWideChar(codePage, 0, ansi_, -1, out, n) <= 0) {
    delete[] out;
    return nullptr;
  }
  wide_ = out;
  return wide_;
}
