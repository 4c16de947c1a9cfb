// Mutated packages and theme texts from a fixed seed, each built through
// IUIEngine in a fresh unzip folder: every build answers with an HRESULT, the
// engine builds a sound package afterwards, and nothing is written outside the
// case's unzip folder.
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VireoLib.h"
#include "atl_ptr.h"
#include "com_test.h"
#include "package_mutations.h"
#include "test_paths.h"
#include "ui_theme.h"
#include "ui_theme_reader.h"

using namespace testing_support;
using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

// Widens each char alone, without a code page, so it is exact for ASCII, which the names passed
// here are.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Every file below folder, as paths relative to it.
void ListFiles(const std::wstring& folder, const std::wstring& relative, std::vector<std::wstring>* out) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  // A folder that can't be opened adds nothing to the list.
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = data.cFileName;
    // Without this skip the recursion would enter the same folder again through "." and climb out
    // through "..".
    if (name == L"." || name == L"..") continue;
    // The prefix grows by one folder per level: "" becomes "unzip\" and then "unzip\fz\", giving
    // "unzip\fz\a.txt". Folders themselves are not listed.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ListFiles(folder + L"\\" + name, relative + name + L"\\", out);
    else out->push_back(relative + name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

// The pattern may hold wildcards, and a folder counts as a match too. Only the first hit matters,
// so the search is closed at once.
bool AnyMatch(const std::wstring& pattern) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The message is taken off the queue and dropped, so it can't end a later message loop on this
    // thread.
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Run returns these defaults unchanged when the engine can't be created; the failed expectation
// there marks the test.
struct Result {
  HRESULT build = S_OK;
  HRESULT extract = S_FALSE;  // S_FALSE: not tried (no theme)
};

class PackageFuzzTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    // The running test's name gives each test its own scratch folder.
    const std::string name = std::string("fuzz_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = ScratchDir(name);
    // Packages are named relative to the executable's folder (bin).
    relativeRoot_ = L"..\\scratch\\" + Wide(name);
    // Written once per test and built again at the end of every case, after the spoiled package.
    sound_ = root_ + L"\\sound.zip";
    ASSERT_FALSE(fuzz::WriteZip(sound_, fuzz::SoundEntries(fuzz::SoundThemeXml())).empty());
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    exeFolder_ = exe;
    // Cuts from the last backslash on: "D:\out\bin\t.exe" becomes "D:\out\bin".
    exeFolder_.erase(exeFolder_.find_last_of(L'\\'));
  }

  // Builds the package bytes in a fresh case folder, extracts the folder
  // "fz\" when a theme came of it, then checks the engine and the disk.
  Result Run(const std::string& label, const std::string& zip, const wchar_t* themeName = L"theme.xml") {
    Result result;
    // The counter goes up here only; the relative package path below must use the same number.
    const std::wstring folder = root_ + L"\\case" + std::to_wstring(++cases_);
    const std::wstring package = folder + L"\\package.zip", unzip = folder + L"\\unzip";
    CreateDirectoryW(folder.c_str(), nullptr);
    WriteTextFile(package, zip);

    CLSID clsid = {};
    CLSIDFromProgID(L"Vireo.UIEngine", &clsid);
    CComPtr<IUIEngine> engine;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUIEngine, reinterpret_cast<void**>(&engine)),
              S_OK)
        << label;
    // Without an engine there is nothing more to check.
    if (!engine) return result;
    engine->InitUIEngine(nullptr, nullptr);
    const std::wstring relative = relativeRoot_ + L"\\case" + std::to_wstring(cases_) + L"\\package.zip";
    CComBSTR path(relative.c_str()), name(themeName), target(unzip.c_str());
    result.build = engine->BuildTheme(path, name, target);
    // Success codes other than S_OK, such as S_FALSE, count as failures of the test.
    EXPECT_TRUE(result.build == S_OK || FAILED(result.build)) << label << ": " << std::hex << result.build;
    if (SUCCEEDED(result.build)) result.extract = ExtractFz(engine);
    Pump();

    // The same engine still builds a sound package and has its main window.
    CComBSTR soundPath((relativeRoot_ + L"\\sound.zip").c_str()), soundName(L"theme.xml"), soundUnzip((root_ + L"\\sound").c_str());
    // Asked before the second build, because the answer decides whether CheckState has to be
    // called before the main window is checked.
    CComPtr<IUnknown> left;
    const bool pending = SUCCEEDED(engine->GetCurrentTheme(&left)) && left;  // the sound theme waits behind it
    // Drops the test's own reference, so the test does not keep the first theme alive during the
    // next build.
    left.Release();
    EXPECT_EQ(engine->BuildTheme(soundPath, soundName, soundUnzip), S_OK) << label;
    if (pending) {
      EXPECT_EQ(engine->CheckState(), S_OK) << label;
    }
    HWND main = nullptr;
    EXPECT_EQ(engine->GetMainWindow(&main), S_OK) << label;
    EXPECT_TRUE(IsWindow(main)) << label;
    // Shut down, release and pump come before the disk check, so files written on the way out are
    // seen as well.
    engine->UnitUIEngine();
    engine.Release();
    Pump();

    // Nothing but the package and what lies below the unzip folder.
    std::vector<std::wstring> files;
    ListFiles(folder, L"", &files);
    for (const std::wstring& f : files)
      EXPECT_TRUE(f == L"package.zip" || f.compare(0, 6, L"unzip\\") == 0) << label << ": " << std::string(f.begin(), f.end());
    // An entry "fz/../../fzout1.txt" taken literally below unzip lands in the case folder, where
    // the list above finds it. These three searches cover the folder above, the drive root and the
    // executable's folder.
    EXPECT_FALSE(AnyMatch(root_ + L"\\fzout*")) << label;
    EXPECT_FALSE(AnyMatch(L"C:\\fzout*")) << label;
    EXPECT_FALSE(AnyMatch(exeFolder_ + L"\\fzout*")) << label;
    // HasFailure covers the whole test so far, so after a first failure the folders of later cases
    // stay on disk too.
    if (!::testing::Test::HasFailure()) RemoveTree(folder);
    return result;
  }

  // S_FALSE means that a step before the extraction gave no theme or reader; any other result is
  // ExtractFolder's own.
  HRESULT ExtractFz(IUIEngine* engine) {
    CComPtr<IUnknown> current;
    if (FAILED(engine->GetCurrentTheme(&current)) || !current) return S_FALSE;
    CComQIPtr<IUITheme> theme(current);
    if (!theme) return S_FALSE;
    CComPtr<IUIThemeReader> reader;
    // Attach takes the returned pointer as a reference already owned, without adding another.
    reader.Attach(theme->GetThemeReader());
    if (!reader) return S_FALSE;
    return reader->ExtractFolder(L"fz\\");
  }

  // A sound package whose theme text is xml.
  std::string Package(const std::string& xml, const std::string& script = "") {
    std::vector<fuzz::Entry> entries = fuzz::SoundEntries(xml);
    // Index 1 is main.js in the order SoundEntries keeps. An empty script leaves the sound one in
    // place.
    if (!script.empty()) entries[1].bytes = script;
    return fuzz::WriteZip(root_ + L"\\made.zip", entries);
  }

  // One generator serves all the cases, so case #7 depends on the draws of #0 to #6 and can't be
  // replayed alone from the seed. Every case mutates the same untouched sound bytes. Run uses
  // non-fatal expectations, so a failed case does not stop the loop.
  void RunMutations(uint32_t seed, int count, const char* kind,
                    const std::function<std::string(fuzz::Random&, const std::string&)>& mutate) {
    fuzz::Random random(seed);
    const std::string sound = Package(fuzz::SoundThemeXml());
    ASSERT_FALSE(sound.empty());
    for (int i = 0; i < count && !HasFatalFailure(); ++i) Run(std::string(kind) + " #" + std::to_string(i), mutate(random, sound));
  }

  std::wstring root_, relativeRoot_, sound_, exeFolder_;
  int cases_ = 0;
};

