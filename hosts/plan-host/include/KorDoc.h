// The host's document: the process-planning database's connection, and the
// modified flags it was given.
#pragma once
#include <ado/ado.h>
#include <mfc/mfc.h>

#include <vector>

class CKorDoc : public CDocument {
 public:
  void SetModifiedFlag(BOOL modified = TRUE) override;
  std::vector<BOOL> m_modifiedCalls;
  // Opens the database (an ODBC connection string); FALSE when it fails.
  BOOL OpenDatabase(const char* connectionString);
  _ConnectionPtr m_pConnection;
};
