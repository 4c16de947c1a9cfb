// A SQLite database file that a test makes and checks through bare ODBC
// (wide entry points, texts in the process's ANSI code page), beside the
// code under test.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

typedef std::vector<std::optional<std::string>> OdbcRow;  // nullopt: NULL

class OdbcDatabase {
 public:
  // A new, empty database file of this process under the build tree's
  // scratch folder.
  explicit OdbcDatabase(const std::string& name);
  ~OdbcDatabase();
  OdbcDatabase(const OdbcDatabase&) = delete;
  OdbcDatabase& operator=(const OdbcDatabase&) = delete;

  // What a connection of the code under test opens.
  const std::string& ConnectionString() const { return m_connectionString; }
  const std::string& UnixPath() const { return m_unixPath; }

  // Runs one statement; the values bind to its "?" marks as text (nullopt: NULL).
  // False with the driver's text in LastError() when it fails.
  bool Exec(const std::string& sql, const OdbcRow& values = {});
  // The rows of a query, every column as text.
  std::vector<OdbcRow> Query(const std::string& sql, const OdbcRow& values = {});
  // True when a write to every table goes through at once: no other
  // connection holds a statement open on the file.
  bool CanWrite();
  const std::string& LastError() const { return m_lastError; }

 private:
  void* Run(const std::string& sql, const OdbcRow& values);

  std::string m_unixPath;
  std::string m_connectionString;
  std::string m_lastError;
  void* m_env = nullptr;
  void* m_dbc = nullptr;
};

}  // namespace testing_support
