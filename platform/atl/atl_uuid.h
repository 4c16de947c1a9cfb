// Compile-time GUIDs from their text form, bound to a type for __uuidof.
#pragma once
#include <windows.h>

namespace atl {

// A character that is not a hex digit counts as 0 and raises no error.
constexpr unsigned HexDigit(char c) {
  return (c >= '0' && c <= '9') ? unsigned(c - '0')
       : (c >= 'a' && c <= 'f') ? unsigned(c - 'a' + 10)
       : (c >= 'A' && c <= 'F') ? unsigned(c - 'A' + 10)
       : 0u;
}

// Shifts in four bits per digit: 1A2 gives 1, then 26, then 418. At most 8 digits fit, since
// unsigned long has 32 bits on Windows.
constexpr unsigned long HexValue(const char* s, int digits) {
  unsigned long v = 0;
  for (int i = 0; i < digits; ++i) v = (v << 4) | HexDigit(s[i]);
  return v;
}

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", no braces.
constexpr GUID GuidFromText(const char (&s)[37]) {
  // The offsets step over the dashes at 8, 13, 18 and 23. The first three groups become numbers;
  // the last two fill the eight trailing bytes in text order, two from offset 19 and six from
  // offset 24. The array size of 37 is 36 characters plus the null, so a literal of another length
  // does not compile.
  return GUID{HexValue(s, 8),
              static_cast<unsigned short>(HexValue(s + 9, 4)),
              static_cast<unsigned short>(HexValue(s + 14, 4)),
              {static_cast<unsigned char>(HexValue(s + 19, 2)), static_cast<unsigned char>(HexValue(s + 21, 2)),
               static_cast<unsigned char>(HexValue(s + 24, 2)), static_cast<unsigned char>(HexValue(s + 26, 2)),
               static_cast<unsigned char>(HexValue(s + 28, 2)), static_cast<unsigned char>(HexValue(s + 30, 2)),
               static_cast<unsigned char>(HexValue(s + 32, 2)), static_cast<unsigned char>(HexValue(s + 34, 2))}};
}

}  // namespace atl

// Binds a GUID to an interface type so that __uuidof(type) finds it.
#define ATL_DECLARE_UUID(type, text)                                            \
  extern "C++" {                                                                \
  template <> struct __mingw_uuidof_s<type> {                                   \
    static constexpr IID __uuid_inst = ::atl::GuidFromText(text);               \
  };                                                                            \
  template <> constexpr const GUID& __mingw_uuidof<type>() {                    \
    return __mingw_uuidof_s<type>::__uuid_inst;                                 \
  }                                                                             \
  template <> constexpr const GUID& __mingw_uuidof<type*>() {                   \
    return __mingw_uuidof_s<type>::__uuid_inst;                                 \
  }                                                                             \
  }
