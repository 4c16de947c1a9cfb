// A test double's IUnknown that answers IUnknown and one interface, with
// the test's reference count (see CountedUnknown).
#pragma once
#include "null_interfaces.h"

namespace testing_support {

template <class Itf>
class SingleInterface : public CountedUnknown<Itf> {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(Itf))) {
      *out = static_cast<Itf*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
};

}  // namespace testing_support
