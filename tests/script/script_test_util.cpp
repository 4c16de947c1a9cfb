/*
 * Drives a script engine for the tests: code and names go in as wide strings and results come back
 * as one comparable text, with failures as marked words. The fixture gives each test a fresh
 * engine and closes it before COM ends.
 */
#include "script_test_util.h"

namespace script_test {

HRESULT AddScript(IUIScriptEngine* engine, const wchar_t* code) {
  atl::CComBSTR text(code);
  return engine->AddScript(text);
}

HRESULT Execute(IUIScriptEngine* engine, const wchar_t* code) {
  atl::CComBSTR text(code);
  atl::CComVariant result;
  return engine->Execute(text, &result);
}

std::wstring CallText(IUIScriptEngine* engine, const wchar_t* name, std::initializer_list<atl::CComVariant> pushed) {
  // Pushed in list order, so the function receives the last value first.
  for (const atl::CComVariant& value : pushed) engine->PushArg(&value);
  atl::CComBSTR function(name);
  atl::CComVariant result;
  if (FAILED(engine->CallFunction(function, &result))) return L"<failed>";
  if (FAILED(result.ChangeType(VT_BSTR))) return L"<not text>";
  return result.bstrVal ? result.bstrVal : L"";
}

CUIScriptEngine* Impl(IUIScriptEngine* engine) { return static_cast<CUIScriptEngine*>(engine); }

IActiveScriptSite* Site(IUIScriptEngine* engine) { return Impl(engine); }

void ScriptTest::SetUp() {
  ComTest::SetUp();
  ASSERT_EQ(CreateScriptEngine(&engine_), S_OK);
  ASSERT_NE(engine_.p_, nullptr);
  ASSERT_EQ(engine_->Init(), S_OK);
}

void ScriptTest::TearDown() {
  // The pointer is null if creating the engine failed in SetUp.
  if (engine_) engine_->Close();
  engine_.Release();
  ComTest::TearDown();
}

}  // namespace script_test
