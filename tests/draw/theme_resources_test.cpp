// The theme's drawing resources: tables, caches, icons, metrics, skins.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "draw_fixture.h"
#include "string_util.h"

using namespace testing_support;

namespace {

// Checks one resources object, the one inside the fixture's theme, for the values it returns and
// for who owns the handles. Pens, brushes and fonts come from 1-based tables and are asked for
// twice, since a repeated call must return the cached handle; the tests leave those handles alone.
// Icons and skin bitmaps belong to the caller, so the tests destroy them. Both also depend on the
// host site held by the theme registry, which two tests release or replace on the way.
class ThemeResourcesTest : public DrawTest {
 protected:
  CUIThemeResources& res() { return theme_.resources; }
};

// The 0xCC fill makes any byte that GetObjectW leaves unwritten show up when a caller compares the
// whole record.
LOGFONTW FontOf(HFONT font) {
  LOGFONTW lf;
  std::memset(&lf, 0xCC, sizeof(lf));
  GetObjectW(font, sizeof(lf), &lf);
  return lf;
}

// Returns -1 if the icon can't be read. GetIconInfo makes new bitmaps that the caller must delete.
// A monochrome icon has no colour bitmap, so the width is then taken from the mask.
int IconWidth(HICON icon) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return -1;
  BITMAP bm = {};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bm.bmWidth;
}

}  // namespace

TEST_F(ThemeResourcesTest, PensAndBrushesAreMadeOnceFromTheFirstColour) {
  // First, a middle and last valid index: the table runs from 1 to 88.
  for (UINT index : {1u, 29u, 88u}) {
    HPEN pen = res().GetPen(index);
    ASSERT_NE(pen, nullptr) << index;
    EXPECT_EQ(res().GetPen(index), pen);
    LOGPEN lp = {};
    GetObjectW(pen, sizeof(lp), &lp);
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(lp.lopnWidth.x, 1);
    EXPECT_EQ(lp.lopnColor, res().GetColor(index));

    HBRUSH brush = res().GetBrush(index);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(res().GetBrush(index), brush);
    LOGBRUSH lb = {};
    GetObjectW(brush, sizeof(lb), &lb);
    EXPECT_EQ(lb.lbColor, res().GetColor(index));
  }
  // Just outside both ends of the table, plus the largest UINT, which would pass a signed
  // upper-bound check as -1.
  for (UINT index : {0u, 89u, 90u, 0xFFFFFFFFu}) {
    EXPECT_EQ(res().GetPen(index), nullptr) << index;
    EXPECT_EQ(res().GetBrush(index), nullptr) << index;
    EXPECT_EQ(res().GetColor(index), 0u) << index;
  }
}

TEST_F(ThemeResourcesTest, ColourTableAndPairs) {
  EXPECT_EQ(res().GetColor(1), 0xEBEFEFu);
  // A valid entry can be 0 too, so a zero from GetColor does not by itself mean a bad index.
  EXPECT_EQ(res().GetColor(2), 0u);
  EXPECT_EQ(res().GetColor(38), 0x8C8C8Cu);
  // COLORREF is laid out as 0x00BBGGRR, so 0xFF0000 is pure blue, not red.
  EXPECT_EQ(res().GetColor(81), 0xFF0000u);
  EXPECT_EQ(res().GetColor(88), 0xF7F4F0u);

  // Rows 29 and 31 hold the same two colours in opposite order, which catches swapped outputs. Row
  // 1 has 0 as its second colour and still succeeds.
  struct Case {
    UINT index;
    COLORREF first, second;
  } cases[] = {{29, 0xFCFAFA, 0xE3D7D7}, {31, 0xE3D7D7, 0xFCFAFA}, {14, 0xFFFBFF, 0xD7E7E9}, {1, 0xEBEFEF, 0}};
  for (const Case& c : cases) {
    // No row expects 1, so an output the call forgot to write is noticed.
    COLORREF first = 1, second = 1;
    EXPECT_TRUE(res().GetColorPair(c.index, &first, &second)) << c.index;
    EXPECT_EQ(first, c.first) << c.index;
    EXPECT_EQ(second, c.second) << c.index;
  }
  // A rejected index must leave the caller's variables untouched, hence the recognisable 7 and 8.
  COLORREF first = 7, second = 8;
  EXPECT_FALSE(res().GetColorPair(0, &first, &second));
  EXPECT_FALSE(res().GetColorPair(89, &first, &second));
  EXPECT_EQ(first, 7u);
  EXPECT_EQ(second, 8u);
}

