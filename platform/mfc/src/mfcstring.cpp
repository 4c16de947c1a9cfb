/*
 * Keeps a byte string and its length in a buffer that is either one static empty buffer or a
 * malloc block owned by the object; m_nAlloc is zero for the former. Growth goes through Reserve,
 * and Assign and Append build on it, copying the source first when it lies in the string's own
 * buffer. Callers that write directly take GetBuffer and then ReleaseBuffer, which sets the length
 * again.
 */
#include "mfc/mfcstring.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "mfc/module.h"

// Shared by all strings without a block of their own, so nothing but a zero may be written here.
static char g_empty[1] = {0};

CString::CString() : m_pchData(g_empty), m_nLength(0), m_nAlloc(0) {}
CString::CString(const CString& other) : CString() { Assign(other.m_pchData, other.m_nLength); }
CString::CString(LPCSTR text) : CString() {
  if (text) Assign(text, static_cast<int>(strlen(text)));
}
CString::CString(LPCSTR text, int length) : CString() {
  if (text && length > 0) Assign(text, length);
}
CString::CString(char ch, int repeat) : CString() {
  if (repeat <= 0) return;
  Reserve(repeat);
  memset(m_pchData, ch, repeat);
  m_pchData[repeat] = 0;
  m_nLength = repeat;
}
CString::~CString() {
  if (m_nAlloc) free(m_pchData);
}

void CString::Reserve(int length) {
  // Capacity includes the terminator, so length must stay below m_nAlloc. From an empty string, 15
  // gives 16 bytes, 16 gives 32 and 100 gives 128. Length 0 also allocates, because 0 < 0 fails.
  if (length < m_nAlloc) return;
  int alloc = m_nAlloc ? m_nAlloc : 16;
  while (alloc <= length) alloc *= 2;
  char* data = static_cast<char*>(malloc(alloc));
  memcpy(data, m_pchData, m_nLength + 1);
  if (m_nAlloc) free(m_pchData);
  m_pchData = data;
  m_nAlloc = alloc;
}

void CString::Assign(LPCSTR text, int length) {
  if (text >= m_pchData && text <= m_pchData + m_nLength) {  // a part of ourselves
    // Clearing this string first would wipe the source.
    CString copy(text, length);
    *this = copy;
    return;
  }
  m_nLength = 0;
  m_pchData[0] = 0;
  Append(text, length);
}

void CString::Append(LPCSTR text, int length) {
  if (length <= 0) return;
  if (text >= m_pchData && text <= m_pchData + m_nLength) {
    // Reserve may free the block that text points into, so the piece is copied out before growing.
    CString copy(text, length);
    Append(copy.m_pchData, length);
    return;
  }
  Reserve(m_nLength + length);
  memcpy(m_pchData + m_nLength, text, length);
  m_nLength += length;
  m_pchData[m_nLength] = 0;
}

CString& CString::operator=(const CString& other) {
  if (this != &other) {
    Empty();
    Append(other.m_pchData, other.m_nLength);
  }
  return *this;
}
CString& CString::operator=(LPCSTR text) {
  Assign(text ? text : "", text ? static_cast<int>(strlen(text)) : 0);
  return *this;
}
CString& CString::operator+=(const CString& other) {
  Append(other.m_pchData, other.m_nLength);
  return *this;
}
CString& CString::operator+=(LPCSTR text) {
  if (text) Append(text, static_cast<int>(strlen(text)));
  return *this;
}
CString& CString::operator+=(char ch) {
  Append(&ch, 1);
  return *this;
}

void CString::Empty() {
  m_nLength = 0;
  // The shared buffer already holds its zero; an owned block is kept for reuse.
  if (m_nAlloc) m_pchData[0] = 0;
}

int CString::Compare(LPCSTR text) const { return strcmp(m_pchData, text ? text : ""); }
int CString::CompareNoCase(LPCSTR text) const { return _stricmp(m_pchData, text ? text : ""); }

CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (first > m_nLength) first = m_nLength;
  // A negative count means the rest. For "abcdef", Mid(4, 5) exceeds 6, so count becomes 2 and the
  // result is "ef".
  if (count < 0 || first + count > m_nLength) count = m_nLength - first;
  return CString(m_pchData + first, count);
}
CString CString::Left(int count) const { return Mid(0, count < 0 ? 0 : count); }
CString CString::Right(int count) const {
  if (count < 0) count = 0;
  if (count > m_nLength) count = m_nLength;
  return Mid(m_nLength - count, count);
}

int CString::Find(char ch, int start) const {
  for (int i = start < 0 ? 0 : start; i < m_nLength; ++i) {
    if (m_pchData[i] == ch) return i;
    // Steps over the trail byte, which can equal an ASCII character such as a backslash in code
    // page 936.
    if (IsDBCSLeadByte(static_cast<BYTE>(m_pchData[i])) && i + 1 < m_nLength) ++i;
  }
  return -1;
}

int CString::ReverseFind(char ch) const {
  int last = -1;
  // Searches forward, since lead and trail bytes can be told apart only from the start of the
  // text.
  for (int i = Find(ch); i >= 0; i = Find(ch, i + 1)) last = i;
  return last;
}

int CString::Find(LPCSTR sub, int start) const {
  if (start < 0) start = 0;
  if (start > m_nLength || !sub) return -1;
  const char* hit = strstr(m_pchData + start, sub);
  return hit ? static_cast<int>(hit - m_pchData) : -1;
}

// Only ASCII letters change case; double-byte characters stay whole.
static void ChangeCase(char* text, int length, bool upper) {
  for (int i = 0; i < length; ++i) {
    BYTE b = static_cast<BYTE>(text[i]);
    if (IsDBCSLeadByte(b) && i + 1 < length) {
      ++i;
    } else if (upper && b >= 'a' && b <= 'z') {
      text[i] = static_cast<char>(b - 'a' + 'A');
    } else if (!upper && b >= 'A' && b <= 'Z') {
      text[i] = static_cast<char>(b - 'A' + 'a');
    }
  }
}
void CString::MakeUpper() { ChangeCase(m_pchData, m_nLength, true); }
void CString::MakeLower() { ChangeCase(m_pchData, m_nLength, false); }

void CString::Format(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::FormatV(LPCSTR format, va_list args) {
  va_list copy;
  // Measuring uses up a va_list, so it works on a copy and leaves args for the real pass.
  va_copy(copy, args);
  int length = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  Empty();
  if (length <= 0) return;
  Reserve(length);
  vsnprintf(m_pchData, length + 1, format, args);
  m_nLength = length;
}

BOOL CString::LoadString(UINT id) {
  // String resources are stored in blocks of 16, numbered from 1, under type 6 (RT_STRING). Id 100
  // gives 6 + 1, block 7.
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA((id >> 4) + 1), MAKEINTRESOURCEA(6));
  for (int size = 256; size <= 65536; size *= 4) {
    LPSTR buffer = GetBuffer(size);
    int length = ::LoadStringA(module, id, buffer, size);
    ReleaseBuffer(length);
    // A result of size - 1 may be cut off, so the load is repeated with four times the room, up to
    // 65536; after that the text is kept as it is.
    if (length < size - 1) return length > 0;
  }
  return TRUE;
}

LPSTR CString::GetBuffer(int minLength) {
  Reserve(minLength > m_nLength ? minLength : m_nLength);
  return m_pchData;
}

void CString::ReleaseBuffer(int newLength) {
  if (!m_nAlloc) return;
  // A negative length means the buffer holds terminated text to be measured.
  if (newLength < 0) newLength = static_cast<int>(strlen(m_pchData));
  m_nLength = newLength;
  m_pchData[m_nLength] = 0;
}

LPSTR CString::GetBufferSetLength(int length) {
  GetBuffer(length);
  m_nLength = length;
  m_pchData[length] = 0;
  return m_pchData;
}

CString operator+(const CString& a, LPCSTR b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(LPCSTR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
