// CUIThemeReader on real zip packages made by the fixtures script.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atl_ptr.h"
#include "com_test.h"
#include "gdiplus_session.h"
#include "test_paths.h"
#include "theme_objects.h"
#include "ui_buffer.h"
#include "ui_theme_node.h"
#include "xpath_query.h"

using namespace testing_support;
using atl::CComBSTR;
using atl::CComPtr;

namespace {

std::wstring Fixture(const char* name) { return BuildPath(std::string("fixtures/") + name); }

// GetFileAttributesW answers for folders as well as files, so the extraction tests can also use
// this to show that a folder was not made.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// DOS date in the high word, time in the low word.
DWORD DosTime(int year, int month, int day, int hour, int minute, int second) {
  // The date holds the years since 1980 from bit 9, the month from bit 5 and the day in the low
  // five bits: 17 May 2020 is (40 << 9) | (5 << 5) | 17 = 0x50B1.
  WORD date = static_cast<WORD>(((year - 1980) << 9) | (month << 5) | day);
  // Seconds are kept in units of two, so an odd second would be rounded down; the expected times
  // below use even ones. 13:45:30 gives (13 << 11) | (45 << 5) | 15 = 0x6DAF.
  WORD time = static_cast<WORD>((hour << 11) | (minute << 5) | (second / 2));
  return (static_cast<DWORD>(date) << 16) | time;
}

// Gives a file's creation or last write time packed as DosTime packs it, so the two compare
// directly. A file that does not open gives 0, which equals no real date because month and day
// start at 1.
DWORD FileDosTime(const std::wstring& path, bool creation) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  FILETIME created = {}, written = {}, local = {};
  GetFileTime(file, &created, nullptr, &written);
  CloseHandle(file);
  // GetFileTime answers in UTC, while DOS times carry no zone and are read as local time, so the
  // conversion has to come before the packing.
  FileTimeToLocalFileTime(creation ? &created : &written, &local);
  WORD date = 0, time = 0;
  FileTimeToDosDateTime(&local, &date, &time);
  return (static_cast<DWORD>(date) << 16) | time;
}

// Googletest makes a new fixture object for each test, so each starts with a new reader: no
// package open, no document parsed and no unzip folder set.
class ThemeReaderTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    StartGdiplus();
    ASSERT_EQ(CreateThemeReader(&reader_), S_OK);
    ASSERT_TRUE(reader_);
  }
  void TearDown() override {
    // The reader has to go while GDI+ and the base fixture's setup still stand. Left to the
    // member's destructor, the release would come only after TearDown had ended both.
    reader_.Release();
    StopGdiplus();
    ComTest::TearDown();
  }
  // A failed ASSERT returns from this helper only; the calling test runs on with whatever state
  // the reader is in.
  void Open(const char* fixture) { ASSERT_EQ(reader_->OpenPackage(Fixture(fixture).c_str()), S_OK) << fixture; }
  // Gives an entry's bytes without the terminating zero, or "<failed>". Callers that must tell a
  // failure from an entry's text, or one error from another, pass hr.
  std::string Load(const wchar_t* name, HRESULT* hr = nullptr) {
    CComPtr<IUIBuffer> buffer;
    HRESULT result = reader_->LoadFile(name, &buffer);
    if (hr) *hr = result;
    if (FAILED(result) || !buffer) return "<failed>";
    const char* data = reinterpret_cast<const char*>(buffer->GetData());
    // The length comes from the buffer, not from a search for a zero, so a surplus zero or an
    // embedded one stays in the string and shows up in the comparison.
    std::string bytes(data, buffer->GetSize());
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\0');  // one terminating zero after the entry
    bytes.pop_back();
    return bytes;
  }
  // With a null buffer the query runs on the document that an earlier call parsed, so the order of
  // Select calls within a test matters.
  CComPtr<IUIThemeNode> Select(IUIBuffer* buffer, const wchar_t* xpath, HRESULT* hr) {
    CComPtr<IUIThemeNode> node;
    CComBSTR query(xpath);
    *hr = reader_->SelectNode(buffer, query, &node);
    return node;
  }
  static std::wstring Attribute(IUIThemeNode* node, const wchar_t* name) {
    CComBSTR value;
    // The node is tested first, so the null pointer of a failed Select becomes a mismatch in the
    // caller's comparison and not a crash.
    return node && SUCCEEDED(node->GetAttribute(name, &value)) ? std::wstring(value) : L"<none>";
  }
  CComPtr<IUIThemeReader> reader_;
};

}  // namespace

