/*
 * Serves the engine's shared colors, pens, brushes, fonts, icons, window metrics and skin bitmaps.
 * The constructor fills the color and font tables, while GDI objects, text metrics and icon lists
 * are made on first request and kept. Pens, brushes, fonts and icon lists belong to this object
 * and are freed by its destructor. Color and font indexes start at 1, and slot 0 of those arrays
 * is unused.
 */
#include "theme_resources.h"

#include <cstring>
#include <string>

#include "host_resources.h"
#include "string_util.h"
#include "theme_registry.h"

namespace {

// First colours of entries 1 to 88.
const COLORREF kFirstColors[CUIThemeResources::kColorCount] = {
    0xEBEFEF, 0,        0xEEEEEE, 0,        0x506060, 0,        0,        0,
    0,        0,        0,        0xFFFBFF, 0,        0xFFFBFF, 0xFFFBFF, 0xB5A694,
    0,        0,        0,        0xD5D9E5, 0xC8C8C8, 0xB7B8B8, 0xEEEEEE, 0x748583,
    0x90A09F, 0x666666, 0,        0,        0xFCFAFA, 0xF8F8F8, 0xE3D7D7, 0,
    0x140000, 0xCCCCCC, 0xBD9E7B, 0xBD9E7B, 0xCCCCCC, 0x8C8C8C, 0xFFFFFF, 0xE7C3AD,
    0xFFFFFF, 0xFFFFFF, 0xFFF5E9, 0xF6F2F2, 0xFFFFFF, 0xBD9E7B, 0xBD9E7B, 0xCCCCCC,
    0,        0,        0xCCCCCC, 0,        0xAC8872, 0x9C7964, 0x9C7964, 0x886550,
    0x7A3700, 0x7A3700, 0x7A3700, 0x7A3700, 0xFFFFFF, 0xFFFBFF, 0xFFFBFF, 0xFFFBFF,
    0,        0xAAA6A7, 0xAAA6A7, 0xAC8872, 0xFFFFFF, 0xE7C0AB, 0x7A3700, 0xD7E7E9,
    0xC9DBDA, 0xB1C1C5, 0,        0xFFF3E6, 0xC69E8C, 0xC69E8C, 0x6E4141, 0x640000,
    0xFF0000, 0,        0xCCFFFF, 0xCCCCFF, 0x779291, 0xB3C4C3, 0xFFFFFF, 0xF7F4F0,
};

// The entries whose second colour is not black.
const struct {
  // Index as callers pass it, counted from 1, unlike the positions in kFirstColors.
  UINT index;
  COLORREF color;
} kSecondColors[] = {
    {14, 0xD7E7E9}, {20, 0xBBC7C9}, {29, 0xE3D7D7}, {30, 0xD6D6D6},
    {31, 0xFCFAFA}, {45, 0xFFF2EC}, {72, 0x939696}, {76, 0xFFFFFF},
};

// Fonts copied from the stock GUI font: height, weight (kStockWeight for
// the stock font's, kStockBold for that plus 700), underline.
const LONG kStockWeight = -1;
const LONG kStockBold = -2;
// Negative heights ask for character height rather than cell height. Indexes not listed, such as
// 9, keep the zeroed LOGFONT set by FillFonts, which leaves the choice of font to GDI.
const struct {
  UINT index;
  LONG height;
  LONG weight;
  BYTE underline;
} kFonts[] = {
    {1, -12, kStockWeight, 0},  {2, -12, kStockBold, 0},    {3, -12, kStockWeight, 0},
    {4, -14, kStockWeight, 0},  {5, -12, kStockWeight, 1},  {6, -14, kStockBold, 0},
    {7, -16, kStockBold, 0},    {8, -16, kStockWeight, 0},  {12, -12, 700, 0},
    {13, -13, kStockWeight, 0}, {14, -14, kStockWeight, 0}, {15, -15, kStockWeight, 0},
    {16, -16, kStockWeight, 0}, {17, -17, kStockWeight, 0}, {20, -20, 800, 0},
};

const wchar_t kFaceName[] = L"\x5B8B\x4F53";  // SimSun

// Positions match iconLists_, so a new size needs a matching kIconListCount.
const int kIconSizes[] = {16, 24, 32, 50};

// Zero is rejected, and kColorCount itself is valid. Every color, pen and brush access passes
// through this check.
bool ColorInRange(UINT index) { return index >= 1 && index <= CUIThemeResources::kColorCount; }
bool FontInRange(UINT index) { return index >= 1 && index <= CUIThemeResources::kFontCount; }

}  // namespace

