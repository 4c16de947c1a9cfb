// BuildTheme through the registered DLL on the fixtures' packages: the
// reader's steps, their trace markers in c:\skinlog.txt, and bad packages.
#include <windows.h>
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "VireoLib.h"
#include "atl_ptr.h"
#include "com_test.h"
#include "test_paths.h"

using namespace testing_support;
using atl::CComBSTR;
using atl::CComPtr;

namespace {

// Fixed path shared by all tests here, so tests that read it cannot run side by side.
const wchar_t kTrace[] = L"c:\\skinlog.txt";
// The markers of a build that reads the package and builds the start dialog.
const char kBuildSteps[] =
    ">>>>SetUnzipFolder<<<<SetUnzipFolder<<<<GetThemeNode<<<<GetThemeNode<<<<CreateSubControls>>>>CreateSubControls";

// Gives each test its own engine, initialised with no host site, and an emptied unzip folder. The
// trace file is not part of that fresh start; Build deletes it instead.
class BuildThemeTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    CLSID clsid = {};
    ASSERT_EQ(CLSIDFromProgID(L"Vireo.UIEngine", &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUIEngine, reinterpret_cast<void**>(&engine_)),
              S_OK);
    ASSERT_EQ(engine_->InitUIEngine(nullptr, nullptr), S_OK);
    unzip_ = ScratchDir("build_theme");
  }
  void TearDown() override {
    engine_->UnitUIEngine();
    // The pointer is dropped after the engine is shut down and before the base class tears down
    // its part.
    engine_.Release();
    ComTest::TearDown();
  }
  // Package paths are relative to the executable's folder (bin).
  HRESULT Build(const wchar_t* package, const wchar_t* theme, bool unzip = true) {
    // Removed before each build, because the engine writes over an old trace without shortening it
    // and leftovers would spoil the comparison.
    DeleteFileW(kTrace);
    CComBSTR path(package), name(theme), folder(unzip_.c_str());
    // Passing false sends a null folder, which is not the same as an empty string.
    return engine_->BuildTheme(path, name, unzip ? folder.s_ : nullptr);
  }
  static std::string Trace() { return ReadTextFile(kTrace); }
  CComPtr<IUIEngine> engine_;
  std::wstring unzip_;
};

}  // namespace

// The name is given in capitals here and in lower case for the second build; both must be found in
// the same package.
TEST_F(BuildThemeTest, BuildsTheStartDialogWithItsSixMarkers) {
  EXPECT_EQ(Build(L"..\\fixtures\\theme.zip", L"THEME.XML"), S_OK);
  EXPECT_EQ(Trace(), kBuildSteps);
  CComPtr<IUnknown> theme;
  EXPECT_EQ(engine_->GetCurrentTheme(&theme), S_OK);
  HWND main = nullptr, byId = nullptr;
  EXPECT_EQ(engine_->GetMainWindow(&main), S_OK);
  EXPECT_NE(main, nullptr);
  CComBSTR mainId(L"MainDlg"), buttonId(L"ok");
  EXPECT_EQ(engine_->GetWindowByWndID(mainId, &byId), S_OK);
  EXPECT_EQ(byId, main);
  EXPECT_EQ(engine_->GetWindowByWndID(buttonId, &byId), E_FAIL);  // only top-level windows

  // A second build becomes the pending theme; the trace has no first marker
  // without an unzip folder.
  EXPECT_EQ(Build(L"..\\fixtures\\theme.zip", L"theme.xml", false), S_OK);
  // Cuts the first 18 characters, the length of ">>>>SetUnzipFolder", from the expected text.
  EXPECT_EQ(Trace(), std::string(kBuildSteps).substr(strlen(">>>>SetUnzipFolder")));
  CComPtr<IUnknown> still;
  engine_->GetCurrentTheme(&still);
  // Compares raw pointers: the current theme must be the very same object, not an equal one, while
  // the second waits.
  EXPECT_EQ(still.p_, theme.p_);
  EXPECT_EQ(engine_->CheckState(), S_OK);
}

// Calls the engine directly, since Build would delete the file this test prepares. The markers
// take 110 characters, so of the 160 '#' the last 50 must survive; the old text has to be longer
// than the markers for the test to show anything.
TEST_F(BuildThemeTest, TraceOverwritesTheOldFileFromItsStart) {
  DeleteFileW(kTrace);
  std::string old(160, '#');
  WriteTextFile(kTrace, old);
  CComBSTR path(L"..\\fixtures\\theme.zip"), name(L"theme.xml"), folder(unzip_.c_str());
  EXPECT_EQ(engine_->BuildTheme(path, name, folder), S_OK);
  std::string expected = kBuildSteps + old.substr(sizeof(kBuildSteps) - 1);
  EXPECT_EQ(Trace(), expected);
}

TEST_F(BuildThemeTest, BadPackagesFailWithTheirStepsTracedAndTheEngineStaysUsable) {
  // The trace tells how far each build came. A package that cannot be read gives E_UNEXPECTED, and
  // a theme entry that cannot be had gives E_FAIL, both after one marker. An entry that unpacks
  // but holds no usable theme gets two markers further, stopping inside GetThemeNode.
  struct Row { const wchar_t* package; const wchar_t* theme; HRESULT hr; const char* trace; } rows[] = {
      {L"..\\fixtures\\corrupt.zip", L"theme.xml", E_UNEXPECTED, ">>>>SetUnzipFolder"},
      {L"..\\fixtures\\truncated.zip", L"theme.xml", E_UNEXPECTED, ">>>>SetUnzipFolder"},
      {L"..\\fixtures\\missing.zip", L"theme.xml", E_UNEXPECTED, ">>>>SetUnzipFolder"},
      {L"..\\fixtures\\theme.zip", L"nothere.xml", E_FAIL, ">>>>SetUnzipFolder"},
      {L"..\\fixtures\\crc.zip", L"html\\bad.txt", E_FAIL, ">>>>SetUnzipFolder"},
      {L"..\\fixtures\\theme.zip", L"notxml.txt", E_FAIL, ">>>>SetUnzipFolder<<<<SetUnzipFolder<<<<GetThemeNode"},
      {L"..\\fixtures\\no_theme_root.zip", L"theme.xml", E_FAIL,
       ">>>>SetUnzipFolder<<<<SetUnzipFolder<<<<GetThemeNode"},
      {L"..\\fixtures\\theme.zip", nullptr, E_INVALIDARG, ">>>>SetUnzipFolder"},
  };
  // All rows use one engine on purpose, so a failure that left something behind would show in a
  // later row or in the sound build after the loop.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.package, r.package + wcslen(r.package)));
    EXPECT_EQ(Build(r.package, r.theme), r.hr);
    EXPECT_EQ(Trace(), r.trace);
  }
  // The same engine still builds a sound package.
  EXPECT_EQ(Build(L"..\\fixtures\\theme.zip", L"theme.xml"), S_OK);
  EXPECT_EQ(Trace(), kBuildSteps);
  // Only one build has succeeded, unlike the first test, where a second one was waiting and
  // CheckState gave S_OK.
  EXPECT_EQ(engine_->CheckState(), E_FAIL);  // nothing pending: no theme current
  CComBSTR version;
  EXPECT_EQ(engine_->GetAppVersion(&version), S_OK);
}
