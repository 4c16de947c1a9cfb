// GDI objects owned by their C++ object: deleted with it.
#pragma once
#include "object.h"

// Holds one GDI handle in m_hObject: Attach and Detach pass a handle in and out, DeleteObject ends
// it, and CBrush adds creation and a typed view of the same field.
class MFC_API CGdiObject : public CObject {
 public:
  CGdiObject();
  ~CGdiObject() override;

  HGDIOBJ m_hObject;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();
};

class MFC_API CBrush : public CGdiObject {
 public:
  CBrush();
  explicit CBrush(COLORREF color);
  ~CBrush() override;

  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreatePatternBrush(HBITMAP bitmap);
};
