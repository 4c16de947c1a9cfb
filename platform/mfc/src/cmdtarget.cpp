/*
 * Looks up message handlers in the message maps, from the object's own class up through its bases,
 * and runs command handlers. OnCmdMsg uses the same lookup to run a command and to tell whether it
 * has a handler.
 */
#include "mfc/cmdtarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The null handler marks the end of the entries, and the null base function ends the chain of
  // maps.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
  return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT nCode, UINT nID) const {
  // The first match wins, so a derived class's entry hides its base's.
  for (const AFX_MSGMAP* map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->nMessage != message) continue;
      if (message == WM_REFLECT_NOTIFY_) {
        if (e->nCode == nCode) return e;
      } else if (message != WM_COMMAND) {
        return e;
      } else if (e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) {
        return e;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
  // Only reports that a handler exists, without calling it.
  if (nCode == CN_UPDATE_COMMAND_UI) return FindEntry(WM_COMMAND, CN_COMMAND, nID) != nullptr;
  const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
  if (!e) return FALSE;
  e->pfn(this, 0, 0, nID);
  return TRUE;
}
