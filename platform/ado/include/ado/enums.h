// Values of the ADO enumerations that the layer takes, and its error codes.
#pragma once
#include <windows.h>

enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };

enum CommandTypeEnum { adCmdUnspecified = -1, adCmdText = 1 };
enum ExecuteOptionEnum { adOptionUnspecified = -1 };
enum ConnectOptionEnum { adConnectUnspecified = -1 };

enum DataTypeEnum {
  adEmpty = 0,
  adInteger = 3,
  adBSTR = 8,
  adVarChar = 200,
  adVarWChar = 202,
};

enum ParameterDirectionEnum { adParamInput = 1 };

// Codes of the errors the layer itself reports (facility FACILITY_CONTROL).
enum ErrorValueEnum {
  adErrInvalidArgument = 3001,
  adErrNoCurrentRecord = 3021,
  adErrItemNotFound = 3265,
  adErrObjectClosed = 3704,
  adErrObjectOpen = 3705,
  adErrDataConversion = 3421,
};

inline HRESULT AdoErrorResult(ErrorValueEnum code) {
  return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, code);
}

// A statement that the driver refused; its text is in the error info.
const HRESULT ADO_E_COMMAND_FAILED = static_cast<HRESULT>(0x80040E14L);
// The driver did not connect; its text is in the error info.
const HRESULT ADO_E_CONNECT_FAILED = E_FAIL;
