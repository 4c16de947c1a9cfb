// Registration through wine's regsvr32 into the test prefix.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "com_test.h"

using namespace testing_support;

namespace {

// These tests register and unregister the engine DLL and compare what lands under
// HKEY_CLASSES_ROOT with a table of expected classes. ExpectClassRegistered turns one table row
// into the ProgID and CLSID keys it implies and checks them, while AnyClassKeyLeft asks the
// opposite question after an unregister. Two tests go through a regsvr32 process; the third loads
// the DLL and calls its entry point on the test's own thread. The registry is shared state that
// outlives a test, so each test registers first, and the unregister test registers again at its
// end.
const wchar_t kLib[] = L"{42820F8C-1DD4-4080-B7E7-2DAA13B7BDAD}";
const wchar_t kAppId[] = L"{AECD78BB-B671-4E72-9AF9-8392A3276400}";

struct ClassRow {
  const wchar_t* coclass;
  const wchar_t* clsid;
  bool libTypeLib;  // TypeLib default is the library id, else the text "{}"
  bool apartment;   // ThreadingModel "Apartment", else no value
};

// ProgIDs and titles are built from the coclass name, so a row holds just what varies. The CLSID
// text is compared exactly, including letter case: UIDialog's "43ed" must be stored in lower case
// under its ProgID, although registry key lookups ignore case.
const ClassRow kClasses[] = {
    {L"Canvas", L"{BA0DE3EF-5B00-4B21-AC38-0342039BE304}", true, true},
    {L"TooltipWnd", L"{93B2A788-932F-4565-B38D-2D92487794FD}", true, true},
    {L"UIProgress", L"{76B70953-BD18-44ED-918E-348AAD94888E}", true, true},
    {L"UI3DProgress", L"{F26BC4C8-7B81-40FD-BD10-CCA0CF1E2A79}", true, false},
    {L"UIButton", L"{DEAA3695-20E7-4CC1-AEE8-84F7AF999557}", true, true},
    {L"UIComboBox", L"{B61513FB-327D-425B-BD40-D07E73898225}", false, true},
    {L"UIComboItem", L"{4612C00B-547F-4B6A-9031-C8E2B2C21A0E}", false, true},
    {L"UIDialog", L"{AB95A260-53DE-43ed-9C20-18E9C5878A6C}", true, true},
    {L"UIDropdownWnd", L"{B0DB9641-59C7-432C-A998-D5A7023DD59C}", false, true},
    {L"UISingleLineEditWnd", L"{1446C60F-B8F5-45C9-BF6C-207166B6FE41}", false, true},
    {L"UIEdit", L"{411C2573-21D0-41E8-AFC7-65E476BF86BE}", false, true},
    {L"UIEngine", L"{9C6D95A6-9EFE-4C10-B766-43FFAE39DB71}", true, true},
    {L"UIStdControl", L"{426505F9-3961-4976-99BE-8EAD1A694051}", true, true},
    {L"UIVerticalLayout", L"{498426DC-9801-4CF9-A2A6-F7EE7419120F}", false, true},
    {L"UIGif", L"{869AF6BD-B9DC-4B2A-BBB5-BAFFD1EE6DCB}", true, true},
    {L"UIGroup", L"{09306FE5-5338-49D1-A457-8B7943D404CD}", true, true},
    {L"UIImageButton", L"{C7461CB8-3372-4AD4-800F-51120BD6FD55}", true, true},
    {L"UIHorizontalLayout", L"{4BE7AB4B-CDE8-4B59-AF88-27AFC844E06A}", false, true},
    {L"UIHTMLayoutElement", L"{13B95F86-B802-4C63-A981-35E7BC84E8A3}", true, true},
    {L"UIHtmlTooltip", L"{93022022-BACD-4E61-9B4B-E4A092D1DEF6}", false, true},
    {L"UILayer", L"{C87D2E5D-44AC-4430-ABE9-98937133F691}", true, true},
    {L"UILayerBox", L"{3DA4673B-3AF9-48C5-A881-21ADBDBD3F28}", true, true},
    {L"UIListItem", L"{E186E594-6FFE-475D-8804-AADFE42E1273}", true, true},
    {L"UIListHeader", L"{0D80C4E4-65EB-4C1C-97DA-15E5E294589E}", true, true},
    {L"UIPicturePanel", L"{2C170312-AB4B-4860-B80E-4C6AF0B72D4B}", true, true},
    {L"UISearchEdit", L"{AD668838-987D-4301-A179-5504269F0BD0}", false, true},
    {L"UIState", L"{68391339-47A2-4FB1-B6A2-E6C926ED972C}", true, true},
    {L"UIStatic", L"{75C9A229-C1A2-4708-9181-30B2ACB56641}", true, true},
    {L"UITab", L"{DA2AB4AB-EB24-4A69-877F-C397A5D241FF}", false, true},
    {L"UITabPage", L"{F6B2E83B-16AF-4A32-838B-871AC96E45FE}", false, true},
    {L"UIText", L"{91DDF020-770A-4DF4-9CBC-126BBCE04F53}", false, true},
    {L"UIWebBrowser", L"{A9990F4F-DAA8-4D1E-9D55-A1E56B207D08}", true, true},
};

// A missing value is a non-fatal failure, so the remaining checks still run. The name defaults to
// null, which asks for the key's default value.
std::wstring Value(const std::wstring& key, const wchar_t* name = nullptr) {
  std::wstring v;
  EXPECT_TRUE(RegString(HKEY_CLASSES_ROOT, key, name, &v)) << "missing " << std::string(key.begin(), key.end());
  return v;
}

// The DLL path is quoted because it may contain spaces. Callers take 0 as success; "/s" suppresses
// message boxes, which would otherwise block an unattended run.
DWORD Regsvr32(const wchar_t* flags) {
  return RunProcess(std::wstring(L"regsvr32.exe ") + flags + L" \"" + VireoDllPath() + L"\"");
}

// For Canvas this expects "Vireo.Canvas.1" and "Vireo.Canvas" to be titled "Canvas Class", both
// pointing at the CLSID, and the CLSID key to point back at both names. The trace adds the coclass
// to each failure, since all rows share these lines.
void ExpectClassRegistered(const ClassRow& c) {
  SCOPED_TRACE(std::string(c.coclass, c.coclass + wcslen(c.coclass)));
  const std::wstring progId = std::wstring(L"Vireo.") + c.coclass;
  const std::wstring title = std::wstring(c.coclass) + L" Class";
  const std::wstring clsidKey = std::wstring(L"CLSID\\") + c.clsid;

  EXPECT_EQ(Value(progId + L".1"), title);
  EXPECT_EQ(Value(progId + L".1\\CLSID"), c.clsid);
  EXPECT_EQ(Value(progId), title);
  EXPECT_EQ(Value(progId + L"\\CLSID"), c.clsid);
  EXPECT_EQ(Value(progId + L"\\CurVer"), progId + L".1");

  EXPECT_EQ(Value(clsidKey), title);
  EXPECT_EQ(Value(clsidKey + L"\\ProgID"), progId + L".1");
  EXPECT_EQ(Value(clsidKey + L"\\VersionIndependentProgID"), progId);
  EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, clsidKey + L"\\Programmable"));
  // File paths on Windows ignore case, so the server path is compared that way and a different
  // spelling of the same path passes.
  EXPECT_EQ(_wcsicmp(Value(clsidKey + L"\\InprocServer32").c_str(), VireoDllPath().c_str()), 0);
  std::wstring threading;
  // RegString is called directly because absence is a valid result here: Value would report a
  // failure for UI3DProgress, whose row expects no ThreadingModel.
  bool hasThreading = RegString(HKEY_CLASSES_ROOT, clsidKey + L"\\InprocServer32", L"ThreadingModel", &threading);
  EXPECT_EQ(hasThreading, c.apartment);
  if (c.apartment) {
    EXPECT_EQ(threading, L"Apartment");
  }
  EXPECT_EQ(Value(clsidKey, L"AppID"), kAppId);
  EXPECT_EQ(Value(clsidKey + L"\\TypeLib"), c.libTypeLib ? kLib : L"{}");
}

