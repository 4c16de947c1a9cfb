// The inline members of the host's data-model classes, compiled from the
// host's header: using each one here makes the compiler emit it into the
// library, and VireoPlan.def exports them.
#include "korbase.h"

namespace plan {
namespace {
// Holds the address of a member, so that an out-of-line copy exists.
template <class T>
void Keep(T member) {
  static T volatile kept;
  kept = member;
}
}  // namespace

void EmitHostInlines() {
  delete new CColor;
  delete new CUcs;
  delete new CSystemInfo;
  delete new CLtype;
  delete new CLayer;
  delete new CCommonAttrib;
  delete new CArc;
  delete new CCircle;
  delete new CLine;
  delete new CPot;
  delete new CSolid;
  delete new CHatch;
  delete new CDimension;
  Keep(&CBase::GetChildlist);
  Keep(&CGroup::GetChildlist);
  Keep(&CColumn::GetContinueColumnNum);
  Keep(&CTable::GetColumnNum);
  Keep(&CCard::GetPageNum);
}

}  // namespace plan