// The baseline: since this extraction gives S_OK, an E_FAIL for a bad entry name comes from the
// added entry.
TEST_F(PackageFuzzTest, ASoundPackageBuildsAndExtractsItsFolder) {
  Result r = Run("sound", Package(fuzz::SoundThemeXml()));
  EXPECT_EQ(r.build, S_OK);
  EXPECT_EQ(r.extract, S_OK);
}

// The mutation tests demand no particular build result; the checks inside Run are the whole test.
TEST_F(PackageFuzzTest, CutPackages) {
  RunMutations(11, 60, "cut", [](fuzz::Random& r, const std::string& zip) { return fuzz::Truncate(r, zip); });
}

TEST_F(PackageFuzzTest, FlippedBytes) {
  RunMutations(12, 90, "flip", [](fuzz::Random& r, const std::string& zip) { return fuzz::FlipBytes(r, zip); });
}

TEST_F(PackageFuzzTest, HugeSizes) {
  RunMutations(13, 40, "size", [](fuzz::Random& r, const std::string& zip) { return fuzz::HugeSizes(r, zip); });
}

TEST_F(PackageFuzzTest, WrongCrcs) {
  RunMutations(14, 30, "crc", [](fuzz::Random& r, const std::string& zip) { return fuzz::BadCrc(r, zip); });
}