CUIThemeResources::CUIThemeResources() {
  // The cleared arrays mean "not made yet" to the getters, and the destructor skips null handles.
  std::memset(colors_, 0, sizeof(colors_));
  std::memset(pens_, 0, sizeof(pens_));
  std::memset(brushes_, 0, sizeof(brushes_));
  std::memset(fontCache_, 0, sizeof(fontCache_));
  std::memset(metrics_, 0, sizeof(metrics_));
  std::memset(iconLists_, 0, sizeof(iconLists_));
  std::memset(uiFlags_, 0, sizeof(uiFlags_));

  // Shifts from the zero-based table: entry 14 takes kFirstColors[13], 0xFFFBFF, and the next loop
  // gives it the second color 0xD7E7E9. COLORREF keeps red in the low byte, so entry 81, 0xFF0000,
  // is blue.
  for (UINT i = 1; i <= kColorCount; ++i) colors_[i][0] = kFirstColors[i - 1];
  for (const auto& second : kSecondColors) colors_[second.index][1] = second.color;
  FillFonts();

  windowMetrics_.scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
  windowMetrics_.minTrackWidth = 500;
  windowMetrics_.minTrackHeight = 500;
  windowMetrics_.maxWidth = GetSystemMetrics(SM_CXSCREEN);
  windowMetrics_.maxHeight = GetSystemMetrics(SM_CYSCREEN);

  // The common controls library has to be ready before LoadIconLists builds image lists.
  InitCommonControls();
  // Stays loaded: the gradient helper resolves GradientFill in it.
  LoadLibraryW(L"msimg32.dll");
}

// Handles given out by the getters end here, so none may still be in use or selected into a device
// context.
CUIThemeResources::~CUIThemeResources() {
  for (UINT i = 1; i <= kColorCount; ++i) {
    if (pens_[i]) DeleteObject(pens_[i]);
    if (brushes_[i]) DeleteObject(brushes_[i]);
  }
  for (UINT i = 1; i <= kFontCount; ++i) {
    if (fontCache_[i]) DeleteObject(fontCache_[i]);
  }
  for (HIMAGELIST list : iconLists_) {
    if (list) ImageList_Destroy(list);
  }
}

void CUIThemeResources::FillFonts() {
  std::memset(fonts_, 0, sizeof(fonts_));
  LOGFONTW stock;
  std::memset(&stock, 0, sizeof(stock));
  // If the stock font cannot be read, stock stays zeroed and the listed fonts still get their
  // heights and face name.
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock);
  // Replaces the face before the loop, so every listed font copies it.
  lstrcpynW(stock.lfFaceName, kFaceName, LF_FACESIZE);
  for (const auto& font : kFonts) {
    LOGFONTW& lf = fonts_[font.index];
    // Copies all fields first. The lines below then override height, weight and underline.
    lf = stock;
    lf.lfHeight = font.height;
    if (font.weight == kStockWeight) {
      lf.lfWeight = stock.lfWeight;
    } else if (font.weight == kStockBold) {
      lf.lfWeight = stock.lfWeight + 700;
    } else {
      lf.lfWeight = font.weight;
    }
    lf.lfUnderline = font.underline;
  }
}

// Made once per index from the first color and then shared. Callers must not delete it.
HPEN CUIThemeResources::GetPen(UINT index) {
  if (!ColorInRange(index)) return nullptr;
  // A failed creation leaves null in the slot, so the next call tries again.
  if (!pens_[index]) pens_[index] = CreatePen(PS_SOLID, 1, colors_[index][0]);
  return pens_[index];
}

HBRUSH CUIThemeResources::GetBrush(UINT index) {
  if (!ColorInRange(index)) return nullptr;
  if (!brushes_[index]) brushes_[index] = CreateSolidBrush(colors_[index][0]);
  return brushes_[index];
}

COLORREF CUIThemeResources::GetColor(UINT index) { return ColorInRange(index) ? colors_[index][0] : 0; }

// Either pointer may be null when only one color is wanted. Out of range, both are left untouched.
BOOL CUIThemeResources::GetColorPair(UINT index, COLORREF* first, COLORREF* second) {
  if (!ColorInRange(index)) return FALSE;
  if (first) *first = colors_[index][0];
  if (second) *second = colors_[index][1];
  return TRUE;
}

