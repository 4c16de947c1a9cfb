// The compiler's COM support functions that comutil.h and comdef.h declare
// and no library here defines: text conversions in the process's ANSI code
// page and the missing argument.
#include <comdef.h>

#include "ado/export.h"

namespace _com_util {

ADO_API BSTR WINAPI ConvertStringToBSTR(const char* text) {
  if (!text) return nullptr;
  int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  BSTR result = SysAllocStringLen(nullptr, length > 0 ? length - 1 : 0);
  if (!result) return nullptr;
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, result, length);
  return result;
}

ADO_API char* WINAPI ConvertBSTRToString(BSTR text) {
  if (!text) return nullptr;
  int length = WideCharToMultiByte(CP_ACP, 0, text, SysStringLen(text) + 1, nullptr, 0, nullptr,
                                   nullptr);
  char* result = new char[length > 0 ? length : 1];
  result[0] = 0;
  if (length > 0)
    WideCharToMultiByte(CP_ACP, 0, text, SysStringLen(text) + 1, result, length, nullptr, nullptr);
  return result;
}

}  // namespace _com_util

ADO_API _variant_t vtMissing(DISP_E_PARAMNOTFOUND, VT_ERROR);