TEST_F(ThemeReaderTest, EntriesAreFoundWithoutRegardToCaseOrSlashes) {
  Open("theme.zip");
  struct Row { const wchar_t* name; const char* content; } rows[] = {
      {L"Scripts/main.js", "function onload() {}\n"},
      {L"Scripts\\main.js", "function onload() {}\n"},
      {L"SCRIPTS\\MAIN.JS", "function onload() {}\n"},
      {L"scripts/Main.Js", "function onload() {}\n"},
      {L"HTML\\A.HTM", "<html><body>a</body></html>\n"},
      {L"notxml.txt", "this is < not xml"},
      {L"empty.txt", ""},  // one zero byte
  };
  for (const Row& r : rows) {
    HRESULT hr = E_FAIL;
    EXPECT_EQ(Load(r.name, &hr), r.content) << r.name;
    EXPECT_EQ(hr, S_OK) << r.name;
  }
  HRESULT hr = S_OK;
  EXPECT_EQ(Load(L"THEME.XML", &hr).substr(0, 5), "<?xml");
  // A name has to match an entry's whole path: a folder's bare name finds nothing, and neither
  // does a file name without its folder.
  for (const wchar_t* missing : {L"nope.txt", L"Scripts", L"main.js"}) {
    // The pointer starts as a non-null dummy to prove that a failing LoadFile itself sets it to
    // null. It is a raw pointer because a CComPtr would try to release the dummy.
    IUIBuffer* buffer = reinterpret_cast<IUIBuffer*>(1);
    EXPECT_EQ(reader_->LoadFile(missing, &buffer), E_FAIL) << missing;
    EXPECT_EQ(buffer, nullptr);
  }
}

TEST_F(ThemeReaderTest, ArgumentsAndThePackageAreChecked) {
  CComPtr<IUIBuffer> buffer;
  CComPtr<IUIImage> image;
  // With no package open, valid arguments give E_UNEXPECTED; once one is open, null arguments give
  // E_INVALIDARG. The two codes keep the reader's state and the caller's mistakes apart.
  EXPECT_EQ(reader_->LoadFile(L"theme.xml", &buffer), E_UNEXPECTED);
  EXPECT_EQ(reader_->LoadImage(L"images/still.png", &image), E_UNEXPECTED);
  EXPECT_EQ(reader_->ExtractFolder(L"html\\"), E_UNEXPECTED);
  Open("theme.zip");
  EXPECT_EQ(reader_->LoadFile(nullptr, &buffer), E_INVALIDARG);
  EXPECT_EQ(reader_->LoadFile(L"theme.xml", nullptr), E_INVALIDARG);
  EXPECT_EQ(reader_->LoadImage(nullptr, &image), E_INVALIDARG);
  EXPECT_EQ(reader_->ExtractFolder(nullptr), E_INVALIDARG);
  EXPECT_EQ(reader_->ClosePackage(), S_OK);
  EXPECT_EQ(reader_->LoadFile(L"theme.xml", &buffer), E_UNEXPECTED);
  EXPECT_EQ(reader_->ClosePackage(), S_OK);  // also with none open
  // A null or empty path counts as a package that cannot be opened, hence E_FAIL and not the
  // E_INVALIDARG of the other methods.
  EXPECT_EQ(reader_->OpenPackage(nullptr), E_FAIL);
  EXPECT_EQ(reader_->OpenPackage(L""), E_FAIL);
}

