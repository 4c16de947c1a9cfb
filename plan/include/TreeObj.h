// The nodes of the host's data tree, which the panel shows filtered by class.
#pragma once
#include <mfc/mfc.h>

#include "KorData.h"
#include "PlanApi.h"

enum { TREEOBJ_KIND_GROUP = 1, TREEOBJ_KIND_LEAF = 2 };

class PLAN_API CTreeObj : public CAttribute {
 public:
  CTreeObj();
  // Deletes the children, and with them their subtrees.
  ~CTreeObj() override;
  void Serialize(CArchive& ar) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

  int m_nClassID;     // the item data of the node's tree item
  int m_nSubID;       // a top-level node of another kind shows when 0 and its class is picked
  CString m_strName;  // the item text and the key of the lookups
  int m_nKind;        // TREEOBJ_KIND_GROUP: always shown; TREEOBJ_KIND_LEAF: may be picked
  int m_bExpanded;    // 1 while the node's item is expanded
  CObList m_children;  // CTreeObj*, owned
};

extern "C" {
// Hands the host's data tree to the panel (the host keeps it alive); 1.
PLAN_FUNC int CappdataFromKortoVireoPlan(CTreeObj& root);
}
