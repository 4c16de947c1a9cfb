// UIEngine as a host reaches it: created by ProgID through COM.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "VireoLib.h"
#include "atl_ptr.h"
#include "com_test.h"
#include "test_paths.h"

using namespace testing_support;
using atl::CComBSTR;
using atl::CComPtr;

namespace {

// Creates engines the way a client does, from ProgID to CLSID to CoCreateInstance, and checks
// their answers through the COM interfaces. Most tests take an engine from NewEngine, some give it
// an INI file through InitUIEngine, and then compare results and HRESULTs. No test here builds a
// theme successfully, so members that need one are checked for how they fail. The last tests turn
// to the DLL itself: class objects, aggregation, unloading and late-bound calls.
class EngineTest : public ComTest {
 protected:
  // Uses EXPECT because the ASSERT macros return without a value and can't be used in a function
  // that returns one.
  CComPtr<IUIEngine> NewEngine() {
    CLSID clsid = {};
    EXPECT_EQ(CLSIDFromProgID(L"Vireo.UIEngine", &clsid), S_OK);
    CComPtr<IUIEngine> engine;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUIEngine, reinterpret_cast<void**>(&engine)),
              S_OK);
    return engine;
  }

  // An engine initialised with an INI file of the given text.
  CComPtr<IUIEngine> EngineWithIni(const std::string& ini, const char* name) {
    std::wstring dir = ScratchDir(name);
    std::wstring path = dir + L"\\engine.ini";
    WriteTextFile(path, ini);
    CComPtr<IUIEngine> engine = NewEngine();
    CComBSTR iniPath(path.c_str());
    EXPECT_EQ(engine->InitUIEngine(nullptr, iniPath), S_OK);
    return engine;
  }

  // The test body's own engine pointers are out of scope by now, so a new engine is made just for
  // this call.
  void TearDown() override {
    // Leave no engine in the registry for the next test.
    CComPtr<IUIEngine> engine = NewEngine();
    engine->UnitUIEngine();
    ComTest::TearDown();
  }
};

// COM treats a null BSTR as an empty string. Here it becomes a visible marker, so a test that
// expects an empty string also proves that a real BSTR was returned.
std::wstring Str(BSTR b) { return b ? std::wstring(b) : std::wstring(L"<null>"); }

}  // namespace

TEST_F(EngineTest, ReadsThemePathsNamesAndVersionFromTheIni) {
  // The main key names the section used when the caller passes no version: null leads to [2.0] and
  // so to blue.zip. The version key is a separate value, returned by GetAppVersion.
  const std::string ini =
      "[ThemeManager]\r\nmain=2.0\r\nversion=3.1.4\r\n"
      "[2.0]\r\npath=skins\\blue.zip\r\nskin=blue.xml\r\n"
      "[1.0]\r\npath=old.zip\r\nskin=old.xml\r\n"
      "[0]\r\npath=zero.zip\r\n";
  CComPtr<IUIEngine> engine = EngineWithIni(ini, "engine_ini");
  // Section [0] has no skin key and 9.9 has no section. Both give an empty string with S_OK, not
  // an error.
  struct Row { const wchar_t* version; bool name; const wchar_t* expected; } rows[] = {
      {nullptr, false, L"skins\\blue.zip"}, {nullptr, true, L"blue.xml"},
      {L"1.0", false, L"old.zip"},          {L"1.0", true, L"old.xml"},
      {L"0", false, L"zero.zip"},           {L"0", true, L""},
      {L"9.9", false, L""},
  };
  for (const Row& r : rows) {
    // A null text makes a null BSTR, which is how the first two rows ask for the default theme.
    CComBSTR version(r.version);
    CComBSTR out;
    HRESULT hr = r.name ? engine->GetThemeName(version, &out) : engine->GetThemePath(version, &out);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(Str(out), r.expected) << (r.version ? "version set" : "version null");
  }
  CComBSTR appVersion;
  EXPECT_EQ(engine->GetAppVersion(&appVersion), S_OK);
  EXPECT_EQ(Str(appVersion), L"3.1.4");
}

TEST_F(EngineTest, MissingIniGivesEmptyValues) {
  CComPtr<IUIEngine> engine = NewEngine();
  CComBSTR missing(L"Z:\\no\\such\\engine.ini");
  // A path that can't be opened does not make initialisation fail; the later lookups just come
  // back empty.
  ASSERT_EQ(engine->InitUIEngine(nullptr, missing), S_OK);
  CComBSTR out;
  EXPECT_EQ(engine->GetThemePath(nullptr, &out), S_OK);
  EXPECT_EQ(Str(out), L"");
}