TEST_F(ThemeReaderTest, ImagesComeFromTheirEntries) {
  Open("theme.zip");
  struct Row { const wchar_t* name; HRESULT hr; UINT width; BOOL animated; } rows[] = {
      {L"images\\still.png", S_OK, 4, FALSE},
      {L"IMAGES/anim.gif", S_OK, 4, TRUE},
      {L"html/img/b.png", S_OK, 4, FALSE},
      {L"notxml.txt", E_FAIL, 0, FALSE},
      {L"missing.png", E_FAIL, 0, FALSE},
  };
  for (const Row& r : rows) {
    IUIImage* image = reinterpret_cast<IUIImage*>(1);
    EXPECT_EQ(reader_->LoadImage(r.name, &image), r.hr) << r.name;
    if (SUCCEEDED(r.hr)) {
      // This must be an ASSERT, since the next lines use the pointer. The raw pointer also owns
      // its reference, which is why the branch ends with a Release.
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->GetWidth(), r.width);
      EXPECT_EQ(image->IsAnimated(), r.animated);
      image->Release();
    } else {
      EXPECT_EQ(image, nullptr) << r.name;
    }
  }
  CComPtr<IUIImage> image;
  // Only failure is required here; the exact code for an entry without image data is left open.
  EXPECT_TRUE(FAILED(reader_->LoadImage(L"empty.txt", &image)));
}

TEST_F(ThemeReaderTest, SelectNodeParsesABufferAndReusesTheDocument) {
  Open("theme.zip");
  HRESULT hr = S_OK;
  CComPtr<IUIThemeNode> none = Select(nullptr, L"/THEME", &hr);
  EXPECT_EQ(hr, E_INVALIDARG);  // nothing parsed yet

  CComPtr<IUIBuffer> xml;
  ASSERT_EQ(reader_->LoadFile(L"THEME.XML", &xml), S_OK);
  // Passing the buffer parses it and keeps the document, which the null-buffer queries below then
  // search.
  CComPtr<IUIThemeNode> theme = Select(xml, L"/THEME", &hr);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(Attribute(theme, L"onload"), L"MainDlg");

  CComPtr<IUIThemeNode> dialog = Select(nullptr, L"/THEME/Dialog[@id='MainDlg']", &hr);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(Attribute(dialog, L"script"), L"Scripts\\main.js");
  // A query that matches nothing gives E_FAIL, unlike the E_INVALIDARG for having no document to
  // search.
  Select(nullptr, L"/THEME/Dialog[@id='Nobody']", &hr);
  EXPECT_EQ(hr, E_FAIL);

  CComBSTR query(L"/THEME");
  EXPECT_EQ(reader_->SelectNode(xml, query, nullptr), E_INVALIDARG);
  CComPtr<IUIThemeNode> node;
  EXPECT_EQ(reader_->SelectNode(xml, nullptr, &node), E_INVALIDARG);

  // Text that is no XML drops the document parsed before.
  CComPtr<IUIBuffer> text;
  ASSERT_EQ(reader_->LoadFile(L"notxml.txt", &text), S_OK);
  Select(text, L"/THEME", &hr);
  EXPECT_EQ(hr, E_FAIL);
  Select(nullptr, L"/THEME", &hr);
  EXPECT_EQ(hr, E_INVALIDARG);
}

