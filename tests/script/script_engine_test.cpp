// A window's JScript engine: scripts, named items, code, function calls
// with queued arguments, script errors and the end of the engine.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "recording_dispatch.h"
#include "script_test_util.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComVariant;
using script_test::ScriptTest;
using testing_support::RecordingDispatch;

namespace {

// Between them these functions show the order, the number and the values of the arguments that
// reach a script.
const wchar_t kFunctions[] =
    L"function pair(a, b) { return a + ',' + b; }\n"
    L"function count() { return arguments.length; }\n"
    L"function echo(v) { return v; }\n";

class ScriptEngineTest : public ScriptTest {};

}  // namespace

TEST_F(ScriptEngineTest, ArgumentsPushedFirstArriveLast) {
  ASSERT_EQ(Add(kFunctions), S_OK);
  // The queue is handed over in the reversed order of automation arguments: x is pushed first and
  // becomes b, y is pushed last and becomes a. To call pair('x', 'y'), push y first.
  EXPECT_EQ(Call(L"pair", {L"x", L"y"}), L"y,x");
  EXPECT_EQ(Call(L"count"), L"0");
  EXPECT_EQ(Call(L"echo", {42}), L"42");
}

TEST_F(ScriptEngineTest, QueueIsEmptyAfterEveryCallFailedOrNot) {
  ASSERT_EQ(Add(kFunctions), S_OK);
  CComVariant one(1);
  // Two values wait when the lookup fails. If they stayed queued, the count that follows would be
  // 2 instead of 0.
  engine_->PushArg(&one);
  engine_->PushArg(&one);
  CComBSTR missing(L"noSuchFunction");
  CComVariant result;
  EXPECT_EQ(engine_->CallFunction(missing, &result), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(Call(L"count"), L"0");

  engine_->PushArg(&one);
  EXPECT_EQ(engine_->CallFunction(nullptr, &result), DISP_E_UNKNOWNNAME);  // the empty name
  EXPECT_EQ(Call(L"count"), L"0");

  EXPECT_EQ(Call(L"count", {1, 2, 3}), L"3");
  // A call that succeeds empties the queue as well; otherwise the three values would be counted
  // again.
  EXPECT_EQ(Call(L"count"), L"0");

  engine_->PushArg(&one);
  EXPECT_EQ(engine_->ClearArgs(), S_OK);
  EXPECT_EQ(Call(L"count"), L"0");
  EXPECT_EQ(engine_->PushArg(nullptr), E_INVALIDARG);
}

TEST_F(ScriptEngineTest, QueuedValuesAreCopies) {
  ASSERT_EQ(Add(kFunctions), S_OK);
  {
    CComVariant text(L"kept");
    // The queue needs its own copy of the string, because the destructor of text frees the BSTR at
    // the closing brace.
    engine_->PushArg(&text);
  }  // the caller's value is gone
  EXPECT_EQ(Call(L"echo"), L"kept");
}

TEST_F(ScriptEngineTest, ExecuteRunsCodeInTheScriptsGlobalScope) {
  ASSERT_EQ(Add(L"var counter = 1; function getCounter() { return counter; }"), S_OK);
  // The code sees the variable that AddScript created, so 1 + 41 is what getCounter returns.
  EXPECT_EQ(Exec(L"counter = counter + 41;"), S_OK);
  EXPECT_EQ(Call(L"getCounter"), L"42");

  CComBSTR reset(L"counter = 0;");
  // A null result pointer is refused before the code runs: the counter stays 42 and is not reset
  // to 0.
  EXPECT_EQ(engine_->Execute(reset, nullptr), E_INVALIDARG);
  EXPECT_EQ(Call(L"getCounter"), L"42");
}

TEST_F(ScriptEngineTest, GetScriptObjectGivesGlobalObjectsOnly) {
  ASSERT_EQ(Add(L"var list = [1, 2, 3]; var number = 5;"), S_OK);
  CComPtr<IDispatch> list;
  ASSERT_EQ(engine_->GetScriptObject(L"list", &list), S_OK);
  ASSERT_NE(list.p_, nullptr);
  DISPID id = 0;
  LPOLESTR length = const_cast<LPOLESTR>(L"length");
  // Finding "length" shows that the pointer is a working script object.
  EXPECT_EQ(list->GetIDsOfNames(IID_NULL, &length, 1, 0, &id), S_OK);

  // Three ways to miss: a global that is a number and not an object, a name that was never
  // defined, and a name in the wrong case, since JScript distinguishes case.
  for (const wchar_t* name : {L"number", L"missing", L"LIST"}) {
    // A start value other than null proves that a failure clears the pointer.
    IDispatch* out = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(engine_->GetScriptObject(name, &out), E_FAIL) << name;
    EXPECT_EQ(out, nullptr) << name;
  }
  EXPECT_EQ(engine_->GetScriptObject(L"list", nullptr), E_INVALIDARG);
}

TEST_F(ScriptEngineTest, ScriptsCallBackIntoNamedObjects) {
  RecordingDispatch host({L"log", L"value"});
  ASSERT_EQ(engine_->AddNamedItem(L"host", &host), S_OK);
  ASSERT_EQ(Add(L"function run() { host.log('a', 2); host.value = 7; return host.value + 1; }"), S_OK);
  // The put stores 7 in the host and the get returns it, so the script computes 7 + 1.
  EXPECT_EQ(Call(L"run"), L"8");

  ASSERT_EQ(host.calls.size(), 3u);
  EXPECT_EQ(host.calls[0].name, L"log");
  // The flags are tested by bit because a script engine may combine several in one call.
  EXPECT_TRUE(host.calls[0].flags & DISPATCH_METHOD);
  ASSERT_EQ(host.calls[0].args.size(), 2u);
  // Arguments arrive last first: 'a' is args[1] and 2 is args[0].
  EXPECT_EQ(host.calls[0].args[1].vt, VT_BSTR);
  EXPECT_STREQ(host.calls[0].args[1].bstrVal, L"a");
  EXPECT_EQ(host.calls[0].args[0].vt, VT_I4);
  EXPECT_EQ(host.calls[0].args[0].lVal, 2);
  EXPECT_TRUE(host.calls[1].flags & DISPATCH_PROPERTYPUT);
  EXPECT_TRUE(host.calls[2].flags & DISPATCH_PROPERTYGET);

  // Closing the engine lets go of the object.
  engine_->Close();
  EXPECT_EQ(host.refs, 1);
}

TEST_F(ScriptEngineTest, ASecondObjectOfTheSameNameReplacesTheFirst) {
  RecordingDispatch first({L"touch"}), second({L"touch"});
  ASSERT_EQ(engine_->AddNamedItem(L"host", &first), S_OK);
  ASSERT_EQ(engine_->AddNamedItem(L"host", &second), S_OK);
  ASSERT_EQ(Add(L"function go() { host.touch(); return 1; }"), S_OK);
  EXPECT_EQ(Call(L"go"), L"1");
  EXPECT_TRUE(first.calls.empty());
  EXPECT_EQ(second.calls.size(), 1u);
  // Closing while both objects still exist lets their counts be read; TearDown runs only after
  // these locals are gone.
  engine_->Close();
  // The replaced object must be let go too, or its count would stay above 1.
  EXPECT_EQ(first.refs, 1);
  EXPECT_EQ(second.refs, 1);
}

TEST_F(ScriptEngineTest, AddNamedItemRefusesANullObjectOrName) {
  RecordingDispatch host({L"x"});
  EXPECT_EQ(engine_->AddNamedItem(nullptr, &host), E_FAIL);
  EXPECT_EQ(engine_->AddNamedItem(L"nothing", nullptr), E_FAIL);
  IUnknown* item = nullptr;
  // A refused item must leave no entry behind, so the lookup finds nothing under its name.
  EXPECT_EQ(script_test::Site(engine_)->GetItemInfo(L"nothing", SCRIPTINFO_IUNKNOWN, &item, nullptr),
            TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(ScriptEngineTest, ItemInfoComesFromTheNamedItemTable) {
  // The script engine resolves names through this interface. The test asks it directly, by a cast,
  // since QueryInterface does not offer it.
  IActiveScriptSite* site = script_test::Site(engine_);
  RecordingDispatch host({L"x"});
  ASSERT_EQ(engine_->AddNamedItem(L"host", &host), S_OK);

  IUnknown* item = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(site->GetItemInfo(L"neverAdded", SCRIPTINFO_IUNKNOWN, &item, nullptr), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(item, nullptr);
  // Item names are matched by exact case.
  EXPECT_EQ(site->GetItemInfo(L"HOST", SCRIPTINFO_IUNKNOWN, &item, nullptr), TYPE_E_ELEMENTNOTFOUND);

  // "ScriptSite" was not added by the test or its SetUp, yet it resolves: it names the engine
  // object itself.
  ASSERT_EQ(site->GetItemInfo(L"ScriptSite", SCRIPTINFO_IUNKNOWN, &item, nullptr), S_OK);
  CComPtr<IUnknown> self;
  engine_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&self));
  EXPECT_EQ(item, self.p_);
  // GetItemInfo hands out a counted reference, which the caller gives back.
  item->Release();

  ASSERT_EQ(site->GetItemInfo(L"host", SCRIPTINFO_IUNKNOWN, &item, nullptr), S_OK);
  EXPECT_EQ(item, static_cast<IUnknown*>(&host));
  item->Release();

  // The pointer that belongs to the requested kind of information has to be there, even for a
  // known item.
  EXPECT_EQ(site->GetItemInfo(L"host", SCRIPTINFO_IUNKNOWN, nullptr, nullptr), E_INVALIDARG);
  ITypeInfo* info = reinterpret_cast<ITypeInfo*>(1);
  EXPECT_EQ(site->GetItemInfo(L"host", SCRIPTINFO_ITYPEINFO, nullptr, &info), E_FAIL);  // no class info
  EXPECT_EQ(info, nullptr);
}

TEST_F(ScriptEngineTest, QueryInterfaceGivesTheEngineInterfaceOnly) {
  CComPtr<IUnknown> unknown;
  ASSERT_EQ(engine_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(unknown.p_, static_cast<IUnknown*>(engine_.p_));
  for (const IID* iid : {&IID_IActiveScriptSite, &IID_IDispatch}) {
    void* out = nullptr;
    EXPECT_EQ(engine_->QueryInterface(*iid, &out), E_NOINTERFACE);
  }
}

namespace {

// What an engine that is not running answers.
void ExpectNotRunning(IUIScriptEngine* engine) {
  RecordingDispatch host({L"x"});
  CComBSTR code(L"var a = 1;");
  CComBSTR name(L"count");
  CComVariant result;
  CComPtr<IDispatch> object;
  // Code, names and pointers are all valid here, so each E_FAIL comes from the state of the
  // engine. A running engine answers an unknown function with DISP_E_UNKNOWNNAME instead.
  EXPECT_EQ(engine->AddScript(code), E_FAIL);
  EXPECT_EQ(engine->Execute(code, &result), E_FAIL);
  EXPECT_EQ(engine->AddNamedItem(L"host", &host), E_FAIL);
  EXPECT_EQ(engine->CallFunction(name, &result), E_FAIL);
  EXPECT_EQ(engine->GetScriptObject(L"a", &object), E_FAIL);
  EXPECT_EQ(engine->Run(), E_FAIL);
  // A refused object must not be kept.
  EXPECT_EQ(host.refs, 1);
}

}  // namespace

TEST_F(ScriptEngineTest, AfterCloseNothingRunsAndCloseAgainSucceeds) {
  ASSERT_EQ(Add(kFunctions), S_OK);
  EXPECT_EQ(engine_->Run(), S_OK);
  EXPECT_EQ(engine_->Close(), S_OK);
  // A second Close has to succeed because TearDown closes the engine once more after a test has
  // done so.
  EXPECT_EQ(engine_->Close(), S_OK);
  ExpectNotRunning(engine_);
}

TEST(ScriptEngineLifecycle, NothingRunsBeforeInit) {
  CoInitialize(nullptr);
  {
    // The inner block releases the engine before CoUninitialize ends COM for this thread.
    CComPtr<IUIScriptEngine> engine;
    ASSERT_EQ(CreateScriptEngine(&engine), S_OK);
    ExpectNotRunning(engine);
    EXPECT_EQ(engine->Close(), S_OK);
  }
  CoUninitialize();
}

TEST(ScriptEngineLifecycle, ClosedEngineIsFreedWithItsLastReference) {
  CoInitialize(nullptr);
  // Only the difference to this count matters, so the test does not depend on it being 0.
  const LONG before = atl::ModuleLockCount();
  {
    CComPtr<IUIScriptEngine> engine;
    ASSERT_EQ(CreateScriptEngine(&engine), S_OK);
    ASSERT_EQ(engine->Init(), S_OK);
    ASSERT_EQ(script_test::AddScript(engine, kFunctions), S_OK);
    EXPECT_EQ(atl::ModuleLockCount(), before + 1);
    engine->Close();
  }
  // Returning to the old count shows that after Close nothing but the caller's pointer kept the
  // engine alive.
  EXPECT_EQ(atl::ModuleLockCount(), before);
  CoUninitialize();
}

TEST_F(ScriptEngineTest, InitAgainStartsAnEmptyEngine) {
  ASSERT_EQ(Add(kFunctions), S_OK);
  ASSERT_EQ(engine_->Init(), S_OK);
  // The functions went with the old scripts, so the lookup fails. The same object accepts them
  // again below.
  EXPECT_EQ(Call(L"count"), L"<failed>");
  ASSERT_EQ(Add(kFunctions), S_OK);
  EXPECT_EQ(Call(L"count"), L"0");
}

namespace {

// Script Error text: source, status code, description, line from 1, column, code.
void ExpectErrorText(const std::wstring& text, int line, const wchar_t* code) {
  // The whole text has to match. Group 1 is the line number and group 2 the quoted source, which
  // is one line at the very end or empty.
  std::wregex shape(L"Script Error:\n\nSource: [^\n]*\nError: 800A[0-9A-F]{4}\nDescription: [^\n]+\n"
                    L"Line: (\\d+) Column: \\d+\n\nCode:\n([^\n]*)");
  std::wsmatch parts;
  ASSERT_TRUE(std::regex_match(text, parts, shape)) << std::string(text.begin(), text.end());
  EXPECT_EQ(std::stoi(parts[1].str()), line);
  // A null code leaves the quoted source unchecked, as the runtime error tests do.
  if (code) {
    EXPECT_EQ(parts[2].str(), code);
  }
}

}  // namespace

TEST_F(ScriptEngineTest, SyntaxErrorIsFormattedAndTheEngineStaysUsable) {
  EXPECT_TRUE(LastError().empty());
  EXPECT_EQ(Add(L"var fine = 1;\nfunction broken( {\n"), E_FAIL);
  ExpectErrorText(LastError(), 2, L"function broken( {");

  ASSERT_EQ(Add(kFunctions), S_OK);
  EXPECT_EQ(Call(L"pair", {1, 2}), L"2,1");
}

TEST_F(ScriptEngineTest, RuntimeErrorIsFormattedAndTheCallFails) {
  ASSERT_EQ(Add(L"function boom() {\n  return missingName + 1;\n}\n"), S_OK);
  CComBSTR boom(L"boom");
  CComVariant result;
  EXPECT_TRUE(FAILED(engine_->CallFunction(boom, &result)));
  ExpectErrorText(LastError(), 2, nullptr);
  EXPECT_NE(LastError().find(L"missingName"), std::wstring::npos);

  EXPECT_TRUE(FAILED(Exec(L"undefinedFunction();")));
  ExpectErrorText(LastError(), 1, nullptr);

  ASSERT_EQ(Add(kFunctions), S_OK);
  EXPECT_EQ(Call(L"echo", {L"still here"}), L"still here");
}

TEST_F(ScriptEngineTest, ErrorTextIsBounded) {
  // The stray "+;" makes a syntax error on a line of more than 3000 characters, which would swell
  // the quoted source if nothing limited it.
  std::wstring longLine = L"var s = '" + std::wstring(3000, L'x') + L"'; +;";
  EXPECT_EQ(Add(longLine.c_str()), E_FAIL);
  EXPECT_LT(LastError().size(), CUIScriptEngine::kMaxErrorText);
  // 14 is the length of the heading with its line break. The limit may cost the end of the text
  // but not its beginning.
  EXPECT_EQ(LastError().compare(0, 14, L"Script Error:\n"), 0);
}