// Checks just the top key of each of the three trees. A surviving subkey would keep its parent
// alive, so this also catches partial removal.
bool AnyClassKeyLeft(const ClassRow& c) {
  const std::wstring progId = std::wstring(L"Vireo.") + c.coclass;
  return RegKeyExists(HKEY_CLASSES_ROOT, progId) || RegKeyExists(HKEY_CLASSES_ROOT, progId + L".1") ||
         RegKeyExists(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + c.clsid);
}

}  // namespace

TEST(Registration, Regsvr32WritesEveryClassAppIdAndTypeLib) {
  ASSERT_EQ(Regsvr32(L"/s"), 0u);
  for (const ClassRow& c : kClasses) ExpectClassRegistered(c);

  EXPECT_EQ(Value(std::wstring(L"AppID\\") + kAppId), L"Vireo");
  // The second AppID key is named after the module file and leads to the GUID, so the two entries
  // have to agree.
  EXPECT_EQ(Value(L"AppID\\Vireo.DLL", L"AppID"), kAppId);

  // The path below the library id is version 1.0, then locale 0 (neutral), then the platform. The
  // type library is read from the DLL itself, so the value is the DLL path.
  std::wstring tlbPath = Value(std::wstring(L"TypeLib\\") + kLib + L"\\1.0\\0\\win32");
  EXPECT_EQ(_wcsicmp(tlbPath.c_str(), VireoDllPath().c_str()), 0);
  EXPECT_EQ(Value(std::wstring(L"TypeLib\\") + kLib + L"\\1.0"), L"Vireo 1.0 Type Library");

  CLSID clsid = {};
  // Goes through COM's own lookup instead of raw registry reads, which shows that the keys work
  // together for a client.
  ASSERT_EQ(CLSIDFromProgID(L"Vireo.UILayerBox", &clsid), S_OK);
  wchar_t text[64];
  StringFromGUID2(clsid, text, 64);
  EXPECT_STREQ(text, L"{3DA4673B-3AF9-48C5-A881-21ADBDBD3F28}");
}