TEST_F(ThemeReaderTest, SelectNodeReadsABufferOnlyUpToItsSize) {
  // No terminating zero: the text is the buffer's bytes, and no more.
  CComPtr<IUIBuffer> buffer;
  ASSERT_EQ(reader_->OpenPackage(Fixture("theme.zip").c_str()), S_OK);
  // The entry's text does not matter here: loading it is a way to get an IUIBuffer, whose content
  // SetData then replaces.
  ASSERT_EQ(reader_->LoadFile(L"theme.xml", &buffer), S_OK);
  const char text[] = "<THEME onload=\"x\"/>";
  // The array has 20 bytes with the literal's zero; subtracting one passes the 19 of the element
  // alone.
  ASSERT_EQ(buffer->SetData(reinterpret_cast<const BYTE*>(text), sizeof(text) - 1), S_OK);
  HRESULT hr = E_FAIL;
  CComPtr<IUIThemeNode> theme = Select(buffer, L"/THEME", &hr);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(Attribute(theme, L"onload"), L"x");
}

TEST_F(ThemeReaderTest, DialogIdsGoIntoTheQueryOnlyWhenSafe) {
  Open("theme.zip");
  CComPtr<IUIBuffer> xml;
  ASSERT_EQ(reader_->LoadFile(L"theme.xml", &xml), S_OK);
  HRESULT hr = E_FAIL;
  // Parses the theme once, so that the selects below can pass a null buffer.
  Select(xml, L"/THEME", &hr);
  ASSERT_EQ(hr, S_OK);

  // Between the quotes of the query this closes the first string and adds a second condition:
  // [@id='Nobody' or @id='MainDlg'].
  const wchar_t* injected = L"Nobody' or @id='MainDlg";
  // Pasted as it is, the id would select a dialog of another id.
  CComPtr<IUIThemeNode> wrong = Select(nullptr, (std::wstring(L"/THEME/Dialog[@id='") + injected + L"']").c_str(), &hr);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(Attribute(wrong, L"id"), L"MainDlg");

  // The build column is what BuildIdQuery answers, the select column what the finished query
  // gives. "Nobody" shows the difference: a well-formed id that builds a query but matches no
  // dialog.
  struct Row { std::wstring id; HRESULT build; HRESULT select; } rows[] = {
      {L"MainDlg", S_OK, S_OK},
      {L"Other", S_OK, S_OK},
      {L"Nobody", S_OK, E_FAIL},
      {injected, E_INVALIDARG, E_INVALIDARG},
      {std::wstring(300, L'd'), E_INVALIDARG, E_INVALIDARG},
  };
  for (const Row& r : rows) {
    std::wstring query;
    EXPECT_EQ(BuildIdQuery(L"/THEME/Dialog[@id='", r.id.c_str(), L"']", query), r.build) << r.id;
    // A refused id leaves no query to run, so the select value of such a row is not compared.
    if (FAILED(r.build)) continue;
    CComPtr<IUIThemeNode> dialog = Select(nullptr, query.c_str(), &hr);
    EXPECT_EQ(hr, r.select) << r.id;
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(Attribute(dialog, L"id"), r.id);
    }
  }
}

TEST_F(ThemeReaderTest, UnzipFolderIsSetAndRead) {
  CComBSTR folder;
  ASSERT_EQ(reader_->GetUnzipFolder(&folder), S_OK);
  // An unset folder reads as an empty string, not as null; EXPECT_STREQ tells the two apart.
  EXPECT_STREQ(folder, L"");
  EXPECT_EQ(reader_->SetUnzipFolder(nullptr), E_FAIL);
  EXPECT_EQ(reader_->SetUnzipFolder(L"C:\\skins"), S_OK);
  // Null asks whether a folder is set: it failed above while there was none, succeeds now, and
  // leaves the stored path as it was.
  EXPECT_EQ(reader_->SetUnzipFolder(nullptr), S_OK);  // only tests
  CComBSTR again;
  ASSERT_EQ(reader_->GetUnzipFolder(&again), S_OK);
  EXPECT_STREQ(again, L"C:\\skins");
  EXPECT_EQ(reader_->GetUnzipFolder(nullptr), E_INVALIDARG);
}

