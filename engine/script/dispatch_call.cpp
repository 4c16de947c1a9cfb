/*
 * Calls automation objects late-bound, turning a C variable argument list into VARIANTs and the
 * returned VARIANT into a plain C value. DispatchInvokeByName looks up the DISPID and passes its
 * va_list to DispatchInvoke, where TakeArgument fills the argument array and StoreResult writes
 * the converted result. The type string steers the reading, so it must match the passed arguments
 * exactly. Neither call reports a failure to its caller.
 */
#include "dispatch_call.h"

#include <oleauto.h>
#include <string.h>

#include <new>
#include <string>

namespace {

// Fills one argument from the variable list by its type code.
void TakeArgument(BYTE code, va_list& arguments, VARIANT* out) {
  switch (code) {
    // Variadic arguments are promoted, so SHORT, BYTE and BOOL values are read as int and float as
    // double; reading the narrow type would be undefined.
    case VT_I2: V_I2(out) = static_cast<SHORT>(va_arg(arguments, int)); break;
    case VT_I4: V_I4(out) = va_arg(arguments, LONG); break;
    case VT_R4: V_R4(out) = static_cast<float>(va_arg(arguments, double)); break;
    case VT_R8: V_R8(out) = va_arg(arguments, double); break;
    case VT_CY: V_CY(out) = *va_arg(arguments, CY*); break;
    case VT_DATE: V_DATE(out) = va_arg(arguments, double); break;
    // The caller passes a plain wide string; this BSTR copy is freed by DispatchInvoke after the
    // call.
    case VT_BSTR: V_BSTR(out) = SysAllocString(va_arg(arguments, const wchar_t*)); break;
    // Interface pointers are borrowed without AddRef, so the caller's reference must last through
    // the call.
    case VT_DISPATCH: V_DISPATCH(out) = va_arg(arguments, IDispatch*); break;
    case VT_ERROR: V_ERROR(out) = va_arg(arguments, SCODE); break;
    case VT_BOOL: V_BOOL(out) = va_arg(arguments, int) ? VARIANT_TRUE : VARIANT_FALSE; break;
    // The bitwise copy brings its own type along, hence the return before V_VT is set. What it
    // holds still belongs to the caller and is not cleared afterwards.
    case VT_VARIANT: memcpy(out, va_arg(arguments, VARIANT*), sizeof(VARIANT)); return;
    case VT_UNKNOWN: V_UNKNOWN(out) = va_arg(arguments, IUnknown*); break;
    case VT_UI1: V_UI1(out) = static_cast<BYTE>(va_arg(arguments, int)); break;
    default: break;
  }
  V_VT(out) = code;
}

// Stores value, already of type resultType, where result points; value is
// consumed.
void StoreResult(VARTYPE resultType, VARIANT* value, void* result) {
  switch (resultType) {
    case VT_UI1: *static_cast<BYTE*>(result) = V_UI1(value); break;
    case VT_I2: *static_cast<SHORT*>(result) = V_I2(value); break;
    case VT_I4: *static_cast<LONG*>(result) = V_I4(value); break;
    case VT_ERROR: *static_cast<LONG*>(result) = V_ERROR(value); break;
    case VT_R4: *static_cast<float*>(result) = V_R4(value); break;
    case VT_R8: *static_cast<double*>(result) = V_R8(value); break;
    case VT_DATE: *static_cast<double*>(result) = V_DATE(value); break;
    case VT_CY: *static_cast<CY*>(result) = V_CY(value); break;
    case VT_BSTR: {
      BSTR text = V_BSTR(value);
      // Taking the length from the BSTR keeps embedded zeros; a null BSTR gives an empty string.
      static_cast<std::wstring*>(result)->assign(text ? text : L"", text ? SysStringLen(text) : 0);
      break;
    }
    case VT_DISPATCH:
      // A null object leaves the caller's pointer as it was, while the VT_UNKNOWN case writes the
      // null.
      if (V_DISPATCH(value)) {
        *static_cast<IDispatch**>(result) = V_DISPATCH(value);
        V_VT(value) = VT_EMPTY;  // the reference is the caller's now
      }
      break;
    // VARIANT_TRUE is -1, so it is turned into 1 for a BOOL.
    case VT_BOOL: *static_cast<BOOL*>(result) = V_BOOL(value) ? 1 : 0; break;
    case VT_VARIANT:
      *static_cast<VARIANT*>(result) = *value;
      V_VT(value) = VT_EMPTY;
      break;
    case VT_UNKNOWN:
      *static_cast<IUnknown**>(result) = V_UNKNOWN(value);
      V_VT(value) = VT_EMPTY;
      break;
    default: break;
  }
  VariantClear(value);
}

}  // namespace

