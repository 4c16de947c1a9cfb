/*
 * Builds the error info that AdoCheck later picks up on the same thread and puts into its
 * _com_error. FailWith and FailFromDriver each choose a text and end in Fail, which returns the
 * HRESULT it was given, so a member can report and return in one statement.
 */
#include "internal.h"

namespace ado {

HRESULT Fail(HRESULT hr, const std::wstring& description) {
  ICreateErrorInfo* create = nullptr;
  if (SUCCEEDED(CreateErrorInfo(&create))) {
    create->SetDescription(const_cast<LPOLESTR>(description.c_str()));
    create->SetSource(const_cast<LPOLESTR>(L"ADODB"));
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
      // SetErrorInfo takes its own reference, so the local one is released next.
      SetErrorInfo(0, info);
      info->Release();
    }
    create->Release();
  }
  return hr;
}

HRESULT FailFromDriver(HRESULT hr, SQLSMALLINT handleType, SQLHANDLE handle) {
  std::wstring text;
  // ODBC numbers diagnostic records from 1; the loop ends at the first number without a record.
  for (SQLSMALLINT record = 1;; ++record) {
    SQLWCHAR state[6] = {}, message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, message, 1024, &length);
    if (!SQL_SUCCEEDED(rc)) break;
    if (!text.empty()) text += L"\n";
    text += reinterpret_cast<wchar_t*>(message);
  }
  if (text.empty()) text = L"The driver failed without a message";
  return Fail(hr, text);
}

HRESULT FailWith(ErrorValueEnum code) {
  const wchar_t* text = L"Error";
  switch (code) {
    case adErrInvalidArgument: text = L"Arguments are of the wrong type, out of range or in conflict"; break;
    case adErrNoCurrentRecord: text = L"There is no current record (the recordset is at its end)"; break;
    case adErrItemNotFound: text = L"Item cannot be found in the collection"; break;
    case adErrObjectClosed: text = L"Operation is not allowed when the object is closed"; break;
    case adErrObjectOpen: text = L"Operation is not allowed when the object is open"; break;
    case adErrDataConversion: text = L"Value has a type that cannot be used here"; break;
  }
  // Code 3021 is 0xBCD, which gives the result 0x800A0BCD.
  return Fail(AdoErrorResult(code), text);
}

}  // namespace ado