HFONT CUIThemeResources::GetFont(UINT index) {
  if (!FontInRange(index)) return nullptr;
  // Created from the LOGFONT prepared by FillFonts. The handle stays with this object.
  if (!fontCache_[index]) fontCache_[index] = CreateFontIndirectW(&fonts_[index]);
  return fontCache_[index];
}

// Measures a font once, in the start window's device context, and answers later calls from the
// cache. After that startWindow may be null.
HRESULT CUIThemeResources::GetTextMetrics(int fontIndex, TEXTMETRICW* out, HWND startWindow) {
  if (fontIndex < 1 || fontIndex > static_cast<int>(kFontCount)) return E_INVALIDARG;
  if (!out) return E_POINTER;
  TEXTMETRICW& cached = metrics_[fontIndex];
  // Height 0 marks a font not measured yet.
  if (cached.tmHeight == 0) {
    // GetDC(null) would be the screen's: no start window, no measuring.
    if (!startWindow) return E_FAIL;
    HDC dc = GetDC(startWindow);
    if (!dc) return E_FAIL;
    HGDIOBJ old = SelectObject(dc, GetFont(fontIndex));
    TEXTMETRICW measured;
    BOOL ok = ::GetTextMetricsW(dc, &measured);
    // The cached font must be deselected before the context is released, as it outlives this call.
    if (old) SelectObject(dc, old);
    ReleaseDC(startWindow, dc);
    if (!ok) return E_FAIL;
    cached = measured;
  }
  *out = cached;
  return S_OK;
}

// Fills only the empty slots, so a list that failed to load is tried again on the next call. The
// result tells only whether the resource module was there, so GetIcon checks the list itself.
bool CUIThemeResources::LoadIconLists() {
  HINSTANCE module = GetHostResourceModule();
  if (!module) return false;
  for (int i = 0; i < kIconListCount; ++i) {
    if (iconLists_[i]) continue;
    // The 24 and 32 lists hold the 16-pixel strip too.
    bool large = kIconSizes[i] == 50;
    // The bitmap is cut into images of the given width, and magenta pixels become transparent.
    iconLists_[i] = ImageList_LoadImageW(module, MAKEINTRESOURCEW(large ? 202 : 201), large ? 50 : 16, 0,
                                         RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
  }
  return true;
}

// The size must be one of kIconSizes. Asking for 32 finds the third list, whose images are 16
// pixels wide. ImageList_GetIcon makes a new icon that the caller must destroy.
HICON CUIThemeResources::GetIcon(int iconIndex, int size) {
  if (!LoadIconLists()) return nullptr;
  for (int i = 0; i < kIconListCount; ++i) {
    if (kIconSizes[i] == size) {
      return iconLists_[i] ? ImageList_GetIcon(iconLists_[i], iconIndex, ILD_NORMAL) : nullptr;
    }
  }
  return nullptr;
}

HRESULT CUIThemeResources::GetWindowMetrics(UIWindowMetrics* out) {
  if (!out) return E_POINTER;
  *out = windowMetrics_;
  return S_OK;
}

// Hands out the internal array, not a copy: later SetUIFlags calls show through the pointer, and
// writes through it change the flags.
HRESULT CUIThemeResources::GetUIFlags(BYTE** out) {
  if (!out) return E_POINTER;
  *out = uiFlags_;
  return S_OK;
}

void CUIThemeResources::SetUIFlags(const WORD* flags) {
  if (!flags) return;
  // Low byte first: 0x0102 stores 0x02 and then 0x01.
  uiFlags_[0] = LOBYTE(*flags);
  uiFlags_[1] = HIBYTE(*flags);
}

// Loads a file from the skin folder of the module directory, so "a.bmp" is looked up as
// skin\a.bmp. Nothing is loaded without a host site. The bitmap is not cached, and the caller must
// delete it.
HBITMAP CUIThemeResources::LoadSkinBitmap(LPCWSTR name, long /*ignored*/) {
  if (!name) return nullptr;
  CThemeRegistry* registry = GetThemeRegistry();
  if (!registry || !registry->GetHostSite()) return nullptr;
  std::wstring path;
  if (FAILED(GetModuleDirectory((std::wstring(L"skin\\") + name).c_str(), nullptr, path))) return nullptr;
  return static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}
