// Connection: one ODBC connection, opened from a connection string, on which
// statements run.
#pragma once
#include "enums.h"
#include "object.h"

class Recordset;
typedef TAdoPtr<Recordset> _RecordsetPtr;

class ADO_API Connection : public CAdoObject {
 public:
  Connection();

  // Raw members: an HRESULT, with error info on failure.
  HRESULT raw_Open(BSTR connectionString, BSTR userId, BSTR password, long options);
  // Closes the recordsets that are still open on it, then disconnects.
  HRESULT raw_Close();
  HRESULT get_State(long* state);
  // A statement that gives rows answers an open recordset, any other a closed
  // one; recordsAffected (optional) gets the count of rows changed.
  HRESULT raw_Execute(BSTR commandText, VARIANT* recordsAffected, long options, Recordset** result);

  // Wrappers: they throw _com_error.
  inline void Open(const _bstr_t& connectionString, const _bstr_t& userId = L"",
            const _bstr_t& password = L"", long options = adConnectUnspecified);
  inline void Close();
  inline long GetState();
  inline _RecordsetPtr Execute(const _bstr_t& commandText, VARIANT* recordsAffected, long options);

  TAdoGetProperty<Connection, long, &Connection::GetState> State;

  struct Impl;
  Impl* GetImpl() const { return m_impl; }

 protected:
  ~Connection() override;

 private:
  Impl* m_impl;
};
typedef TAdoPtr<Connection> _ConnectionPtr;

// The wrappers are compiled into the caller, so that their exceptions are
// thrown and caught in one module.
inline void Connection::Open(const _bstr_t& connectionString, const _bstr_t& userId, const _bstr_t& password,
                      long options) {
  AdoCheck(raw_Open(connectionString, userId, password, options));
}

inline void Connection::Close() { AdoCheck(raw_Close()); }

inline long Connection::GetState() {
  long state = adStateClosed;
  AdoCheck(get_State(&state));
  return state;
}

inline _RecordsetPtr Connection::Execute(const _bstr_t& commandText, VARIANT* recordsAffected, long options) {
  Recordset* result = nullptr;
  AdoCheck(raw_Execute(commandText, recordsAffected, options, &result));
  _RecordsetPtr recordset;
  recordset.Attach(result);
  return recordset;
}
