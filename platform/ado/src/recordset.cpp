/*
 * Walks an ODBC result set forward and serves the current row as variants. Fetch advances the
 * statement and copies the columns into row through ReadColumn, so value reads come from that
 * cache and not from the driver. Fields looks up a column and makes a Field, which stores an index
 * and reads the row as it stands at each call, so one Field follows the cursor. Closing frees the
 * statement, empties the cache and takes the recordset off its connection's list.
 */
#include <algorithm>

#include "internal.h"

namespace {

// SQL_BIT counts as an integer, so a bit arrives as 0 or 1 in a VT_I4 and not as VT_BOOL.
bool IsIntegerType(SQLSMALLINT type) {
  return type == SQL_INTEGER || type == SQL_SMALLINT || type == SQL_TINYINT || type == SQL_BIT ||
         type == SQL_BIGINT;
}

bool IsRealType(SQLSMALLINT type) {
  return type == SQL_REAL || type == SQL_FLOAT || type == SQL_DOUBLE || type == SQL_NUMERIC ||
         type == SQL_DECIMAL;
}

// One column of the current row as VT_I4, VT_R8, VT_BSTR or VT_NULL.
SQLRETURN ReadColumn(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT type, _variant_t& value) {
  SQLLEN indicator = 0;
  SQLRETURN rc;
  if (IsIntegerType(type)) {
    SQLBIGINT number = 0;
    rc = SQLGetData(statement, column, SQL_C_SBIGINT, &number, sizeof(number), &indicator);
    if (SQL_SUCCEEDED(rc) && indicator != SQL_NULL_DATA) {
      // VT_I4 has 32 bits, so a larger BIGINT becomes a double: 2147483647 stays VT_I4, 2147483648
      // turns into VT_R8.
      if (number >= INT32_MIN && number <= INT32_MAX)
        value = _variant_t(static_cast<long>(number), VT_I4);
      else
        value = static_cast<double>(number);
    }
  } else if (IsRealType(type)) {
    double number = 0;
    rc = SQLGetData(statement, column, SQL_C_DOUBLE, &number, sizeof(number), &indicator);
    if (SQL_SUCCEEDED(rc) && indicator != SQL_NULL_DATA) value = number;
  } else {
    // Text comes as UTF-16 (SQL_C_CHAR would give the driver's UTF-8), in
    // pieces when it is long.
    std::wstring text;
    wchar_t piece[512];
    // The driver ends each piece with a terminator, so 511 of the 512 units carry text.
    const size_t pieceLength = sizeof(piece) / sizeof(wchar_t) - 1;
    bool whole = true;
    // Repeated SQLGetData calls on one column continue where the last one stopped.
    for (;;) {
      rc = SQLGetData(statement, column, SQL_C_WCHAR, piece, sizeof(piece), &indicator);
      if (rc == SQL_NO_DATA) {
        rc = SQL_SUCCESS;
        break;
      }
      if (!SQL_SUCCEEDED(rc) || indicator == SQL_NULL_DATA) break;
      // The indicator gives the bytes left before this call, so a value of the buffer size or more
      // means a full piece. With a 2-byte wchar_t, 1000 characters report 2000 bytes and yield
      // 511; the next call reports 978 and yields the other 489.
      size_t got = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof(piece))
                       ? pieceLength
                       : indicator / sizeof(wchar_t);
      if (rc == SQL_SUCCESS && whole) {  // one piece: no copy on the way
        value.Clear();
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocStringLen(piece, static_cast<UINT>(got));
        return rc;
      }
      whole = false;
      text.append(piece, got);
      if (rc == SQL_SUCCESS) break;
    }
    if (SQL_SUCCEEDED(rc) && indicator != SQL_NULL_DATA) {
      value.Clear();
      value.vt = VT_BSTR;
      value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
  }
  if (SQL_SUCCEEDED(rc) && indicator == SQL_NULL_DATA) {
    value.Clear();
    value.vt = VT_NULL;
  }
  return rc;
}

}  // namespace

// Reaching the end is a success: the caller learns of it from eof, not from the result.
HRESULT Recordset::Impl::Fetch() {
  SQLRETURN rc = SQLFetch(statement);
  if (rc == SQL_NO_DATA) {
    eof = true;
    for (_variant_t& v : row) v.Clear();
    return S_OK;
  }
  if (!SQL_SUCCEEDED(rc)) {
    // With eof set, get_Value and raw_MoveNext refuse to work on the row left from before the
    // failure.
    eof = true;
    return ado::FailFromDriver(ADO_E_COMMAND_FAILED, SQL_HANDLE_STMT, statement);
  }
  eof = false;
  for (size_t c = 0; c < row.size(); ++c) {
    row[c].Clear();
    // ODBC counts columns from 1, the vectors from 0. Ascending order matters, as some drivers
    // allow SQLGetData in that order alone.
    rc = ReadColumn(statement, static_cast<SQLUSMALLINT>(c + 1), types[c], row[c]);
    if (!SQL_SUCCEEDED(rc)) return ado::FailFromDriver(ADO_E_COMMAND_FAILED, SQL_HANDLE_STMT, statement);
  }
  return S_OK;
}

