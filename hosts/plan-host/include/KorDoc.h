// The host's document; remembers the modified flags it was given.
#pragma once
#include <mfc/mfc.h>

#include <vector>

class CKorDoc : public CDocument {
 public:
  void SetModifiedFlag(BOOL modified = TRUE) override;
  std::vector<BOOL> m_modifiedCalls;
};