TEST_F(ThemeReaderTest, ExtractsAFolderWithItsFileTimes) {
  // ScratchDir makes only the outer folder, so the extraction has to create "unzip" and the
  // folders below it.
  std::wstring dest = ScratchDir("extract_html") + L"\\unzip";
  Open("theme.zip");
  ASSERT_EQ(reader_->SetUnzipFolder(dest.c_str()), S_OK);
  ASSERT_EQ(reader_->ExtractFolder(L"html\\"), S_OK);
  EXPECT_EQ(ReadTextFile(dest + L"\\html\\a.htm"), "<html><body>a</body></html>\n");
  EXPECT_TRUE(Exists(dest + L"\\html\\img\\b.png"));
  struct Row { const wchar_t* file; DWORD time; } rows[] = {
      {L"\\html\\a.htm", DosTime(2020, 5, 17, 13, 45, 30)},
      {L"\\html\\img\\b.png", DosTime(2019, 12, 31, 23, 59, 58)},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(FileDosTime(dest + r.file, false), r.time) << r.file;
    // Both the write time and the creation time must come from the entry; without that, the
    // creation time would be the moment of the test run.
    EXPECT_EQ(FileDosTime(dest + r.file, true), r.time) << r.file;
  }
  // Entries before the folder entry, and folders that only begin alike.
  for (const wchar_t* absent : {L"\\aaa", L"\\htmlx", L"\\zz", L"\\theme.xml"}) EXPECT_FALSE(Exists(dest + absent)) << absent;

  std::wstring other = ScratchDir("extract_none") + L"\\unzip";
  ASSERT_EQ(reader_->SetUnzipFolder(other.c_str()), S_OK);
  // A folder that the package does not have counts as success with nothing to do, and no empty
  // folder is made for it.
  EXPECT_EQ(reader_->ExtractFolder(L"nosuch\\"), S_OK);
  EXPECT_FALSE(Exists(other + L"\\nosuch"));
}

TEST_F(ThemeReaderTest, OpeningASecondPackageClosesTheFirst) {
  std::wstring dir = ScratchDir("second_package");
  std::wstring copy = dir + L"\\first.zip";
  // Works on a copy because the test deletes the first package, which the other tests share as a
  // fixture.
  ASSERT_TRUE(CopyFileW(Fixture("theme.zip").c_str(), copy.c_str(), FALSE));
  ASSERT_EQ(reader_->OpenPackage(copy.c_str()), S_OK);
  HRESULT hr = E_FAIL;
  Load(L"theme.xml", &hr);
  ASSERT_EQ(hr, S_OK);
  Open("second.zip");
  EXPECT_TRUE(DeleteFileW(copy.c_str()));  // no longer held open
  Load(L"theme.xml", &hr);
  // E_FAIL means that a package is open but lacks the entry. The E_UNEXPECTED at the end of the
  // test means that none is open.
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(Load(L"second.xml", &hr), "<THEME onload=\"Second\"/>");

  // A package that cannot be opened leaves the reader without one.
  EXPECT_EQ(reader_->OpenPackage(Fixture("missing.zip").c_str()), E_FAIL);
  Load(L"second.xml", &hr);
  EXPECT_EQ(hr, E_UNEXPECTED);
}

TEST_F(ThemeReaderTest, ArchivesThatAreNoZipDoNotOpen) {
  for (const char* name : {"corrupt.zip", "truncated.zip", "still.png"}) {
    EXPECT_EQ(reader_->OpenPackage(Fixture(name).c_str()), E_FAIL) << name;
    CComPtr<IUIBuffer> buffer;
    // The code shows that a failed open leaves no half-open package behind.
    EXPECT_EQ(reader_->LoadFile(L"theme.xml", &buffer), E_UNEXPECTED) << name;
  }
}