TEST_F(EngineTest, NullArgumentsAnswerTheirHresults) {
  // InitUIEngine is not called here, so these argument checks must work on a fresh engine.
  CComPtr<IUIEngine> engine = NewEngine();
  CComBSTR version(L"1.0");
  EXPECT_EQ(engine->GetThemePath(version, nullptr), E_INVALIDARG);
  EXPECT_EQ(engine->GetThemeName(version, nullptr), E_INVALIDARG);
  EXPECT_EQ(engine->GetAppVersion(nullptr), E_INVALIDARG);
  EXPECT_EQ(engine->GetCurrentTheme(nullptr), E_INVALIDARG);
  EXPECT_EQ(engine->GetMainWindow(nullptr), E_INVALIDARG);
  CComBSTR id(L"MainDlg");
  // With both arguments null the id is judged first and gives E_INVALIDARG. With a valid id, the
  // missing output gives E_POINTER.
  EXPECT_EQ(engine->GetWindowByWndID(nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(engine->GetWindowByWndID(id, nullptr), E_POINTER);
  EXPECT_EQ(engine->CreateStdControl(nullptr, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(engine->ShowNotification(nullptr, 0x1401, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(EngineTest, WithoutAThemeEveryThemeMemberFails) {
  CComPtr<IUIEngine> engine = NewEngine();
  ASSERT_EQ(engine->InitUIEngine(nullptr, nullptr), S_OK);
  // A non-null dummy value shows that the failing call clears the output.
  HWND hwnd = reinterpret_cast<HWND>(1);
  EXPECT_EQ(engine->GetMainWindow(&hwnd), E_FAIL);
  EXPECT_EQ(hwnd, nullptr);
  hwnd = reinterpret_cast<HWND>(1);
  CComBSTR id(L"MainDlg");
  EXPECT_EQ(engine->GetWindowByWndID(id, &hwnd), E_FAIL);
  EXPECT_EQ(hwnd, nullptr);
  // COM requires a failed call to null its interface output, or a caller's cleanup could release a
  // garbage pointer.
  IUnknown* theme = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(engine->GetCurrentTheme(&theme), E_FAIL);
  EXPECT_EQ(theme, nullptr);
  EXPECT_EQ(engine->CheckState(), E_FAIL);
  // The exception in this list: it reports success even without a theme.
  EXPECT_EQ(engine->Active(SW_SHOW), S_OK);
  EXPECT_EQ(engine->RestoreData(), E_FAIL);
  EXPECT_EQ(engine->ReloadData(), E_FAIL);
  EXPECT_EQ(engine->WindowMsg(WM_NULL, 0, 0, nullptr), E_FAIL);
  // The text must be non-null to get past the argument check and reach the missing theme: E_FAIL
  // instead of E_INVALIDARG.
  CComBSTR data(L"x");
  EXPECT_EQ(engine->ShowNotification(data, 0x1401, nullptr, nullptr), E_FAIL);
}

TEST_F(EngineTest, BuildThemeWithNullPathFailsAndStillOpensTheTraceFile) {
  // Removing an older file first means that a file found afterwards was created by this call. The
  // test needs write access to the root of drive C.
  DeleteFileW(L"c:\\skinlog.txt");
  CComPtr<IUIEngine> engine = NewEngine();
  CComBSTR name(L"theme.xml");
  EXPECT_EQ(engine->BuildTheme(nullptr, name, nullptr), E_INVALIDARG);
  EXPECT_NE(GetFileAttributesW(L"c:\\skinlog.txt"), INVALID_FILE_ATTRIBUTES);
  // The file is opened before the call gives up, but nothing is written to it.
  EXPECT_EQ(ReadTextFile(L"c:\\skinlog.txt"), "");
}

TEST_F(EngineTest, TwoEnginesLiveAtOnce) {
  CComPtr<IUIEngine> first = NewEngine();
  CComPtr<IUIEngine> second = NewEngine();
  ASSERT_TRUE(first && second);
  // The engine is not a singleton: each creation gives its own object, and releasing the first
  // leaves the second working.
  EXPECT_NE(static_cast<IUIEngine*>(first), static_cast<IUIEngine*>(second));
  first.Release();
  CComBSTR out;
  EXPECT_EQ(second->GetThemePath(nullptr, &out), S_OK);
}

TEST_F(EngineTest, UnbuiltAndUnregisteredClassesAreNotAvailable) {
  // Classes with a coclass but no registration, and one without any implementation.
  const wchar_t* clsids[] = {
      L"{E56FAE3E-0DDA-4D77-BB8E-49BCE82CB499}",  // UIList
      L"{51D46925-BCF4-4E2D-94BB-BC710CB51DE1}",  // UIHtmlDialog
      L"{3B351A5A-CC29-41DC-92F6-8292190A4FFD}",  // UITheme
      L"{5E5798D9-7C52-4D34-89E7-76AB78B7917D}",  // UIWebBrowserWnd
      L"{CE3EC54A-9A12-4EA3-83BB-2382617BD43D}",  // UITooltipWnd
  };
  // Loaded directly so the DLL can be asked without the registry. CoCreateInstance alone would
  // also fail for a class that is merely unregistered.
  HMODULE dll = LoadLibraryW(VireoDllPath().c_str());
  ASSERT_NE(dll, nullptr);
  auto getClassObject =
      reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(GetProcAddress(dll, "DllGetClassObject"));
  ASSERT_NE(getClassObject, nullptr);
  for (const wchar_t* text : clsids) {
    CLSID clsid = {};
    CLSIDFromString(const_cast<LPOLESTR>(text), &clsid);
    IUnknown* unk = nullptr;
    // Any failure code will do here; the exact one is checked on the direct call below.
    EXPECT_NE(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unk)),
              S_OK);
    void* factory = nullptr;
    EXPECT_EQ(getClassObject(clsid, IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);
  }
  FreeLibrary(dll);
}

TEST_F(EngineTest, AggregatedEngineDelegatesToItsOuterObject) {
  // Lives on the stack, so Release only counts and never deletes. It answers IUnknown itself and
  // passes other interfaces to the inner object.
  struct Outer : IUnknown {
    LONG refs = 1;
    IUnknown* inner = nullptr;
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
      if (IsEqualIID(iid, IID_IUnknown)) { *out = this; AddRef(); return S_OK; }
      return inner->QueryInterface(iid, out);
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
    STDMETHOD_(ULONG, Release)() override { return --refs; }
  } outer;
  CLSID clsid = {};
  ASSERT_EQ(CLSIDFromProgID(L"Vireo.UIEngine", &clsid), S_OK);
  // An aggregate must be asked for IUnknown.
  void* wrong = nullptr;
  EXPECT_EQ(CoCreateInstance(clsid, &outer, CLSCTX_INPROC_SERVER, IID_IUIEngine, &wrong), CLASS_E_NOAGGREGATION);
  // The pointer returned here is the inner object's own IUnknown, which does not delegate. The
  // outer object needs it to reach and finally free the inner one.
  ASSERT_EQ(CoCreateInstance(clsid, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)),
            S_OK);
  IUIEngine* engine = nullptr;
  ASSERT_EQ(outer.inner->QueryInterface(IID_IUIEngine, reinterpret_cast<void**>(&engine)), S_OK);
  // Read just before the AddRef, so the check does not depend on how many references creation and
  // QueryInterface took.
  LONG before = outer.refs;
  engine->AddRef();
  EXPECT_EQ(outer.refs, before + 1);  // the inner interface counts on the outer object
  engine->Release();
  IUnknown* viaEngine = nullptr;
  // COM identity: asking an inner interface for IUnknown must lead to the outer object, so that
  // both look like one.
  ASSERT_EQ(engine->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&viaEngine)), S_OK);
  EXPECT_EQ(viaEngine, static_cast<IUnknown*>(&outer));
  viaEngine->Release();
  engine->Release();
  // Must come last, after the engine interface is released, because this drops the inner object's
  // own count to zero and destroys it.
  EXPECT_EQ(outer.inner->Release(), 0u);
}

TEST_F(EngineTest, DllCanUnloadNowWhileAnEngineLives) {
  HMODULE dll = GetModuleHandleW(VireoDllPath().c_str());
  CComPtr<IUIEngine> engine = NewEngine();
  // Read after creation, since COM loads the DLL on demand. GetModuleHandleW adds no reference, so
  // there is nothing to free.
  dll = GetModuleHandleW(VireoDllPath().c_str());
  ASSERT_NE(dll, nullptr);
  auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(GetProcAddress(dll, "DllCanUnloadNow"));
  EXPECT_EQ(canUnload(), S_FALSE);
  // Dropping the last engine turns the answer from S_FALSE to S_OK.
  engine.Release();
  EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(EngineTest, AutomationClientSeesDefaultsThroughIDispatch) {
  // IDispatch over the type library: omitted optional BSTRs arrive as "0".
  std::wstring dir = ScratchDir("engine_dispatch");
  std::wstring ini = dir + L"\\e.ini";
  // The INI has just the section [0], so the expected path can come from nowhere else.
  WriteTextFile(ini, "[0]\r\npath=from-default.zip\r\n");
  CComPtr<IUIEngine> engine = NewEngine();
  CComBSTR iniPath(ini.c_str());
  ASSERT_EQ(engine->InitUIEngine(nullptr, iniPath), S_OK);
  CComPtr<IDispatch> disp;
  ASSERT_EQ(engine->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)), S_OK);
  DISPID id = 0;
  LPOLESTR name = const_cast<LPOLESTR>(L"GetThemePath");
  ASSERT_EQ(disp->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  // Early-bound clients store this number, so changing it would break them.
  EXPECT_EQ(id, 12);
  // No arguments are passed, so the type library supplies the default "0", which selects section
  // [0].
  DISPPARAMS none = {};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(disp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
  ASSERT_EQ(V_VT(&result), VT_BSTR);
  EXPECT_STREQ(V_BSTR(&result), L"from-default.zip");
  // The returned BSTR belongs to the caller; clearing the VARIANT frees it.
  VariantClear(&result);
}
