/*
 * Counts start at zero; the Release that returns there deletes the object.
 */
#include "internal.h"

CAdoObject::CAdoObject() : m_refs(0) {}
CAdoObject::~CAdoObject() = default;

ULONG CAdoObject::AddRef() { return ++m_refs; }

ULONG CAdoObject::Release() {
  ULONG refs = --m_refs;
  if (refs == 0) delete this;
  return refs;
}

