/*
 * Holds a document's modified flag, which starts as FALSE and is set through SetModifiedFlag.
 */
#include "mfc/document.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() : m_bModified(FALSE) {}
CDocument::~CDocument() = default;
void CDocument::SetModifiedFlag(BOOL modified) { m_bModified = modified; }
BOOL CDocument::IsModified() { return m_bModified; }
