// Declares an engine-internal COM interface with its fixed IID.
#pragma once
#include <windows.h>
#include <unknwn.h>
#include <oaidl.h>
#include "atl_uuid.h"

#define VIREO_INTERFACE(name, base, uuidText) \
  struct name;                                \
  ATL_DECLARE_UUID(name, uuidText)            \
  struct name : public base

// Where an interface's vtable holds the implementing class's virtual
// destructor (one slot in the hosts' compilers), a placeholder keeps the
// later slots in place. It is never called.
#define VIREO_DESTRUCTOR_SLOT(n) STDMETHOD_(void, DestructorSlot##n)() = 0
