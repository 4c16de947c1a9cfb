// CUnzipper and its folder helpers, on the fixtures' archives.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_paths.h"
#include "com_test.h"
#include "unzipper.h"

using namespace testing_support;

namespace {

std::wstring Fixture(const char* name) { return BuildPath(std::string("fixtures/") + name); }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring Full(const wchar_t* path) {
  wchar_t full[MAX_PATH];
  DWORD n = GetFullPathNameW(path, MAX_PATH, full, nullptr);
  return std::wstring(full, n);
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

TEST(Unzipper, OpensByFullPathAndExtractsToTheArchivesFolderByDefault) {
  std::wstring dir = ScratchDir("unzip_default");
  std::wstring copy = dir + L"\\theme.zip";
  ASSERT_TRUE(CopyFileW(Fixture("theme.zip").c_str(), copy.c_str(), FALSE));
  CUnzipper zip;
  EXPECT_FALSE(zip.Open(nullptr));
  EXPECT_FALSE(zip.Open(L""));
  ASSERT_TRUE(zip.Open(copy.c_str()));
  EXPECT_EQ(std::wstring(zip.OutputFolder()), dir + L"\\theme");
  ASSERT_TRUE(zip.Locate(L"html\\a.htm"));
  ASSERT_TRUE(zip.ExtractCurrent(nullptr));
  EXPECT_EQ(ReadTextFile(dir + L"\\theme\\html\\a.htm"), "<html><body>a</body></html>\n");
  EXPECT_TRUE(zip.Close());
  EXPECT_STREQ(zip.OutputFolder(), L"");
  EXPECT_FALSE(zip.Close());
  EXPECT_FALSE(zip.Locate(L"html\\a.htm"));
  EXPECT_FALSE(zip.MoveNext());
  EXPECT_FALSE(zip.ExtractCurrent(dir.c_str()));
}

TEST(Unzipper, EntryInformationAsTheArchiveHasIt) {
  CUnzipper zip;
  ASSERT_TRUE(zip.Open(Fixture("theme.zip").c_str()));
  struct Row { const wchar_t* locate; const wchar_t* name; int folder; DWORD method; DWORD size; } rows[] = {
      {L"html/", L"html\\", 1, 0, 0},
      {L"html/img/b.png", L"html\\img\\b.png", 0, 8, 80},
      {L"EMPTY.TXT", L"empty.txt", 0, 8, 0},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(zip.Locate(r.locate)) << Narrow(r.locate);
    UnzipEntryInfo info;
    ASSERT_TRUE(zip.GetCurrentInfo(&info));
    EXPECT_STREQ(info.name, r.name);
    EXPECT_EQ(info.isFolder, r.folder);
    EXPECT_EQ(info.compressionMethod, r.method);
    EXPECT_EQ(info.uncompressedSize, r.size);
  }
  ASSERT_TRUE(zip.Locate(L"html\\a.htm"));
  UnzipEntryInfo info;
  ASSERT_TRUE(zip.GetCurrentInfo(&info));
  WORD date = ((2020 - 1980) << 9) | (5 << 5) | 17, time = (13 << 11) | (45 << 5) | 15;
  EXPECT_EQ(info.dosDateTime, (static_cast<DWORD>(date) << 16) | time);

  // Reading wants the whole entry: a shorter read is no success.
  std::vector<BYTE> data(info.uncompressedSize);
  EXPECT_TRUE(zip.ReadCurrent(data.data(), static_cast<int>(data.size())));
  EXPECT_FALSE(zip.ReadCurrent(data.data(), static_cast<int>(data.size()) - 1));
  EXPECT_FALSE(zip.ReadCurrent(nullptr, 4));
  EXPECT_FALSE(zip.GetCurrentInfo(nullptr));
}

TEST(Unzipper, EntryNamesThatLeaveTheirFolderAreRecognised) {
  struct Row { const wchar_t* name; bool contained; } rows[] = {
      {L"html\\a.htm", true},        {L"html\\", true},           {L"a..b\\..c", true},   {L"...\\x", true},
      {L"..", false},                {L"..\\x", false},           {L"../x", false},       {L"html\\..\\..\\x", false},
      {L"html/../x", false},         {L"a\\..", false},           {L"\\x", false},        {L"/x", false},
      {L"C:\\x", false},             {L"C:x", false},             {L"x:stream", false},   {L"", false},
      // Devices, wherever they stand and with any extension.
      {L"NUL", false},               {L"html\\con", false},       {L"aux.txt", false},    {L"a/COM1/x", false},
      {L"LPT9.log", false},          {L"prn.", false},            {L"con .txt", false},   {L"CONOUT$", false},
      {L"console", true},            {L"COM10", true},            {L"nul_file", true},    {L"LPT0", true},
      {L"html\\connect.txt", true},
  };
  for (const Row& r : rows) EXPECT_EQ(IsContainedEntryName(r.name), r.contained) << Narrow(r.name);
  EXPECT_FALSE(IsContainedEntryName(nullptr));
}

TEST(Unzipper, ExtractingAnEscapingEntryWritesNothingAnywhere) {
  std::wstring root = ScratchDir("slip_entries");
  std::wstring dest = root + L"\\dest\\unzip";
  CUnzipper zip;
  ASSERT_TRUE(zip.Open(Fixture("slip.zip").c_str()));
  struct Row { const wchar_t* entry; std::wstring escaped; } rows[] = {
      {L"html/../../slip1.txt", root + L"\\dest\\slip1.txt"},
      {L"html\\..\\..\\slip2.txt", root + L"\\dest\\slip2.txt"},
      {L"C:/vireo_slip3.txt", L"C:\\vireo_slip3.txt"},
      {L"C:vireo_slip4.txt", Full(L"C:vireo_slip4.txt")},
      {L"\\vireo_slip5.txt", Full(L"\\vireo_slip5.txt")},
      {L"/vireo_slip6.txt", Full(L"\\vireo_slip6.txt")},
      {L"..\\slip7.txt", root + L"\\dest\\slip7.txt"},
      {L"a/../../slip8.txt", root + L"\\dest\\slip8.txt"},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(zip.Locate(r.entry)) << Narrow(r.entry);
    EXPECT_FALSE(zip.ExtractCurrent(dest.c_str())) << Narrow(r.entry);
    EXPECT_FALSE(Exists(r.escaped)) << Narrow(r.escaped);
  }
  ASSERT_TRUE(zip.Locate(L"html/ok.txt"));
  EXPECT_TRUE(zip.ExtractCurrent(dest.c_str()));
  EXPECT_EQ(ReadTextFile(dest + L"\\html\\ok.txt"), "ok\n");
}

TEST(Unzipper, FolderHelpers) {
  std::wstring root = ScratchDir("folders");
  EXPECT_TRUE(EnsureFolder((root + L"\\a\\b\\c").c_str()));
  EXPECT_TRUE(Exists(root + L"\\a\\b\\c"));
  EXPECT_TRUE(EnsureFolder((root + L"\\a\\b\\c").c_str()));  // already there
  EXPECT_TRUE(EnsureFolder((root + L"\\t\\").c_str()));      // a folder entry's trailing backslash
  WriteTextFile(root + L"\\file", "x");
  EXPECT_FALSE(EnsureFolder((root + L"\\file").c_str()));
  EXPECT_FALSE(EnsureFolder((root + L"\\file\\below").c_str()));
  EXPECT_FALSE(EnsureFolder(L""));
  EXPECT_FALSE(EnsureFolder(nullptr));
  EXPECT_TRUE(EnsureParentFolder((root + L"\\p\\q\\file.txt").c_str()));
  EXPECT_TRUE(Exists(root + L"\\p\\q"));
  EXPECT_FALSE(EnsureParentFolder(L"noslash.txt"));

  WORD date = ((2001 - 1980) << 9) | (2 << 5) | 3, time = (4 << 11) | (5 << 5) | 3;
  DWORD dos = (static_cast<DWORD>(date) << 16) | time;
  EXPECT_TRUE(SetFileTimeFromDos((root + L"\\file").c_str(), dos));
  HANDLE file = CreateFileW((root + L"\\file").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME written = {}, local = {};
  GetFileTime(file, nullptr, nullptr, &written);
  CloseHandle(file);
  FileTimeToLocalFileTime(&written, &local);
  WORD readDate = 0, readTime = 0;
  FileTimeToDosDateTime(&local, &readDate, &readTime);
  EXPECT_EQ(readDate, date);
  EXPECT_EQ(readTime, time);
  EXPECT_FALSE(SetFileTimeFromDos((root + L"\\missing").c_str(), dos));
}
