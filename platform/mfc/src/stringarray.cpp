/*
 * A growable array of CString in which Add, InsertAt and RemoveAt change the size through SetSize.
 */
#include "mfc/collections.h"

CStringArray::CStringArray() : m_pData(nullptr), m_nSize(0), m_nMaxSize(0) {}
CStringArray::~CStringArray() { delete[] m_pData; }

void CStringArray::SetSize(int newSize) {
  if (newSize < 0) newSize = 0;
  if (newSize > m_nMaxSize) {
    // Capacity goes from 8 to 16 and so on, but a request for 20 over 8 gets exactly 20.
    int grown = m_nMaxSize ? m_nMaxSize * 2 : 8;
    if (grown < newSize) grown = newSize;
    CString* data = new CString[grown];
    for (int i = 0; i < m_nSize; ++i) data[i] = m_pData[i];
    delete[] m_pData;
    m_pData = data;
    m_nMaxSize = grown;
  }
  // Dropped slots stay allocated, so they are emptied for later growth to find blank.
  for (int i = newSize; i < m_nSize; ++i) m_pData[i].Empty();
  m_nSize = newSize;
}

int CStringArray::Add(LPCSTR text) {
  SetSize(m_nSize + 1);
  m_pData[m_nSize - 1] = text;
  return m_nSize - 1;
}

void CStringArray::InsertAt(int index, LPCSTR text) {
  if (index < 0) index = 0;
  if (index >= m_nSize) {
    SetSize(index + 1);
  } else {
    SetSize(m_nSize + 1);
    // Runs from the top down, so no string is overwritten before it has moved.
    for (int i = m_nSize - 1; i > index; --i) m_pData[i] = m_pData[i - 1];
  }
  m_pData[index] = text;
}

void CStringArray::RemoveAt(int index, int count) {
  if (index < 0 || count <= 0 || index >= m_nSize) return;
  if (index + count > m_nSize) count = m_nSize - index;
  for (int i = index; i + count < m_nSize; ++i) m_pData[i] = m_pData[i + count];
  SetSize(m_nSize - count);
}