TEST_F(ThemeResourcesTest, FontsAreTheStockGuiFontWithTheirSizes) {
  LOGFONTW stock = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock);
  // Bold adds 700 to the stock weight instead of replacing it: a stock weight of 400 gives 1100.
  // Fonts 12 and 20 have the fixed weights 700 and 800.
  const LONG normal = stock.lfWeight, bold = stock.lfWeight + 700;
  // Negative heights give the character height; a positive value would mean the cell height, which
  // includes internal leading.
  struct Case {
    UINT index;
    LONG height, weight;
    BYTE underline;
  } cases[] = {{1, -12, normal, 0}, {2, -12, bold, 0},   {5, -12, normal, 1}, {7, -16, bold, 0},
               {12, -12, 700, 0},   {17, -17, normal, 0}, {20, -20, 800, 0}};
  for (const Case& c : cases) {
    HFONT font = res().GetFont(c.index);
    ASSERT_NE(font, nullptr) << c.index;
    EXPECT_EQ(res().GetFont(c.index), font);
    LOGFONTW lf = FontOf(font);
    EXPECT_EQ(lf.lfHeight, c.height) << c.index;
    EXPECT_EQ(lf.lfWeight, c.weight) << c.index;
    EXPECT_EQ(lf.lfUnderline, c.underline) << c.index;
    EXPECT_EQ(lf.lfCharSet, stock.lfCharSet) << c.index;
    EXPECT_STREQ(lf.lfFaceName, L"\x5B8B\x4F53") << c.index;
  }
  // The empty entries are all-zero records: the system's default font.
  LOGFONTW zero = {};
  for (UINT index : {9u, 10u, 11u, 18u, 19u}) {
    HFONT font = res().GetFont(index);
    ASSERT_NE(font, nullptr) << index;
    LOGFONTW lf = FontOf(font);
    EXPECT_EQ(std::memcmp(&lf, &zero, sizeof(lf)), 0) << index;
  }
  // Valid font indices are 1 to 20. An empty entry inside that range still yields a font, while an
  // index outside it yields null.
  EXPECT_EQ(res().GetFont(0), nullptr);
  EXPECT_EQ(res().GetFont(21), nullptr);
}

TEST_F(ThemeResourcesTest, TextMetricsNeedTheStartWindowOnceThenComeFromTheCache) {
  TEXTMETRICW tm = {};
  // Index and pointer are checked even though a usable window is supplied.
  EXPECT_EQ(res().GetTextMetrics(0, &tm, startWindow_), E_INVALIDARG);
  EXPECT_EQ(res().GetTextMetrics(21, &tm, startWindow_), E_INVALIDARG);
  EXPECT_EQ(res().GetTextMetrics(4, nullptr, startWindow_), E_POINTER);
  EXPECT_EQ(res().GetTextMetrics(4, &tm, nullptr), E_FAIL);  // nothing cached
  // Asked again because a failed call must not leave a cache entry that lets the next one succeed.
  EXPECT_EQ(res().GetTextMetrics(4, &tm, nullptr), E_FAIL);

  // The font measured in the start window's DC.
  HDC dc = GetDC(startWindow_);
  // The old font goes back into the DC before the release, so the cached font is not left selected
  // there.
  HGDIOBJ old = SelectObject(dc, res().GetFont(4));
  TEXTMETRICW expected = {};
  GetTextMetricsW(dc, &expected);
  SelectObject(dc, old);
  ReleaseDC(startWindow_, dc);

  ASSERT_EQ(res().GetTextMetrics(4, &tm, startWindow_), S_OK);
  EXPECT_GT(tm.tmHeight, 0);
  EXPECT_EQ(std::memcmp(&tm, &expected, sizeof(tm)), 0);

  // With the window gone, the next answer can only come from the cache.
  DestroyWindow(startWindow_);
  startWindow_ = nullptr;
  TEXTMETRICW again = {};
  ASSERT_EQ(res().GetTextMetrics(4, &again, nullptr), S_OK);
  EXPECT_EQ(std::memcmp(&again, &expected, sizeof(again)), 0);
  EXPECT_EQ(res().GetTextMetrics(5, &again, nullptr), E_FAIL);  // another font: not measured yet
}

TEST_F(ThemeResourcesTest, IconSizesSelectTheStrips) {
  // Sizes 24 and 32 are accepted but still deliver 16-pixel icons; 50 uses the large strip.
  struct Case {
    int size, width;
  } cases[] = {{16, 16}, {24, 16}, {32, 16}, {50, 50}};
  for (const Case& c : cases) {
    HICON icon = res().GetIcon(0, c.size);
    ASSERT_NE(icon, nullptr) << c.size;
    EXPECT_EQ(IconWidth(icon), c.width) << c.size;
    DestroyIcon(icon);
  }
  // Other sizes are refused, not rounded to the nearest strip: 48 does not become 50.
  for (int size : {0, 20, 48, 64}) EXPECT_EQ(res().GetIcon(0, size), nullptr) << size;
  // Icon indices start at 0, unlike those of colours and fonts, so 16 is one past the last small
  // icon.
  EXPECT_EQ(res().GetIcon(16, 16), nullptr);  // the small strip has 16 icons
  EXPECT_EQ(res().GetIcon(12, 50), nullptr);  // the large one 12
}

