// CComCoClass: what the object map needs of a creatable class.
#pragma once
#include "atl_object.h"

namespace atl {

template <class T, const CLSID* pclsid>
class CComCoClass {
 public:
  typedef CComCreator2<CComCreator<CComObject<T>>, CComCreator<CComAggObject<T>>> _CreatorClass;
  static const CLSID& GetObjectCLSID() { return *pclsid; }
};

}  // namespace atl
