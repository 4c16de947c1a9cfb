// CObject and run-time class information.
#pragma once
#include <windows.h>
#include "export.h"

// Gives classes run-time type information without the compiler's RTTI. A class that uses the
// macros has one static CRuntimeClass, reached by class through GetThisClass and by object through
// the virtual GetRuntimeClass, and linked to its base's by a function pointer. The DECLARE_ macros
// put these members into a class, and the IMPLEMENT_ macros define them in one source file.
class CObject;
class CArchive;
class CDumpContext;

struct MFC_API CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  // Null for a class set up with IMPLEMENT_DYNAMIC; IMPLEMENT_DYNCREATE fills it.
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* (*m_pfnGetBaseClass)();

  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class MFC_API CObject {
 public:
  static CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass();

  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject();
  // Slots that classes fill when they store, check or describe themselves.
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const;
  virtual void Dump(CDumpContext& dc) const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

 protected:
  CObject();

 private:
  // Copying is barred, so derived classes get no implicit copy either and are passed by pointer or
  // reference.
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)              \
 public:                                         \
  static CRuntimeClass class##class_name;        \
  static CRuntimeClass* GetThisClass();          \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_name, create)                     \
  CRuntimeClass class_name::class##class_name = {                                  \
      #class_name, static_cast<int>(sizeof(class_name)), 0xFFFF, create,           \
      &base_name::GetThisClass};                                                   \
  CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; } \
  CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

#define IMPLEMENT_DYNAMIC(class_name, base_name) \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_name, nullptr)

// The class needs a default constructor, and the object comes from new, so whoever asked for it
// must see to its deletion.
#define IMPLEMENT_DYNCREATE(class_name, base_name)               \
  CObject* class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_name, &class_name::CreateObject)
