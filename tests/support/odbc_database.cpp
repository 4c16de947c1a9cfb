/*
 * Makes a scratch SQLite file, opens its own ODBC connection to it and runs statements there,
 * turning texts between the ANSI code page and UTF-16 on the way. Exec and Query both go through
 * Run, which prepares, binds and executes, and they free the statement it returns. CanWrite is
 * built on those two. Failures do not throw: the driver's text goes to m_lastError, which later
 * successes leave as it was.
 */
#include "odbc_database.h"

#include <sql.h>
#include <sqlext.h>

namespace testing_support {
namespace {

// The first call measures, the second fills. The size is passed explicitly, so no terminator is
// counted, and empty text comes out empty.
std::wstring Wide(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &out[0], length);
  return out;
}

std::string Narrow(const std::wstring& text) {
  int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
  std::string out(length, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &out[0], length, nullptr,
                      nullptr);
  return out;
}

// Reads the first record only, and must run before the handle is freed, since the record belongs
// to it.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  SQLWCHAR state[6] = {}, message[1024] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, 1, state, &native, message, 1024, &length)))
    return "failed";
  return Narrow(reinterpret_cast<wchar_t*>(message));
}

// The path as wine's drive Z: shows it.
std::string WindowsPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace

// A failed connect leaves its text in LastError(), until a failing statement overwrites it.
OdbcDatabase::OdbcDatabase(const std::string& name) {
  // The SQLite driver runs on the Unix side: it needs the file's Unix path.
  std::string folder = std::string(VIREO_BINARY_DIR) + "/scratch";
  CreateDirectoryA(("Z:" + folder).c_str(), nullptr);
  // One file per process: CTest runs the cases of a suite side by side.
  m_unixPath = folder + "/" + name + "-" + std::to_string(GetCurrentProcessId()) + ".db";
  std::string winPath = WindowsPath(m_unixPath);
  // Process ids are reused, so a file of an earlier run may still bear this name.
  DeleteFileA(winPath.c_str());
  // StepAPI: rows are read as they are fetched, so an open statement keeps
  // its lock on the file.
  m_connectionString = "Driver={SQLite3};Database=" + m_unixPath + ";StepAPI=1;";
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
  // The driver manager needs the version before it allocates a connection on the environment.
  SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
  // A short busy timeout: CanWrite must not wait for another connection.
  std::wstring cs = Wide(m_connectionString + "Timeout=50;");
  SQLRETURN rc = SQLDriverConnectW(m_dbc, nullptr, reinterpret_cast<SQLWCHAR*>(&cs[0]), SQL_NTS, nullptr, 0,
                                   nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) m_lastError = Diagnostics(SQL_HANDLE_DBC, m_dbc);
}

// The connection closes before its handle is freed, and the file is deleted last, when this object
// no longer holds it open.
OdbcDatabase::~OdbcDatabase() {
  SQLDisconnect(m_dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, m_env);
  std::string winPath = WindowsPath(m_unixPath);
  DeleteFileA(winPath.c_str());
}

// Returns an open statement that the caller must free, or null after recording the error.
void* OdbcDatabase::Run(const std::string& sql, const OdbcRow& values) {
  SQLHSTMT statement = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &statement);
  std::wstring text = Wide(sql);
  // Both vectors get their full size here because the driver keeps addresses into them until
  // SQLExecute; growing them in the loop would leave those dangling.
  std::vector<std::wstring> bound(values.size());
  std::vector<SQLLEN> indicators(values.size());
  SQLRETURN rc = SQLPrepareW(statement, reinterpret_cast<SQLWCHAR*>(&text[0]), SQL_NTS);
  for (size_t i = 0; SQL_SUCCEEDED(rc) && i < values.size(); ++i) {
    if (values[i]) bound[i] = Wide(*values[i]);
    // The length is in bytes: "abc" gives 3 * 2 = 6.
    indicators[i] = values[i] ? static_cast<SQLLEN>(bound[i].size() * sizeof(wchar_t)) : SQL_NULL_DATA;
    // Parameters count from 1. The added 1 makes room for the terminator and keeps the column size
    // above zero for empty text.
    rc = SQLBindParameter(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR,
                          SQL_WVARCHAR, bound[i].size() + 1, 0, const_cast<wchar_t*>(bound[i].c_str()),
                          (bound[i].size() + 1) * sizeof(wchar_t), &indicators[i]);
  }
  if (SQL_SUCCEEDED(rc)) rc = SQLExecute(statement);
  // An UPDATE or DELETE that touches no row may answer SQL_NO_DATA. That is no failure, and
  // CanWrite's DELETE relies on it.
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    m_lastError = Diagnostics(SQL_HANDLE_STMT, statement);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return nullptr;
  }
  return statement;
}

bool OdbcDatabase::Exec(const std::string& sql, const OdbcRow& values) {
  SQLHSTMT statement = Run(sql, values);
  if (!statement) return false;
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
  return true;
}

std::vector<OdbcRow> OdbcDatabase::Query(const std::string& sql, const OdbcRow& values) {
  std::vector<OdbcRow> rows;
  SQLHSTMT statement = Run(sql, values);
  if (!statement) return rows;
  SQLSMALLINT columns = 0;
  SQLNumResultCols(statement, &columns);
  while (SQL_SUCCEEDED(SQLFetch(statement))) {
    OdbcRow row;
    for (SQLSMALLINT c = 1; c <= columns; ++c) {
      wchar_t value[2048] = {};
      SQLLEN indicator = 0;
      SQLGetData(statement, c, SQL_C_WCHAR, value, sizeof(value), &indicator);
      if (indicator == SQL_NULL_DATA)
        row.push_back(std::nullopt);
      else
        row.push_back(Narrow(value));
    }
    rows.push_back(row);
  }
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
  return rows;
}

// Query has freed its statement before the first DELETE runs, so the listing's own read lock is
// not in the way. A file without tables gives true.
bool OdbcDatabase::CanWrite() {
  // The driver's connections may share one cache, whose locks are per table:
  // a write that touches no row still needs each table's lock.
  for (const OdbcRow& table : Query("SELECT name FROM sqlite_master WHERE type = 'table'"))
    if (!Exec("DELETE FROM \"" + *table[0] + "\" WHERE 0")) return false;
  return true;
}

}  // namespace testing_support
