// CString: an ANSI text in the process's code page.
#pragma once
#include <windows.h>
#include <stdarg.h>
#include "export.h"

// Keeps a text as a character pointer, a length and an allocated size, and hands the pointer
// itself out as an LPCSTR. Length queries read the stored count instead of scanning the text, so
// code that writes through GetBuffer has to call ReleaseBuffer before it uses the string again.
// The inline operators reduce to Compare or to the concatenation with an LPCSTR.
class MFC_API CString {
 public:
  CString();
  CString(const CString& other);
  CString(LPCSTR text);
  CString(LPCSTR text, int length);
  explicit CString(char ch, int repeat = 1);
  ~CString();

  CString& operator=(const CString& other);
  CString& operator=(LPCSTR text);
  CString& operator+=(const CString& other);
  CString& operator+=(LPCSTR text);
  CString& operator+=(char ch);

  int GetLength() const { return m_nLength; }
  BOOL IsEmpty() const { return m_nLength == 0; }
  void Empty();
  char GetAt(int index) const { return m_pchData[index]; }
  char operator[](int index) const { return m_pchData[index]; }
  // index must lie within the text: nothing is checked here, and m_nLength stays as it is.
  void SetAt(int index, char ch) { m_pchData[index] = ch; }
  operator LPCSTR() const { return m_pchData; }

  int Compare(LPCSTR text) const;
  int CompareNoCase(LPCSTR text) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first, int count = -1) const;
  int Find(char ch, int start = 0) const;
  int Find(LPCSTR sub, int start = 0) const;
  int ReverseFind(char ch) const;
  void MakeUpper();
  void MakeLower();

  void Format(LPCSTR format, ...);
  void FormatV(LPCSTR format, va_list args);
  // Looks the string up along the resource chain (application first).
  BOOL LoadString(UINT id);

  LPSTR GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);
  LPSTR GetBufferSetLength(int length);

 private:
  void Assign(LPCSTR text, int length);
  void Append(LPCSTR text, int length);
  void Reserve(int length);

  char* m_pchData;
  int m_nLength;
  int m_nAlloc;
};

MFC_API CString operator+(const CString& a, LPCSTR b);
MFC_API CString operator+(LPCSTR a, const CString& b);
// The cast picks the overload that takes an LPCSTR; without it the call would choose this same
// function and never end.
inline CString operator+(const CString& a, const CString& b) { return a + static_cast<LPCSTR>(b); }
inline CString operator+(const CString& a, char b) { return a + static_cast<LPCSTR>(CString(b)); }

inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
// Needed beside the two mixed forms: with two CStrings each of those would convert one side, and
// the call would be ambiguous.
inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator!=(const CString& a, LPCSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