void Recordset::Impl::CloseStatement(Recordset* self) {
  // Makes a second call harmless, such as the destructor's after raw_Close.
  if (!IsOpen()) return;
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
  statement = SQL_NULL_HSTMT;
  eof = true;
  row.clear();
  names.clear();
  types.clear();
  // The local keeps the connection reachable once the member is cleared. Its reference goes last,
  // because the list edited before belongs to it.
  Connection* c = connection;
  connection = nullptr;
  auto& list = c->GetImpl()->recordsets;
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  c->Release();
}

Recordset::Recordset() : adoEOF(this), State(this), Fields(this), m_impl(new Impl) {}

Recordset::~Recordset() {
  m_impl->CloseStatement(this);
  delete m_impl;
}

HRESULT Recordset::get_adoEOF(VARIANT_BOOL* eof) {
  if (!eof) return E_POINTER;
  if (!m_impl->IsOpen()) return ado::FailWith(adErrObjectClosed);
  *eof = m_impl->eof ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Recordset::raw_MoveNext() {
  if (!m_impl->IsOpen()) return ado::FailWith(adErrObjectClosed);
  // Moving on from the end is an error, so a loop has to test adoEOF before each move.
  if (m_impl->eof) return ado::FailWith(adErrNoCurrentRecord);
  return m_impl->Fetch();
}

HRESULT Recordset::raw_Close() {
  if (!m_impl->IsOpen()) return ado::FailWith(adErrObjectClosed);
  m_impl->CloseStatement(this);
  return S_OK;
}

HRESULT Recordset::get_State(long* state) {
  if (!state) return E_POINTER;
  *state = m_impl->IsOpen() ? adStateOpen : adStateClosed;
  return S_OK;
}

HRESULT Recordset::get_Fields(::Fields** fields) {
  if (!fields) return E_POINTER;
  *fields = new ::Fields(this);
  (*fields)->AddRef();
  return S_OK;
}

Fields::Fields(Recordset* recordset) : Item(this), Count(this), m_recordset(recordset) {
  // Keeps the recordset object alive for this collection, but not its statement open.
  m_recordset->AddRef();
}

Fields::~Fields() { m_recordset->Release(); }

HRESULT Fields::get_Item(VARIANT index, Field** field) {
  if (!field) return E_POINTER;
  *field = nullptr;
  Recordset::Impl* r = m_recordset->GetImpl();
  if (!r->IsOpen()) return ado::FailWith(adErrObjectClosed);
  long column = -1;
  if (index.vt == VT_BSTR) {
    // Case is ignored and the first of several equal names wins.
    for (size_t c = 0; c < r->names.size(); ++c)
      if (index.bstrVal && _wcsicmp(r->names[c].c_str(), index.bstrVal) == 0) {
        column = static_cast<long>(c);
        break;
      }
  } else {
    _variant_t number;
    // Any other type is converted to a zero-based position, so 2 picks the third column. The
    // string "2" is looked up as a name instead.
    if (SUCCEEDED(VariantChangeType(&number, &index, 0, VT_I4))) column = number.lVal;
  }
  if (column < 0 || column >= static_cast<long>(r->names.size())) return ado::FailWith(adErrItemNotFound);
  *field = new Field(m_recordset, column);
  (*field)->AddRef();
  return S_OK;
}

// Needs no open check: closing empties names, so a closed recordset counts 0.
HRESULT Fields::get_Count(long* count) {
  if (!count) return E_POINTER;
  *count = static_cast<long>(m_recordset->GetImpl()->names.size());
  return S_OK;
}

Field::Field(Recordset* recordset, long column)
    : Value(this), Name(this), m_recordset(recordset), m_column(column) {
  m_recordset->AddRef();
}

Field::~Field() { m_recordset->Release(); }

HRESULT Field::get_Value(VARIANT* value) {
  if (!value) return E_POINTER;
  Recordset::Impl* r = m_recordset->GetImpl();
  if (!r->IsOpen()) return ado::FailWith(adErrObjectClosed);
  if (r->eof) return ado::FailWith(adErrNoCurrentRecord);
  // Treats value as raw output: what it held before is overwritten without being freed. The caller
  // owns the copy.
  VariantInit(value);
  return VariantCopy(value, &r->row[m_column]);
}

HRESULT Field::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  // Names do not depend on a row, so this works at the end of the rows too, until the recordset
  // closes.
  Recordset::Impl* r = m_recordset->GetImpl();
  if (!r->IsOpen()) return ado::FailWith(adErrObjectClosed);
  *name = SysAllocString(r->names[m_column].c_str());
  return S_OK;
}

