// Calls into automation objects by name or DISPID with a typed argument
// list (one VARTYPE byte an argument, zero-terminated) and a typed result.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <stdarg.h>

// Sets property name of object to value; false when the object or the name
// is missing (the outcome of the write itself is not reported).
bool DispatchPutProperty(IDispatch* object, LPCWSTR name, VARIANT* value);

// Calls method or property name with the arguments that parameterTypes
// describes; the result, converted to resultType, goes to result (BYTE,
// SHORT, LONG, float, double, CY, BOOL, VARIANT, IDispatch* or IUnknown*
// by type; a std::wstring for VT_BSTR). VT_EMPTY asks for no result. An
// unknown name leaves result untouched.
void DispatchInvokeByName(IDispatch* object, LPCWSTR name, WORD flags, VARTYPE resultType, void* result,
                          const BYTE* parameterTypes, ...);

// The same for a known DISPID.
void DispatchInvoke(IDispatch* object, DISPID id, WORD flags, VARTYPE resultType, void* result,
                    const BYTE* parameterTypes, va_list arguments);
