// UIEngine driven by an outside automation client: a script run by cscript.
#include <windows.h>
#include <gtest/gtest.h>

#include "com_test.h"
#include "test_paths.h"

using namespace testing_support;

TEST(EngineScript, CscriptCreatesTheEngineAndOmittedArgumentsArriveAsZero) {
  std::wstring dir = ScratchDir("engine_cscript");
  // InitUIEngine with one argument: the INI path is "0", a file in the
  // Windows folder; GetThemePath() without its argument reads section "0".
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  std::wstring zeroIni = std::wstring(windows) + L"\\0";
  WriteTextFile(zeroIni, "[ThemeManager]\r\nversion=7.7\r\n[0]\r\npath=zero.zip\r\nskin=zero.xml\r\n");

  std::wstring script = dir + L"\\engine.js";
  WriteTextFile(script,
                "var e = new ActiveXObject('Vireo.UIEngine');\n"
                "e.InitUIEngine(e);  // a site without the host interface is ignored\n"
                "WScript.Echo('path=' + e.GetThemePath());\n"
                "WScript.Echo('name=' + e.GetThemeName('0'));\n"
                "var f = new ActiveXObject('Vireo.UIEngine.1');\n"
                "WScript.Echo('two=' + (typeof f));\n"
                "try { e.GetMainWindow(); WScript.Echo('main=ok'); } catch (x) { WScript.Echo('main=failed'); }\n"
                "e.UnitUIEngine();\n");
  std::string out;
  DWORD code = RunProcess(L"cscript.exe \"" + script + L"\"", &out);
  DeleteFileW(zeroIni.c_str());
  EXPECT_EQ(code, 0u) << out;
  EXPECT_NE(out.find("path=zero.zip"), std::string::npos) << out;
  EXPECT_NE(out.find("name=zero.xml"), std::string::npos) << out;
  EXPECT_NE(out.find("two=object"), std::string::npos) << out;
  EXPECT_NE(out.find("main=failed"), std::string::npos) << out;
}
