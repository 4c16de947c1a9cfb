/*
 * Opens and closes an ODBC connection and passes statement text on to ado::RunStatement. Opening
 * rewrites the ADO connection string for ODBC, then allocates the environment and connection
 * handles; closing undoes this in reverse, after the open recordsets have been closed. The open
 * flag in Impl decides which calls are allowed, and a closed connection can be opened again.
 */
#include <algorithm>

#include "internal.h"

namespace {

// The ODBC form of an ADO connection string: the provider keyword goes, the
// user and password are added when given.
std::wstring OdbcConnectionString(BSTR connectionString, BSTR userId, BSTR password) {
  std::wstring in = connectionString ? connectionString : L"", out;
  size_t start = 0;
  while (start < in.size()) {
    size_t end = in.find(L';', start);
    // The last part may lack its semicolon.
    if (end == std::wstring::npos) end = in.size();
    std::wstring part = in.substr(start, end - start);
    std::wstring key = part.substr(0, part.find(L'='));
    // Empty parts are dropped too: "Provider=X;;DSN=Plan" becomes "DSN=Plan;". The keyword matches
    // in any case.
    if (_wcsicmp(key.c_str(), L"Provider") != 0 && !part.empty()) out += part + L";";
    start = end + 1;
  }
  if (userId && *userId) out += std::wstring(L"UID=") + userId + L";";
  if (password && *password) out += std::wstring(L"PWD=") + password + L";";
  return out;
}

}  // namespace

Connection::Connection() : State(this), m_impl(new Impl) {}

Connection::~Connection() {
  if (m_impl->open) raw_Close();
  delete m_impl;
}

HRESULT Connection::raw_Open(BSTR connectionString, BSTR userId, BSTR password, long) {
  if (m_impl->open) return ado::FailWith(adErrObjectOpen);
  if (!connectionString || !*connectionString) return ado::FailWith(adErrInvalidArgument);
  std::wstring odbc = OdbcConnectionString(connectionString, userId, password);
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_impl->env);
  // ODBC wants the version set before a connection handle is allocated from the environment.
  SQLSetEnvAttr(m_impl->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, m_impl->env, &m_impl->dbc);
  SQLRETURN rc = SQLDriverConnectW(m_impl->dbc, nullptr, reinterpret_cast<SQLWCHAR*>(&odbc[0]), SQL_NTS,
                                   nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    // The diagnostics belong to the handle, so they are read before it is freed.
    HRESULT hr = ado::FailFromDriver(ADO_E_CONNECT_FAILED, SQL_HANDLE_DBC, m_impl->dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_impl->dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, m_impl->env);
    m_impl->dbc = SQL_NULL_HDBC;
    m_impl->env = SQL_NULL_HENV;
    return hr;
  }
  m_impl->open = true;
  return S_OK;
}

HRESULT Connection::raw_Close() {
  if (!m_impl->open) return ado::FailWith(adErrObjectClosed);
  AddRef();  // the recordsets release their references as they close
  // A copy, because recordsets leave the connection's own list as they close.
  std::vector<Recordset*> open = m_impl->recordsets;
  for (Recordset* r : open) r->GetImpl()->CloseStatement(r);
  // ODBC requires this order: disconnect, free the connection handle, then its environment.
  SQLDisconnect(m_impl->dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, m_impl->dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, m_impl->env);
  m_impl->dbc = SQL_NULL_HDBC;
  m_impl->env = SQL_NULL_HENV;
  // Cleared before Release, which may run the destructor; that then finds the connection closed.
  m_impl->open = false;
  Release();
  return S_OK;
}

HRESULT Connection::get_State(long* state) {
  if (!state) return E_POINTER;
  *state = m_impl->open ? adStateOpen : adStateClosed;
  return S_OK;
}

HRESULT Connection::raw_Execute(BSTR commandText, VARIANT* recordsAffected, long, Recordset** result) {
  return ado::RunStatement(this, commandText, nullptr, recordsAffected, result);
}