// One damaged entry html\bad.txt beside html\fine.txt in each archive.
TEST_F(ThemeReaderTest, DamagedEntriesFailAndLeaveNoFileBehind) {
  const char* archives[] = {"short.zip", "crc.zip", "longer.zip", "huge.zip", "huge2.zip", "inflate.zip"};
  for (const char* archive : archives) {
    SCOPED_TRACE(archive);
    Open(archive);
    HRESULT hr = S_OK;
    EXPECT_EQ(Load(L"html\\fine.txt", &hr), "fine\n");
    IUIBuffer* buffer = reinterpret_cast<IUIBuffer*>(1);
    EXPECT_EQ(reader_->LoadFile(L"html\\bad.txt", &buffer), E_FAIL);
    EXPECT_EQ(buffer, nullptr);
    CComPtr<IUIImage> image;
    EXPECT_EQ(reader_->LoadImage(L"html\\bad.txt", &image), E_FAIL);

    // A folder for each archive keeps files extracted from one from deciding the checks of the
    // next.
    std::wstring dest = ScratchDir(std::string("damaged_") + archive);
    ASSERT_EQ(reader_->SetUnzipFolder(dest.c_str()), S_OK);
    // One bad entry makes the whole call fail, yet the sound file is still written, so E_FAIL does
    // not mean that nothing was extracted.
    EXPECT_EQ(reader_->ExtractFolder(L"html\\"), E_FAIL);
    EXPECT_EQ(ReadTextFile(dest + L"\\html\\fine.txt"), "fine\n");
    EXPECT_FALSE(Exists(dest + L"\\html\\bad.txt"));
  }
}

TEST_F(ThemeReaderTest, EntriesThatWouldLeaveTheUnzipFolderAreRefused) {
  std::wstring root = ScratchDir("slip_reader");
  // The unzip folder lies two levels below the scratch root, so names that climb one or two levels
  // would still land inside it, where the checks below look for them.
  std::wstring dest = root + L"\\dest\\unzip";
  Open("slip.zip");
  ASSERT_EQ(reader_->SetUnzipFolder(dest.c_str()), S_OK);
  EXPECT_EQ(reader_->ExtractFolder(L"html\\"), E_FAIL);
  // The sound entries around the bad ones are extracted.
  EXPECT_EQ(ReadTextFile(dest + L"\\html\\ok.txt"), "ok\n");
  EXPECT_EQ(ReadTextFile(dest + L"\\html\\after.txt"), "after\n");
  for (const std::wstring& escaped : {root + L"\\dest\\slip1.txt", root + L"\\dest\\slip2.txt", root + L"\\slip1.txt",
                                      root + L"\\slip2.txt"})
    EXPECT_FALSE(Exists(escaped)) << std::string(escaped.begin(), escaped.end());
}

TEST_F(ThemeReaderTest, AnEntryNameTooLongForTheRecordIsNotRead) {
  Open("theme.zip");
  std::wstring name = std::wstring(300, L'x') + L".txt";
  HRESULT hr = S_OK;
  Load(name.c_str(), &hr);
  EXPECT_EQ(hr, E_FAIL);
  // The refused lookup does not disturb the reader: the next name is found in the same open
  // package.
  Load(L"zz/after.txt", &hr);
  EXPECT_EQ(hr, S_OK);

  // Outside the folder it is passed over; inside, it fails the extraction.
  std::wstring dest = ScratchDir("long_name");
  ASSERT_EQ(reader_->SetUnzipFolder(dest.c_str()), S_OK);
  EXPECT_EQ(reader_->ExtractFolder(L"html\\"), S_OK);
  Open("longname.zip");
  // The unzip folder set for the earlier package still holds after another is opened, so these
  // files go to the same dest.
  EXPECT_EQ(reader_->ExtractFolder(L"html\\"), E_FAIL);
  EXPECT_EQ(ReadTextFile(dest + L"\\html\\ok.txt"), "ok\n");
  EXPECT_EQ(ReadTextFile(dest + L"\\html\\after.txt"), "after\n");
}