// The text is garbled before it is zipped, so the package stays well formed and the damage reaches
// the theme parser.
TEST_F(PackageFuzzTest, GarbledThemeTexts) {
  fuzz::Random random(21);
  for (int i = 0; i < 60 && !HasFatalFailure(); ++i)
    Run("garbled #" + std::to_string(i), Package(fuzz::GarbleXml(random, fuzz::SoundThemeXml())));
}

TEST_F(PackageFuzzTest, OddRectanglesAndPercentages) {
  fuzz::Random random(22);
  for (int i = 0; i < 30 && !HasFatalFailure(); ++i)
    Run("geometry #" + std::to_string(i), Package(fuzz::OddGeometryXml(random)));
}

// Both loops share one generator, so changing the number of deep cases changes the wide ones.
TEST_F(PackageFuzzTest, DeepAndWideTrees) {
  fuzz::Random random(23);
  for (int i = 0; i < 8 && !HasFatalFailure(); ++i) Run("deep #" + std::to_string(i), Package(fuzz::DeepXml(random)));
  for (int i = 0; i < 4 && !HasFatalFailure(); ++i) Run("wide #" + std::to_string(i), Package(fuzz::WideXml(random)));
}

// The newline matters for the empty script in the list: Package would take "" as no script and
// keep the sound main.js.
TEST_F(PackageFuzzTest, BrokenScripts) {
  fuzz::Random random(24);
  for (int i = 0; i < 20 && !HasFatalFailure(); ++i)
    Run("script #" + std::to_string(i), Package(fuzz::SoundThemeXml(), fuzz::BrokenScript(random) + "\n"));
}

// Each name alone beside sound entries: its extraction fails and leaves
// nothing outside (odd names that stay inside may be written).
TEST_F(PackageFuzzTest, EntryNamesThatWouldLeaveTheFolderOrAreDevices) {
  // The entry goes last, which leaves the index of main.js unchanged.
  auto withEntry = [&](const std::string& name) {
    std::vector<fuzz::Entry> entries = fuzz::SoundEntries(fuzz::SoundThemeXml());
    entries.push_back({name, "escaped", true});
    return fuzz::WriteZip(root_ + L"\\made.zip", entries);
  };
  for (const std::string& bad : fuzz::EscapingNames()) {
    Result r = Run("name " + bad, withEntry(bad));
    // A bad name beside the theme must not stop the build; only the extraction of "fz\" has to
    // refuse it.
    EXPECT_EQ(r.build, S_OK) << bad;
    EXPECT_EQ(r.extract, E_FAIL) << bad;
  }
  for (const std::string& odd : fuzz::OddButContainedNames()) {
    // The extraction result is left open here, and Run still checks where files ended up.
    Result r = Run("name " + odd, withEntry(odd));
    EXPECT_EQ(r.build, S_OK) << odd;
  }
  // As the theme's own name: read only, refused or missing.
  for (const std::string& bad : fuzz::EscapingNames()) {
    // The package is sound, so the failure comes from the name alone. The temporary wide string
    // lives until Run returns.
    Result r = Run("theme name " + bad, Package(fuzz::SoundThemeXml()), Wide(bad).c_str());
    EXPECT_TRUE(FAILED(r.build)) << bad;
  }
}

}  // namespace
