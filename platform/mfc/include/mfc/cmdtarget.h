// CCmdTarget: an object with a message map that command ids are routed to.
#pragma once
#include "msgmap.h"
#include "object.h"

#define CN_COMMAND 0
// Asks whether a command has a handler, without running it.
#define CN_UPDATE_COMMAND_UI (-1)

class MFC_API CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget();
  ~CCmdTarget() override;

  // Runs the handler of command nID (notification nCode) if the map has one;
  // CN_UPDATE_COMMAND_UI only answers whether a CN_COMMAND handler exists.
  virtual BOOL OnCmdMsg(UINT nID, int nCode);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // The first entry for the message (and command id / code) up the map chain.
  const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT nCode, UINT nID) const;
};
