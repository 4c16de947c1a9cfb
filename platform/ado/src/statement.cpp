/*
 * Runs one SQL text on an open connection and wraps its outcome in a recordset. With parameters
 * the text is prepared, bound and executed; without them it is executed directly. If the statement
 * yields columns, they are described, the recordset takes over the statement and the first row is
 * fetched. Otherwise the statement is freed at once and the caller gets a recordset that was never
 * opened.
 */
#include <string.h>

#include "internal.h"

namespace ado {
namespace {

// Types outside this list are bound as 32-bit integers.
bool IsText(DataTypeEnum type) { return type == adVarWChar || type == adBSTR || type == adVarChar; }

// The values of the bound parameters, alive until the statement ran.
struct BoundValue {
  std::wstring text;
  SQLINTEGER number = 0;
  // Text length in bytes, or SQL_NULL_DATA.
  SQLLEN indicator = 0;
};

HRESULT BindParameters(SQLHSTMT statement, Parameters* parameters, std::vector<BoundValue>& values) {
  long count = 0;
  parameters->get_Count(&count);
  // Sized once, before binding: the driver keeps the addresses of these members until execution,
  // and a vector that grew later would move them.
  values.resize(count);
  for (long i = 0; i < count; ++i) {
    Parameter* parameter = parameters->At(i);
    BoundValue& bound = values[i];
    _variant_t value;
    parameter->get_Value(&value);
    // VT_ERROR is how COM passes an omitted argument, so it is bound as NULL too.
    bool null = value.vt == VT_NULL || value.vt == VT_EMPTY || value.vt == VT_ERROR;
    SQLRETURN rc;
    if (IsText(parameter->GetType())) {
      if (!null) {
        _variant_t text;
        if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) return FailWith(adErrDataConversion);
        bound.text.assign(text.bstrVal, SysStringLen(text.bstrVal));
      }
      // ODBC wants bytes here and characters in size: with a 2-byte wchar_t, "abc" gives 6 and 3.
      bound.indicator = null ? SQL_NULL_DATA : static_cast<SQLLEN>(bound.text.size() * sizeof(wchar_t));
      // Some drivers refuse a column size of 0, so empty and NULL text declare 1.
      SQLULEN size = bound.text.empty() ? 1 : bound.text.size();
      rc = SQLBindParameter(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR,
                            SQL_WVARCHAR, size, 0, const_cast<wchar_t*>(bound.text.c_str()),
                            static_cast<SQLLEN>((bound.text.size() + 1) * sizeof(wchar_t)),
                            &bound.indicator);
    } else {
      if (!null) {
        _variant_t number;
        if (FAILED(VariantChangeType(&number, &value, 0, VT_I4))) return FailWith(adErrDataConversion);
        bound.number = number.lVal;
      }
      // For a fixed-size type the 0 says no more than that the value is not NULL.
      bound.indicator = null ? SQL_NULL_DATA : 0;
      rc = SQLBindParameter(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_SLONG,
                            SQL_INTEGER, 0, 0, &bound.number, 0, &bound.indicator);
    }
    if (!SQL_SUCCEEDED(rc)) return FailFromDriver(ADO_E_COMMAND_FAILED, SQL_HANDLE_STMT, statement);
  }
  return S_OK;
}

HRESULT DescribeColumns(SQLHSTMT statement, SQLSMALLINT count, Recordset::Impl& impl) {
  for (SQLSMALLINT c = 1; c <= count; ++c) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLRETURN rc = SQLDescribeColW(statement, c, name, 256, &nameLength, &type, &size, &digits, &nullable);
    if (!SQL_SUCCEEDED(rc)) return FailFromDriver(ADO_E_COMMAND_FAILED, SQL_HANDLE_STMT, statement);
    impl.names.push_back(reinterpret_cast<wchar_t*>(name));
    impl.types.push_back(type);
  }
  // Fetch loops over row, so its size decides how many columns are read.
  impl.row.resize(count);
  return S_OK;
}

}  // namespace

HRESULT RunStatement(Connection* connection, BSTR text, Parameters* parameters,
                     VARIANT* recordsAffected, Recordset** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!connection) return FailWith(adErrObjectClosed);
  Connection::Impl* c = connection->GetImpl();
  if (!c->open) return FailWith(adErrObjectClosed);
  if (!text) return FailWith(adErrInvalidArgument);

  SQLHSTMT statement = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, c->dbc, &statement)))
    return FailFromDriver(ADO_E_COMMAND_FAILED, SQL_HANDLE_DBC, c->dbc);

  std::vector<BoundValue> values;
  SQLRETURN rc;
  // values is declared outside this block and so still exists when SQLExecute reads the bound
  // addresses.
  if (parameters && parameters->GetCount() > 0) {
    rc = SQLPrepareW(statement, reinterpret_cast<SQLWCHAR*>(text), SQL_NTS);
    if (SQL_SUCCEEDED(rc)) {
      HRESULT hr = BindParameters(statement, parameters, values);
      if (FAILED(hr)) {
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return hr;
      }
      rc = SQLExecute(statement);
    }
  } else {
    rc = SQLExecDirectW(statement, reinterpret_cast<SQLWCHAR*>(text), SQL_NTS);
  }
  // An UPDATE or DELETE that matched no row answers SQL_NO_DATA: a success.
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    // The error is read before the handle is freed, as the diagnostics belong to the statement.
    HRESULT hr = FailFromDriver(ADO_E_COMMAND_FAILED, SQL_HANDLE_STMT, statement);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return hr;
  }

  SQLSMALLINT columns = 0;
  if (rc != SQL_NO_DATA) SQLNumResultCols(statement, &columns);
  if (recordsAffected) {
    SQLLEN rows = 0;
    if (rc != SQL_NO_DATA && columns == 0) SQLRowCount(statement, &rows);
    // Reports -1 for a statement that returns rows: a SELECT gives -1, an UPDATE of three rows 3,
    // one that matched none 0.
    if (columns > 0) rows = -1;
    VariantClear(recordsAffected);
    recordsAffected->vt = VT_I4;
    recordsAffected->lVal = static_cast<LONG>(rows);
  }

  TAdoPtr<Recordset> recordset(new Recordset);
  if (columns > 0) {
    Recordset::Impl* r = recordset->GetImpl();
    HRESULT hr = DescribeColumns(statement, columns, *r);
    if (FAILED(hr)) {
      // The recordset does not own the statement yet, so it is freed here.
      SQLFreeHandle(SQL_HANDLE_STMT, statement);
      return hr;
    }
    // From here the recordset owns the statement and a reference to the connection; CloseStatement
    // gives both back, so no later path frees the handle itself.
    r->statement = statement;
    r->connection = connection;
    connection->AddRef();
    c->recordsets.push_back(recordset);
    // Puts the new recordset on its first row, or sets eof if there is none.
    hr = r->Fetch();
    if (FAILED(hr)) return hr;  // the recordset closes as it goes
  } else {
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
  }
  *result = recordset.Detach();
  return S_OK;
}

}  // namespace ado
