// Lookups in the host's data tree, depth first in child order, names
// compared byte for byte; nothing before the host handed a root over.
#pragma once
#include "TreeObj.h"

namespace plan {

CTreeObj* DataTreeRoot();
// A leaf node answers by its own name; other nodes search their children.
CTreeObj* FindLeafNode(CTreeObj* node, const char* name);
// Leaves never match; other nodes answer by their name, then their children.
CTreeObj* FindBranchNode(CTreeObj* node, const char* name);

}  // namespace plan