TEST(Registration, UnregisterRemovesClassesTypeLibAndAppId) {
  // Registering first makes the test independent of what ran before; otherwise the absence checks
  // could pass on a prefix that never had the keys.
  ASSERT_EQ(Regsvr32(L"/s"), 0u);
  ASSERT_EQ(Regsvr32(L"/u /s"), 0u);
  for (const ClassRow& c : kClasses) EXPECT_FALSE(AnyClassKeyLeft(c)) << std::string(c.coclass, c.coclass + wcslen(c.coclass));
  EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, std::wstring(L"AppID\\") + kAppId));
  EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, L"AppID\\Vireo.DLL"));
  EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, std::wstring(L"TypeLib\\") + kLib + L"\\1.0"));
  // The shared parents stay.
  EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, L"CLSID"));
  EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, L"AppID"));
  // Leave the prefix registered for the other suites.
  ASSERT_EQ(Regsvr32(L"/s"), 0u);
  // One row is enough here, as the full table is checked by the other tests.
  ExpectClassRegistered(kClasses[0]);
}

TEST(Registration, SameKeysUnderAnotherThreadLocaleWhichIsRestored) {
  // Registration must run inside this process: a thread locale belongs to one thread, so a
  // regsvr32 child would not see the one set below.
  HMODULE dll = LoadLibraryW(VireoDllPath().c_str());
  ASSERT_NE(dll, nullptr);
  auto reg = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(GetProcAddress(dll, "DllRegisterServer"));
  ASSERT_NE(reg, nullptr);
  const LCID german = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
  ASSERT_TRUE(SetThreadLocale(german));
  EXPECT_EQ(reg(), S_OK);
  // The caller's locale has to be unchanged after registration, even if the DLL switches it while
  // working.
  EXPECT_EQ(GetThreadLocale(), german);
  for (const ClassRow& c : kClasses) ExpectClassRegistered(c);
  FreeLibrary(dll);
}