bool DispatchPutProperty(IDispatch* object, LPCWSTR name, VARIANT* value) {
  if (!object) return false;
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id))) return false;
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params = {value, &putId, 1, 1};
  // Objects, arrays and by-reference values are put by reference, other values by value.
  const bool byRef = V_VT(value) == VT_UNKNOWN || V_VT(value) == VT_DISPATCH || (V_VT(value) & (VT_ARRAY | VT_BYREF));
  object->Invoke(id, IID_NULL, 0, byRef ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                 nullptr);
  return true;
}

void DispatchInvokeByName(IDispatch* object, LPCWSTR name, WORD flags, VARTYPE resultType, void* result,
                          const BYTE* parameterTypes, ...) {
  if (!object) return;
  // Keeps the object alive until the call returns, even if the called code drops the other
  // references.
  object->AddRef();
  BSTR bstrName = SysAllocString(name);
  DISPID id = DISPID_UNKNOWN;
  if (bstrName && SUCCEEDED(object->GetIDsOfNames(IID_NULL, &bstrName, 1, LOCALE_SYSTEM_DEFAULT, &id))) {
    va_list arguments;
    va_start(arguments, parameterTypes);
    DispatchInvoke(object, id, flags, resultType, result, parameterTypes, arguments);
    va_end(arguments);
  }
  SysFreeString(bstrName);
  object->Release();
}

void DispatchInvoke(IDispatch* object, DISPID id, WORD flags, VARTYPE resultType, void* result,
                    const BYTE* parameterTypes, va_list arguments) {
  if (!object) return;
  // Each type takes one byte, so flags such as VT_BYREF (0x4000) cannot be expressed here. A null
  // string means no arguments.
  const size_t count = parameterTypes ? strlen(reinterpret_cast<const char*>(parameterTypes)) : 0;
  VARIANT* args = nullptr;
  if (count > 0) {
    args = new (std::nothrow) VARIANT[count]();
    if (!args) return;
    va_list rest;
    va_copy(rest, arguments);
    // IDispatch expects the arguments last to first: with three of them, the first goes to args[2]
    // and the last to args[0].
    for (size_t i = 0; i < count; ++i) TakeArgument(parameterTypes[i], rest, &args[count - 1 - i]);
    va_end(rest);
  }

  // A put names its value, the last argument; a put without one names nothing.
  DISPID putId = DISPID_PROPERTYPUT;
  // Because of the reversed order the value of a put sits in args[0], where DISPPARAMS expects the
  // named arguments.
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) && count > 0;
  DISPPARAMS params = {args, put ? &putId : nullptr, static_cast<UINT>(count), put ? 1u : 0u};

  VARIANT value;
  VariantInit(&value);
  EXCEPINFO info = {};
  UINT argError = 0;
  HRESULT hr = object->Invoke(id, IID_NULL, 0, flags, &params, resultType != VT_EMPTY ? &value : nullptr, &info,
                              &argError);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);

  for (size_t i = 0; i < count; ++i) {
    // Only the strings allocated by TakeArgument are released here; the other arguments are the
    // caller's.
    if (parameterTypes[i] == VT_BSTR) SysFreeString(V_BSTR(&args[count - 1 - i]));
  }
  delete[] args;

  // The value is now VT_EMPTY, which still converts to numbers and strings, so a failed call
  // stores 0 for VT_I4 and an empty string for VT_BSTR. A conversion to VT_DISPATCH fails and
  // leaves the result untouched.
  if (FAILED(hr)) VariantClear(&value);
  if (resultType == VT_EMPTY) return;
  if (resultType != VT_VARIANT && FAILED(VariantChangeType(&value, &value, 0, resultType))) {
    VariantClear(&value);
    return;
  }
  StoreResult(resultType, &value, result);
}
