// What the layer's objects share: the ODBC handles behind them and the
// error info they report.
#pragma once
#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "ado/ado.h"

namespace ado {

// Sets the thread's error info to description and returns hr.
HRESULT Fail(HRESULT hr, const std::wstring& description);
// The same with the driver's diagnostic texts for the handle.
HRESULT FailFromDriver(HRESULT hr, SQLSMALLINT handleType, SQLHANDLE handle);
// A layer error by its code, with a fixed text.
HRESULT FailWith(ErrorValueEnum code);

// Runs text on the connection with the parameters (may be null) bound in
// order. A statement with columns gives an open recordset, any other a closed
// one.
HRESULT RunStatement(Connection* connection, BSTR text, Parameters* parameters,
                     VARIANT* recordsAffected, Recordset** result);

}  // namespace ado

struct Connection::Impl {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  bool open = false;
  std::vector<Recordset*> recordsets;  // open on this connection, not held
};

struct Recordset::Impl {
  Connection* connection = nullptr;  // held while open
  SQLHSTMT statement = SQL_NULL_HSTMT;
  std::vector<std::wstring> names;
  std::vector<SQLSMALLINT> types;
  std::vector<_variant_t> row;  // the current row
  bool eof = true;

  bool IsOpen() const { return statement != SQL_NULL_HSTMT; }
  // Reads the next row into `row`, or sets eof.
  HRESULT Fetch();
  // Frees the statement and leaves the connection.
  void CloseStatement(Recordset* self);
};
