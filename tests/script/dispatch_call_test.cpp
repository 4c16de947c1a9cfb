// The automation call helpers on JScript objects and on a recording object.
#include <gtest/gtest.h>

#include <string>

#include "dispatch_call.h"
#include "recording_dispatch.h"
#include "script_test_util.h"

using atl::CComPtr;
using atl::CComVariant;
using script_test::ScriptTest;
using testing_support::RecordingDispatch;

namespace {

// An empty type list holds nothing but its closing 0. It passes no arguments, just as a null list
// does; the two pop calls below use one form each.
const BYTE kNoArgs[] = {0};

class DispatchCallTest : public ScriptTest {
 protected:
  // The status is dropped, so a name that yields no object shows up as a null pointer.
  CComPtr<IDispatch> Object(const wchar_t* name) {
    CComPtr<IDispatch> object;
    engine_->GetScriptObject(name, &object);
    return object;
  }
};

LONG Length(IDispatch* array) {
  // No array has length -1, so a read that stores nothing cannot pass for an empty array, as a
  // start value of 0 would let it.
  LONG length = -1;
  DispatchInvokeByName(array, L"length", DISPATCH_PROPERTYGET, VT_I4, &length, nullptr);
  return length;
}

}  // namespace

TEST_F(DispatchCallTest, ScriptArrayIsReadByLengthAndEmptiedByPop) {
  ASSERT_EQ(Add(L"var list = ['a', 'b', 'c']; var empty = [];"), S_OK);
  CComPtr<IDispatch> list = Object(L"list");
  ASSERT_NE(list.p_, nullptr);
  EXPECT_EQ(Length(list), 3);
  std::wstring popped;
  // pop changes the script's own array: 'c' leaves and the length read next falls from 3 to 2.
  DispatchInvokeByName(list, L"pop", DISPATCH_METHOD, VT_BSTR, &popped, kNoArgs);
  EXPECT_EQ(popped, L"c");
  EXPECT_EQ(Length(list), 2);

  CComPtr<IDispatch> empty = Object(L"empty");
  EXPECT_EQ(Length(empty), 0);
  // pop on an empty array returns undefined. As text that must overwrite the old value with an
  // empty string, not leave "before" standing.
  popped = L"before";
  DispatchInvokeByName(empty, L"pop", DISPATCH_METHOD, VT_BSTR, &popped, nullptr);
  EXPECT_EQ(popped, L"");
}

TEST_F(DispatchCallTest, ArgumentsReachAScriptMethodInCallOrder) {
  ASSERT_EQ(Add(L"var fns = { join: function (a, b, c) { return a + ',' + b + ',' + c; } };"), S_OK);
  CComPtr<IDispatch> fns = Object(L"fns");
  ASSERT_NE(fns.p_, nullptr);
  // One code for each variadic argument, in call order, closed by 0. The helper knows the
  // arguments only through these codes, so the list and the arguments must agree in number and
  // type.
  const BYTE types[] = {VT_BSTR, VT_I4, VT_BOOL, 0};
  std::wstring joined;
  // The 5 goes in as VT_BOOL and the script prints it as true, while the 2 under VT_I4 stays a
  // number. An unreversed argument array would give "true,2,x".
  DispatchInvokeByName(fns, L"join", DISPATCH_METHOD, VT_BSTR, &joined, types, L"x", 2, 5);
  EXPECT_EQ(joined, L"x,2,true");
}

TEST_F(DispatchCallTest, PutPropertyWritesIntoAScriptObject) {
  ASSERT_EQ(Add(L"var rect = { left: 0, top: 0 }; function getLeft() { return rect.left; }"), S_OK);
  CComPtr<IDispatch> rect = Object(L"rect");
  CComVariant left(10);
  EXPECT_TRUE(DispatchPutProperty(rect, L"left", &left));
  // Reading back through a script function shows that the script's own object changed from 0 to
  // 10, not a copy of it.
  EXPECT_EQ(Call(L"getLeft"), L"10");
}

