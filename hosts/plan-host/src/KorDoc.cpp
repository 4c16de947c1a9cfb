/*
 * Logs each modified flag before passing it to CDocument, and opens the ADO connection, turning
 * COM errors into FALSE.
 */
#include "KorDoc.h"

void CKorDoc::SetModifiedFlag(BOOL modified) {
  m_modifiedCalls.push_back(modified);
  CDocument::SetModifiedFlag(modified);
}

BOOL CKorDoc::OpenDatabase(const char* connectionString) {
  try {
    if (!m_pConnection) m_pConnection.CreateInstance();
    // ADO refuses to open a connection that is already open.
    if (m_pConnection->State == adStateOpen) m_pConnection->Close();
    m_pConnection->Open(connectionString, "", "", adConnectUnspecified);
    return TRUE;
  } catch (const _com_error&) {
    return FALSE;
  }
}
