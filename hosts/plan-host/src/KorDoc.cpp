#include "KorDoc.h"

void CKorDoc::SetModifiedFlag(BOOL modified) {
  m_modifiedCalls.push_back(modified);
  CDocument::SetModifiedFlag(modified);
}