TEST(DispatchCall, UnknownNamesAndMissingObjectsChangeNothing) {
  // The object knows only the names it is built with, so "unknown" already fails at the name
  // lookup and no call is recorded.
  RecordingDispatch object({L"known"});
  // An unknown name or a null object leaves the result as it was. A known name whose call fails
  // behaves differently and stores an empty value.
  LONG result = 42;
  DispatchInvokeByName(&object, L"unknown", DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
  DispatchInvokeByName(nullptr, L"known", DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
  EXPECT_EQ(result, 42);
  CComVariant value(1);
  EXPECT_FALSE(DispatchPutProperty(&object, L"unknown", &value));
  EXPECT_FALSE(DispatchPutProperty(nullptr, L"known", &value));
  EXPECT_TRUE(object.calls.empty());
  // The one reference is the object's own; a reference kept by a failed lookup would make it 2.
  EXPECT_EQ(object.refs, 1);
}

TEST(DispatchCall, PutPropertyPassesReferencesByPutRef) {
  RecordingDispatch object({L"prop"});
  RecordingDispatch other({L"x"});
  LONG number = 3;
  // The type of the value picks the flag: plain numbers, strings and booleans are put by value,
  // while interfaces, arrays and VT_BYREF values are put by reference.
  struct Case {
    VARTYPE type;
    WORD flags;
  } cases[] = {
      {VT_I4, DISPATCH_PROPERTYPUT},           {VT_BSTR, DISPATCH_PROPERTYPUT},
      {VT_BOOL, DISPATCH_PROPERTYPUT},         {VT_DISPATCH, DISPATCH_PROPERTYPUTREF},
      {VT_UNKNOWN, DISPATCH_PROPERTYPUTREF},   {VT_ARRAY | VT_I4, DISPATCH_PROPERTYPUTREF},
      {VT_BYREF | VT_I4, DISPATCH_PROPERTYPUTREF},
  };
  for (const Case& c : cases) {
    VARIANT value;
    VariantInit(&value);
    V_VT(&value) = c.type;
    if (c.type == VT_BSTR) V_BSTR(&value) = SysAllocString(L"s");
    // The interface pointer is lent without AddRef, so this VARIANT does not own it.
    if (c.type == VT_DISPATCH) V_DISPATCH(&value) = &other;
    if (c.type == VT_UNKNOWN) V_UNKNOWN(&value) = &other;
    if (c.type == (VT_ARRAY | VT_I4)) V_ARRAY(&value) = SafeArrayCreateVector(VT_I4, 0, 1);
    if (c.type == (VT_BYREF | VT_I4)) V_I4REF(&value) = &number;
    // Starting each case with an empty record makes calls[0] the call of this case.
    object.calls.clear();
    EXPECT_TRUE(DispatchPutProperty(&object, L"prop", &value)) << c.type;
    ASSERT_EQ(object.calls.size(), 1u) << c.type;
    EXPECT_EQ(object.calls[0].flags, c.flags) << c.type;
    EXPECT_EQ(object.calls[0].types, std::vector<VARTYPE>{c.type}) << c.type;
    // Automation expects the new value of a put to be a named argument with this id, for both
    // kinds of put.
    EXPECT_EQ(object.calls[0].named, std::vector<DISPID>{DISPID_PROPERTYPUT}) << c.type;
    // Only the string and the array belong to this VARIANT. Clearing the interface cases too would
    // release a reference to other that was never taken.
    if (c.type == VT_BSTR || c.type == (VT_ARRAY | VT_I4)) VariantClear(&value);
  }
}

TEST(DispatchCall, ArgumentsAreBuiltByTheirTypeCodesLastArgumentFirst) {
  RecordingDispatch object({L"call"});
  RecordingDispatch other({L"x"});
  CY money;
  // A CY counts ten-thousandths, so 12345 stands for 1.2345. Comparing int64 later avoids any
  // rounding.
  money.int64 = 12345;
  VARIANT passed;
  VariantInit(&passed);
  V_VT(&passed) = VT_I4;
  V_I4(&passed) = 77;
  // Variadic arguments are promoted: VT_I2, VT_BOOL and VT_UI1 are read from an int and VT_R4 from
  // a double. VT_CY and VT_VARIANT are passed by address.
  const BYTE types[] = {VT_I2, VT_I4, VT_R4, VT_R8, VT_CY,      VT_DATE, VT_BSTR, VT_NULL, VT_DISPATCH,
                        VT_ERROR, VT_BOOL, VT_BOOL, VT_VARIANT, VT_UNKNOWN, VT_UI1, 0};
  DispatchInvokeByName(&object, L"call", DISPATCH_METHOD, VT_EMPTY, nullptr, types, 0x12345, 70000, 1.5, 2.25,
                       &money, 3.0, L"text", static_cast<IDispatch*>(&other), DISP_E_PARAMNOTFOUND, 5, 0, &passed,
                       static_cast<IUnknown*>(&other), 0x1FF);
  ASSERT_EQ(object.calls.size(), 1u);
  const RecordingDispatch::Call& call = object.calls[0];
  EXPECT_EQ(call.flags, DISPATCH_METHOD);
  EXPECT_TRUE(call.named.empty());
  const size_t n = sizeof(types) - 1;
  ASSERT_EQ(call.args.size(), n);
  // Automation stores arguments in reverse. With n = 15, arg(0) is args[14] and arg(14) is
  // args[0].
  auto arg = [&](size_t i) -> const VARIANT& { return call.args[n - 1 - i]; };  // in call order
  for (size_t i = 0; i < n; ++i) {
    const VARTYPE expected = types[i] == VT_VARIANT ? VT_I4 : types[i];  // a VARIANT comes as it is
    EXPECT_EQ(call.types[n - 1 - i], expected) << i;
  }
  // 0x12345 does not fit into 16 bits, so only the low half 0x2345 is left.
  EXPECT_EQ(V_I2(&arg(0)), 0x2345);
  EXPECT_EQ(V_I4(&arg(1)), 70000);
  EXPECT_FLOAT_EQ(V_R4(&arg(2)), 1.5f);
  EXPECT_DOUBLE_EQ(V_R8(&arg(3)), 2.25);
  EXPECT_EQ(V_CY(&arg(4)).int64, 12345);
  EXPECT_DOUBLE_EQ(V_DATE(&arg(5)), 3.0);
  EXPECT_STREQ(V_BSTR(&arg(6)), L"text");
  EXPECT_EQ(V_DISPATCH(&arg(8)), &other);
  EXPECT_EQ(V_ERROR(&arg(9)), DISP_E_PARAMNOTFOUND);
  // The 5 becomes VARIANT_TRUE, which is -1, rather than being copied as 5.
  EXPECT_EQ(V_BOOL(&arg(10)), VARIANT_TRUE);
  EXPECT_EQ(V_BOOL(&arg(11)), VARIANT_FALSE);
  EXPECT_EQ(V_I4(&arg(12)), 77);
  EXPECT_EQ(V_UNKNOWN(&arg(13)), &other);
  // Only the low byte of 0x1FF fits into a VT_UI1.
  EXPECT_EQ(V_UI1(&arg(14)), 0xFF);
  object.calls.clear();  // the recorded copies hold references
  EXPECT_EQ(other.refs, 1);
}

TEST(DispatchCall, APutNamesItsLastArgument) {
  RecordingDispatch object({L"prop"});
  const BYTE types[] = {VT_I4, VT_BSTR, 0};
  DispatchInvokeByName(&object, L"prop", DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, types, 1, L"value");
  ASSERT_EQ(object.calls.size(), 1u);
  EXPECT_EQ(object.calls[0].named, std::vector<DISPID>{DISPID_PROPERTYPUT});
  // Named arguments stand first in the array. Reversal puts the last argument, "value", at index
  // 0, where the put name applies to it, and the 1 follows as an ordinary argument.
  EXPECT_STREQ(object.calls[0].args[0].bstrVal, L"value");

  // Without an argument there is nothing to name.
  DispatchInvokeByName(&object, L"prop", DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, nullptr);
  ASSERT_EQ(object.calls.size(), 2u);
  EXPECT_TRUE(object.calls[1].named.empty());
}

TEST(DispatchCall, ResultsAreConvertedToTheAskedType) {
  RecordingDispatch object({L"get"});
  auto answer = [&](const CComVariant& value) { object.SetValue(L"get", value); };

  VARIANT yes;
  VariantInit(&yes);
  V_VT(&yes) = VT_BOOL;
  V_BOOL(&yes) = VARIANT_TRUE;
  answer(yes);
  // 7 is neither TRUE nor FALSE, so a result of 1 shows both that a value was stored and that
  // VARIANT_TRUE (-1) was turned into 1.
  BOOL flag = 7;
  DispatchInvokeByName(&object, L"get", DISPATCH_PROPERTYGET, VT_BOOL, &flag, nullptr);
  EXPECT_EQ(flag, 1);

  answer(CComVariant(L"12"));
  LONG number = 0;
  DispatchInvokeByName(&object, L"get", DISPATCH_PROPERTYGET, VT_I4, &number, nullptr);
  EXPECT_EQ(number, 12);
  double real = 0;
  DispatchInvokeByName(&object, L"get", DISPATCH_PROPERTYGET, VT_R8, &real, nullptr);
  EXPECT_DOUBLE_EQ(real, 12.0);

  answer(CComVariant(L"not a number"));
  // A failed conversion leaves 42 in place, whereas a failed call would store 0.
  number = 42;
  DispatchInvokeByName(&object, L"get", DISPATCH_PROPERTYGET, VT_I4, &number, nullptr);
  EXPECT_EQ(number, 42);  // no conversion, nothing stored

  answer(CComVariant(7));
  std::wstring text;
  DispatchInvokeByName(&object, L"get", DISPATCH_PROPERTYGET, VT_BSTR, &text, nullptr);
  EXPECT_EQ(text, L"7");
  VARIANT whole;
  VariantInit(&whole);
  // VT_VARIANT asks for the value unconverted, so the 7 keeps its type VT_I4.
  DispatchInvokeByName(&object, L"get", DISPATCH_PROPERTYGET, VT_VARIANT, &whole, nullptr);
  EXPECT_EQ(V_VT(&whole), VT_I4);
  EXPECT_EQ(V_I4(&whole), 7);
}

TEST(DispatchCall, InterfaceResultsPassTheirReference) {
  RecordingDispatch object({L"get"});
  RecordingDispatch inner({L"x"});
  object.SetValue(L"get", CComVariant(static_cast<IDispatch*>(&inner)));
  // One reference is the object's own, the other belongs to the stored answer.
  ASSERT_EQ(inner.refs, 2);
  IDispatch* out = nullptr;
  DispatchInvokeByName(&object, L"get", DISPATCH_PROPERTYGET, VT_DISPATCH, &out, nullptr);
  EXPECT_EQ(out, &inner);
  // The third reference belongs to the caller, who has to release it; without it, out would depend
  // on the stored answer staying alive.
  EXPECT_EQ(inner.refs, 3);
  out->Release();

  IUnknown* unknown = nullptr;
  DispatchInvokeByName(&object, L"get", DISPATCH_PROPERTYGET, VT_UNKNOWN, &unknown, nullptr);
  EXPECT_EQ(unknown, static_cast<IUnknown*>(&inner));
  EXPECT_EQ(inner.refs, 3);
  unknown->Release();
  object.SetValue(L"get", CComVariant());
  EXPECT_EQ(inner.refs, 1);
}

TEST(DispatchCall, AFailedCallGivesEmptyValuesAndNoInterface) {
  RecordingDispatch object({L"get"});
  // The name is still found here; it is the call itself that fails.
  object.SetFailure(L"get", E_FAIL);
  LONG number = 42;
  DispatchInvokeByName(&object, L"get", DISPATCH_PROPERTYGET, VT_I4, &number, nullptr);
  EXPECT_EQ(number, 0);
  std::wstring text = L"before";
  DispatchInvokeByName(&object, L"get", DISPATCH_PROPERTYGET, VT_BSTR, &text, nullptr);
  EXPECT_EQ(text, L"");
  // The address 1 is only compared, never used. A failed call leaves an interface result
  // untouched, so a caller has to set its pointer to null beforehand.
  IDispatch* sentinel = reinterpret_cast<IDispatch*>(1);
  IDispatch* out = sentinel;
  DispatchInvokeByName(&object, L"get", DISPATCH_PROPERTYGET, VT_DISPATCH, &out, nullptr);
  EXPECT_EQ(out, sentinel);
}
