// Pointer lists, the typed list wrapper and the string array.
#pragma once
#include "pointerlist.h"
#include "mfcstring.h"

class CPtrList : public TPointerList<void*> {
 public:
  explicit CPtrList(int blockSize = 10) : TPointerList<void*>(blockSize) {}
};

class CObList : public TPointerList<CObject*> {
 public:
  explicit CObList(int blockSize = 10) : TPointerList<CObject*>(blockSize) {}
};

// A list of TYPE pointers kept in BASE_CLASS (CPtrList or CObList).
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
 public:
  // The element type is enforced at compile time only. With CObList as the base, TYPE must point
  // to a class derived from CObject, or the casts do not compile.
  explicit CTypedPtrList(int blockSize = 10) : BASE_CLASS(blockSize) {}

  // The wrapper's methods hide the base's methods of the same name, so the base must be named in
  // each call; without it the method would call itself.
  TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
  TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
  TYPE GetNext(POSITION& pos) { return static_cast<TYPE>(BASE_CLASS::GetNext(pos)); }
  TYPE GetPrev(POSITION& pos) { return static_cast<TYPE>(BASE_CLASS::GetPrev(pos)); }
  TYPE GetAt(POSITION pos) { return static_cast<TYPE>(BASE_CLASS::GetAt(pos)); }
  TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
  TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
  POSITION AddHead(TYPE value) { return BASE_CLASS::AddHead(value); }
  POSITION AddTail(TYPE value) { return BASE_CLASS::AddTail(value); }
};

class MFC_API CStringArray : public CObject {
 public:
  CStringArray();
  ~CStringArray() override;

  int GetSize() const { return m_nSize; }
  int GetCount() const { return m_nSize; }
  // -1 for an empty array, so a loop up to and including this bound does not run at all.
  int GetUpperBound() const { return m_nSize - 1; }
  void SetSize(int newSize);
  void RemoveAll() { SetSize(0); }

  // The index must lie between 0 and GetUpperBound(), as nothing checks it. Use the returned
  // reference only until the next call that changes the array's size.
  const CString& GetAt(int index) const { return m_pData[index]; }
  void SetAt(int index, LPCSTR text) { m_pData[index] = text; }
  CString& ElementAt(int index) { return m_pData[index]; }
  CString& operator[](int index) { return m_pData[index]; }
  const CString& operator[](int index) const { return m_pData[index]; }

  int Add(LPCSTR text);
  void InsertAt(int index, LPCSTR text);
  void RemoveAt(int index, int count = 1);

 private:
  CString* m_pData;
  int m_nSize;
  int m_nMaxSize;
};
