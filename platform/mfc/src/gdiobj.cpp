/*
 * Owns one GDI handle at a time: Attach takes it over, refusing null or a second one, and the
 * destructor deletes what is still held.
 */
#include "mfc/gdiobj.h"

CGdiObject::CGdiObject() : m_hObject(nullptr) {}
CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object || m_hObject) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach clears the member first, so a later call finds null and returns FALSE.
  return ::DeleteObject(Detach());
}

CBrush::CBrush() = default;
CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }
CBrush::~CBrush() = default;

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
BOOL CBrush::CreatePatternBrush(HBITMAP bitmap) { return Attach(::CreatePatternBrush(bitmap)); }
