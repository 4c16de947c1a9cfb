// The shared string helpers, the two-form text and the id-in-path builder.
#include <windows.h>
#include <shlobj.h>
#include <gtest/gtest.h>

#include <string>

#include "dual_string.h"
#include "string_util.h"
#include "xpath_query.h"

// Checks the free helpers for text, folders, error printing and id queries, and CDualString, which
// holds a text in wide and ANSI form. The tests share no fixture, and the folder tests take their
// expected values from the running system. Where a refused call must leave its output string
// alone, the string is first filled with a marker word that has to survive.
TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanningInsertedText) {
  // In the first row "aa" matches at 0 and 2, and two inserts of "aaa" give six letters; searching
  // the inserted text again would never end. An empty search text changes nothing.
  struct Row { const wchar_t* source; const wchar_t* from; const wchar_t* to; const wchar_t* out; } rows[] = {
      {L"aaaa", L"aa", L"aaa", L"aaaaaa"},
      {L"a/b/c", L"/", L"\\", L"a\\b\\c"},
      {L"abc", L"", L"x", L"abc"},
      {L"abc", L"abc", L"", L""},
      {L"xyz", L"q", L"r", L"xyz"},
  };
  for (const Row& r : rows) EXPECT_EQ(ReplaceAll(r.source, r.from, r.to), r.out) << r.source << " " << r.from;
}

TEST(GetModuleDirectory, GivesTheExecutablesFolderWithTheName) {
  wchar_t exe[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  ASSERT_GT(n, 0u);
  std::wstring folder(exe, n);
  // Keeps the final backslash, so a file name can be appended directly.
  folder.erase(folder.rfind(L'\\') + 1);

  std::wstring out;
  EXPECT_EQ(GetModuleDirectory(L"x.zip", nullptr, out), S_OK);
  EXPECT_EQ(out, folder + L"x.zip");
  EXPECT_EQ(GetModuleDirectory(nullptr, nullptr, out), S_OK);
  EXPECT_EQ(out, folder);

  // A handle that names no module: the message is printed, out stays.
  out = L"untouched";
  EXPECT_EQ(GetModuleDirectory(L"x.zip", reinterpret_cast<HINSTANCE>(0x10), out), E_FAIL);
  EXPECT_EQ(out, L"untouched");
}

TEST(GetAppDataPath, PutsOneBackslashBetweenFolderAndSubPath) {
  wchar_t folder[MAX_PATH];
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_DEFAULT, folder), S_OK);
  wchar_t out[MAX_PATH];
  EXPECT_EQ(GetAppDataPath(L"HaldenMobileTool\\SkinData\\", out), S_OK);
  EXPECT_EQ(std::wstring(out), std::wstring(folder) + L"\\HaldenMobileTool\\SkinData\\");

  // A sub-path too long for the buffer is cut, never written past it.
  std::wstring longSub(400, L'y');
  wchar_t bounded[MAX_PATH + 8];
  wmemset(bounded, L'#', MAX_PATH + 8);
  // The cut path still gives S_OK, so the result does not tell the caller about it. With MAX_PATH
  // at 260, 259 characters and the terminator fill cells 0 to 259, and the marker in cell 260 must
  // survive.
  EXPECT_EQ(GetAppDataPath(longSub.c_str(), bounded), S_OK);
  EXPECT_EQ(wcslen(bounded), static_cast<size_t>(MAX_PATH - 1));
  EXPECT_EQ(bounded[MAX_PATH], L'#');
}

TEST(PrintLastError, AnswersZeroForAKnownErrorAndTheFormattingErrorOtherwise) {
  // Set directly before the call, because another API call in between could replace the thread's
  // last error.
  SetLastError(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(PrintLastError(), 0);
  SetLastError(0x2FFFFFFF);  // no message for this one
  HRESULT hr = PrintLastError();
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(HRESULT_FACILITY(hr), FACILITY_WIN32);
}

TEST(DualString, ConvertsOnDemandAndKeepsTheResult) {
  CDualString empty(L"");
  // An empty text still gives a valid pointer to an empty string, not null.
  ASSERT_NE(empty.GetAnsi(CP_ACP), nullptr);
  EXPECT_STREQ(empty.GetAnsi(CP_ACP), "");
  CDualString none;
  EXPECT_STREQ(none.GetWide(CP_ACP), L"");

  // Simplified Chinese bytes in code page 936.
  CDualString chinese("\xC4\xE3\xBA\xC3");
  const wchar_t* wide = chinese.GetWide(936);
  ASSERT_NE(wide, nullptr);
  EXPECT_STREQ(wide, L"\u4F60\u597D");
  EXPECT_EQ(chinese.GetWide(936), wide);  // kept, not converted again

  CDualString text(L"caf\u00E9");
  EXPECT_STREQ(text.GetAnsi(1252), "caf\xE9");
  EXPECT_FALSE(text.SetAnsi(nullptr));
  EXPECT_STREQ(text.GetWideAcp(), L"caf\u00E9");  // unchanged by the refused setter
  // An accepted setter must also discard the wide form produced earlier, or the next line would
  // still read the old text.
  EXPECT_TRUE(text.SetAnsi("plain"));
  EXPECT_STREQ(text.GetWideAcp(), L"plain");
}

TEST(BuildIdQuery, PutsSafeIdsInTheQueryAndRefusesTheOthers) {
  const wchar_t* prefix = L"/THEME/Dialog[@id='";
  const wchar_t* suffix = L"']";
  // The bound of 254 applies to the whole query. The prefix takes 19 characters and the suffix 2,
  // which leaves 233 for the id.
  std::wstring fits(254 - wcslen(prefix) - wcslen(suffix), L'd');
  // Both kinds of quote are refused, although only the single one could end the literal in this
  // prefix. An empty id is accepted.
  struct Row { std::wstring id; HRESULT hr; } rows[] = {
      {L"MainDlg", S_OK},
      {L"", S_OK},
      {fits, S_OK},
      {fits + L"d", E_INVALIDARG},               // one character past the bound
      {L"x' or @id='MainDlg", E_INVALIDARG},     // would select another dialog
      {L"x\" or @id=\"MainDlg", E_INVALIDARG},
  };
  for (const Row& r : rows) {
    std::wstring out = L"unset";
    EXPECT_EQ(BuildIdQuery(prefix, r.id.c_str(), suffix, out), r.hr) << r.id.size();
    if (r.hr == S_OK) EXPECT_EQ(out, prefix + r.id + suffix);
    else EXPECT_EQ(out, L"unset");
  }
  std::wstring out;
  EXPECT_EQ(BuildIdQuery(prefix, nullptr, suffix, out), E_INVALIDARG);
}