TEST_F(ThemeResourcesTest, IconsKeepTheirColoursAndTheMaskColourIsTransparent) {
  // Colours of make_images.py: icon 3 yellow, icon 11 teal.
  struct Case {
    int index, size;
    COLORREF centre;
  } cases[] = {{3, 16, RGB(255, 200, 0)}, {11, 16, RGB(0, 128, 128)}, {3, 50, RGB(255, 200, 0)}};
  for (const Case& c : cases) {
    // On a white background, a pixel the icon's mask leaves transparent stays white. For size 16
    // the test reads the centre at (8, 8) and the corners at (0, 0) and (15, 15).
    dib_.Clear(kWhite);
    HICON icon = res().GetIcon(c.index, c.size);
    ASSERT_NE(icon, nullptr);
    DrawIconEx(dib_.dc(), 0, 0, icon, c.size, c.size, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
    EXPECT_EQ(dib_.Pixel(c.size / 2, c.size / 2), c.centre) << c.index;
    EXPECT_EQ(dib_.Pixel(0, 0), kWhite) << c.index;
    EXPECT_EQ(dib_.Pixel(c.size - 1, c.size - 1), kWhite) << c.index;
  }
}

TEST_F(ThemeResourcesTest, IconsNeedAHostSiteWithAModule) {
  // Two separate failures are tried: no site at all, then a site whose module is null.
  GetThemeRegistry()->ReleaseHostSite();
  EXPECT_EQ(res().GetIcon(0, 16), nullptr);
  TestHostSite noModule;
  noModule.module = nullptr;
  GetThemeRegistry()->SetHostSite(&noModule);
  EXPECT_EQ(res().GetIcon(0, 16), nullptr);
  // The registry must let go of noModule before this local object goes out of scope.
  GetThemeRegistry()->ReleaseHostSite();
  // A site that comes later still gets its icons.
  GetThemeRegistry()->SetHostSite(&site_);
  HICON icon = res().GetIcon(0, 16);
  EXPECT_NE(icon, nullptr);
  if (icon) DestroyIcon(icon);
}

TEST_F(ThemeResourcesTest, WindowMetricsAndUIFlags) {
  UIWindowMetrics m = {};
  ASSERT_EQ(res().GetWindowMetrics(&m), S_OK);
  EXPECT_EQ(m.scrollBarWidth, GetSystemMetrics(SM_CXVSCROLL));
  // The minimum track size is a fixed 500 by 500, while the other metrics follow the system.
  EXPECT_EQ(m.minTrackWidth, 500);
  EXPECT_EQ(m.minTrackHeight, 500);
  EXPECT_EQ(m.maxWidth, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(m.maxHeight, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(res().GetWindowMetrics(nullptr), E_POINTER);

  BYTE* flags = nullptr;
  ASSERT_EQ(res().GetUIFlags(&flags), S_OK);
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[1], 0);
  // Two different bytes reveal their order: little-endian 0x0201 is stored as 01, then 02.
  WORD value = 0x0201;
  res().SetUIFlags(&value);
  EXPECT_EQ(flags[0], 1);  // the same two bytes, seen through the first pointer
  EXPECT_EQ(flags[1], 2);
  // Null is ignored and the earlier flags stay.
  res().SetUIFlags(nullptr);
  EXPECT_EQ(flags[0], 1);
  EXPECT_EQ(res().GetUIFlags(nullptr), E_POINTER);
}

TEST_F(ThemeResourcesTest, SkinBitmapsComeFromTheSkinFolderBesideTheHost) {
  std::wstring folder;
  ASSERT_EQ(GetModuleDirectory(L"skin", nullptr, folder), S_OK);
  // The result is not checked, as the call also fails when the folder already exists.
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring path = folder + L"\\theme_resources_test.bmp";
  // A 3 x 2 bitmap, 24 bits per pixel (rows padded to 12 bytes).
  const BYTE bmp[] = {'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                      40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0};
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bmp, sizeof(bmp), &written, nullptr);
  // The file was opened without sharing, so it must be closed before the loader can open it.
  CloseHandle(file);

  HBITMAP bitmap = res().LoadSkinBitmap(L"theme_resources_test.bmp", 0);
  ASSERT_NE(bitmap, nullptr);
  BITMAP bm = {};
  GetObjectW(bitmap, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  DeleteObject(bitmap);

  EXPECT_EQ(res().LoadSkinBitmap(L"no_such_skin.bmp", 0), nullptr);
  EXPECT_EQ(res().LoadSkinBitmap(nullptr, 0), nullptr);
  // The file is still on disk here, so the null below comes from the missing site and not from a
  // missing file. That is why the delete comes last.
  GetThemeRegistry()->ReleaseHostSite();
  EXPECT_EQ(res().LoadSkinBitmap(L"theme_resources_test.bmp", 0), nullptr);  // no host site
  DeleteFileW(path.c_str());
}
