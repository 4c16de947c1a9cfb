/*
 * Keeps a tree of nodes in which each node deletes its own children, and searches it by name. The
 * root is held by address only, so the host must keep it alive while lookups run.
 */
#include "TreeObj.h"

#include "tree_nodes.h"

CTreeObj::CTreeObj()
    : m_nClassID(-1), m_nSubID(-1), m_nKind(0), m_bExpanded(0), m_children(10) {}

CTreeObj::~CTreeObj() {
  while (!m_children.IsEmpty()) delete m_children.RemoveHead();
}

void CTreeObj::Serialize(CArchive&) {}
void CTreeObj::AssertValid() const {}
void CTreeObj::Dump(CDumpContext&) const {}

namespace plan {
namespace {
CTreeObj* g_root = nullptr;  // not owned
}  // namespace

CTreeObj* DataTreeRoot() { return g_root; }

CTreeObj* FindLeafNode(CTreeObj* node, const char* name) {
  if (!node) return nullptr;
  // A leaf ends the search on its path, whatever children it has.
  if (node->m_nKind == TREEOBJ_KIND_LEAF) return node->m_strName == name ? node : nullptr;
  for (POSITION pos = node->m_children.GetHeadPosition(); pos;)
    if (CTreeObj* hit = FindLeafNode(static_cast<CTreeObj*>(node->m_children.GetNext(pos)), name)) return hit;
  return nullptr;
}

CTreeObj* FindBranchNode(CTreeObj* node, const char* name) {
  // A null node gives null, so an unset root can be passed straight in.
  if (!node || node->m_nKind == TREEOBJ_KIND_LEAF) return nullptr;
  if (node->m_strName == name) return node;
  for (POSITION pos = node->m_children.GetHeadPosition(); pos;)
    if (CTreeObj* hit = FindBranchNode(static_cast<CTreeObj*>(node->m_children.GetNext(pos)), name)) return hit;
  return nullptr;
}

}  // namespace plan

int CappdataFromKortoVireoPlan(CTreeObj& root) {
  // A later call replaces the earlier root without deleting it.
  plan::g_root = &root;
  return 1;
}
