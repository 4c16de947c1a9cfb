// Shared steps of the script suites: a started engine and short forms of
// adding script, running code and calling functions.
#pragma once
#include <windows.h>
#include <activscp.h>

#include <initializer_list>
#include <string>

#include "atl.h"
#include "com_test.h"
#include "script_engine.h"

namespace script_test {

HRESULT AddScript(IUIScriptEngine* engine, const wchar_t* code);
HRESULT Execute(IUIScriptEngine* engine, const wchar_t* code);

// Pushes the values in the order given, calls name and gives the result as
// text ("<failed>" when the call fails).
std::wstring CallText(IUIScriptEngine* engine, const wchar_t* name,
                      std::initializer_list<atl::CComVariant> pushed = {});

CUIScriptEngine* Impl(IUIScriptEngine* engine);
IActiveScriptSite* Site(IUIScriptEngine* engine);

// An initialised engine for each test.
class ScriptTest : public testing_support::ComTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  HRESULT Add(const wchar_t* code) { return AddScript(engine_, code); }
  HRESULT Exec(const wchar_t* code) { return Execute(engine_, code); }
  std::wstring Call(const wchar_t* name, std::initializer_list<atl::CComVariant> pushed = {}) {
    return CallText(engine_, name, pushed);
  }
  const std::wstring& LastError() { return Impl(engine_)->LastScriptError(); }

  atl::CComPtr<IUIScriptEngine> engine_;
};

}  // namespace script_test
