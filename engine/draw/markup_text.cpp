// The markup text renderer: runs of text with tags for colours, fonts,
// icons, rules, indents, links and hover colours, on one or more lines.
#include "draw_helpers.h"

#include <algorithm>
#include <string>

#include "host_resources.h"
#include "markup_syntax.h"

namespace {

const int kMeasureRight = 9999;
const wchar_t kEllipsis[] = L"...";

bool IsHexDigit(wchar_t c) { return IsMarkupDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }
int HexValue(wchar_t c) {
  if (IsMarkupDigit(c)) return c - L'0';
  return (c | 0x20) - L'a' + 10;
}
int LineHeightOf(const TEXTMETRICW& tm) { return tm.tmHeight + tm.tmExternalLeading; }

// One walk over the text; measures only when DT_CALCRECT is set. The
// text is a private copy and every look-ahead stops at its end.
class MarkupWalk {
 public:
  MarkupWalk(HDC dc, IUITheme* theme, RECT* rect, const wchar_t* text, int colorIndex, RECT* areas, int areaCount,
             const RECT& hover, UINT flags)
      : dc_(dc), theme_(theme), rc_(*rect), text_(text), colorIndex_(colorIndex), areas_(areas),
        areaCount_(areaCount), hover_(hover), flags_(flags), drawing_(!(flags & DT_CALCRECT)) {}

  void Run();
  // Whether the walk stopped before the end of the text.
  bool LeftOver() const { return At(pos_) != 0; }
  int X() const { return x_; }
  int Bottom() const { return hasIcon_ ? std::max(y_ + lineHeight_, iconBottom_) : y_ + lineHeight_; }

 private:
  wchar_t At(size_t i) const { return i < text_.size() ? text_[i] : 0; }
  bool LineBreakAt(size_t i) const { return At(i) == L'\n' || (At(i) == L'\\' && At(i + 1) == L'n'); }
  int Width(const wchar_t* s, int n) const {
    SIZE size = {};
    if (n > 0) GetTextExtentPoint32W(dc_, s, n, &size);
    return size.cx;
  }
  bool Metrics(int fontIndex, TEXTMETRICW* out) const { return SUCCEEDED(theme_->GetTextMetrics(fontIndex, out)); }
  void SelectFont(int fontIndex) {
    if (HFONT font = theme_->GetFont(fontIndex)) SelectObject(dc_, font);
  }
  COLORREF ThemeColor(int index) const { return index == kNoColor ? 0 : theme_->GetColor(index); }

  bool SkipPastParen(size_t from);
  bool ReadNumber(size_t* i, int* out) const;
  bool ReadColor(size_t* i, COLORREF* out) const;
  bool EndLine();
  bool Tag();
  void ClosingTag(wchar_t letter);
  void OpeningTag(wchar_t letter, size_t args);
  void FontTag(int fontIndex);
  void IconTag(size_t args);
  void AfterIcon(int size);
  size_t CutText(size_t from);
  void Character(const wchar_t* s);
  void TextRun();
  void TestHover(const wchar_t* run, int count);

  HDC dc_;
  IUITheme* theme_;
  const RECT rc_;
  std::wstring text_;
  int colorIndex_;
  RECT* areas_;
  int areaCount_;
  int written_ = 0;
  RECT hover_;
  UINT flags_;
  bool drawing_;
  POINT cursor_ = {};

  size_t pos_ = 0;
  TEXTMETRICW tm_ = {};
  int lineHeight_ = 0;
  int x_ = 0, y_ = 0, indent_ = 0;
  bool linkOpen_ = false, hoverLink_ = false;
  int linkLeft_ = 0, linkTop_ = 0;
  bool hoverMode_ = false;
  COLORREF hoverColor_ = 0;
  int hoverTests_ = 0;
  bool hasIcon_ = false;
  int iconBottom_ = 0;
};

void MarkupWalk::Run() {
  if (!IsRectEmpty(&hover_)) GetCursorPos(&cursor_);
  if (!Metrics(1, &tm_)) tm_ = TEXTMETRICW();
  lineHeight_ = LineHeightOf(tm_);
  x_ = rc_.left;
  y_ = rc_.top;
  linkLeft_ = x_;
  linkTop_ = y_;
  for (;;) {
    wchar_t c = At(pos_);
    if (!c) break;
    if (x_ >= rc_.right || LineBreakAt(pos_)) {
      if (!EndLine()) break;
      continue;
    }
    if (c == L'(') {
      size_t before = pos_;
      if (!Tag()) break;  // a tag that is not closed ends the text
      if (pos_ != before) continue;
      TextRun();  // not a tag: ordinary text
    } else if (c == L'&') {
      ++pos_;
      if (flags_ & DT_NOPREFIX) Character(L"&");
    } else if (c == L' ') {
      ++pos_;
      Character(L" ");
    } else {
      TextRun();
    }
  }
}

// False when the text ends here.
bool MarkupWalk::EndLine() {
  if (linkOpen_ && written_ < areaCount_) areas_[written_++] = {linkLeft_, linkTop_, x_, y_ + tm_.tmHeight};
  if (flags_ & DT_SINGLELINE) return false;
  if (At(pos_) == L'\n') {
    ++pos_;
  } else if (LineBreakAt(pos_)) {
    pos_ += 2;
  }
  y_ += lineHeight_ - tm_.tmDescent;
  x_ = rc_.left + indent_;
  linkLeft_ = x_;
  linkTop_ = y_;
  lineHeight_ = LineHeightOf(tm_);
  if (x_ >= rc_.right) return false;
  while (At(pos_) == L' ') ++pos_;
  return true;
}

// Moves past the next ")" at or after from; false when there is none.
bool MarkupWalk::SkipPastParen(size_t from) {
  size_t close = text_.find(L')', std::min(from, text_.size()));
  if (close == std::wstring::npos) {
    pos_ = text_.size();
    return false;
  }
  pos_ = close + 1;
  return true;
}

bool MarkupWalk::ReadNumber(size_t* i, int* out) const {
  size_t j = *i;
  bool negative = At(j) == L'-';
  if (negative) ++j;
  if (!IsMarkupDigit(At(j))) return false;
  int value = 0;
  for (; IsMarkupDigit(At(j)); ++j) {
    if (value < 100000000) value = value * 10 + (At(j) - L'0');
  }
  *out = negative ? -value : value;
  *i = j;
  return true;
}

// "#RRGGBB" or a theme colour index.
bool MarkupWalk::ReadColor(size_t* i, COLORREF* out) const {
  if (At(*i) != L'#') {
    int index = 0;
    if (!ReadNumber(i, &index)) return false;
    *out = ThemeColor(index);
    return true;
  }
  size_t j = *i + 1;
  int value = 0, digits = 0;
  for (; digits < 6 && IsHexDigit(At(j)); ++j, ++digits) value = value * 16 + HexValue(At(j));
  if (!digits) return false;
  *out = RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  *i = j;
  return true;
}

// At "(": handles a tag or a closing tag and moves past it; leaves the
// position for ordinary text. False when the text ends inside a tag.
bool MarkupWalk::Tag() {
  wchar_t letter = At(pos_ + 1);
  if (letter == L'/' && IsMarkupTagLetter(At(pos_ + 2))) {
    ClosingTag(At(pos_ + 2));
    return SkipPastParen(pos_ + 3);
  }
  wchar_t after = At(pos_ + 2);
  if (!IsMarkupTagLetter(letter) || (after != L' ' && after != L')')) return true;
  // Arguments follow the space; the cut text of "(z)" follows the ")".
  size_t args = pos_ + 3;
  if (letter == L'z') return SkipPastParen(CutText(args));
  OpeningTag(letter, after == L' ' ? args : std::wstring::npos);
  return SkipPastParen(pos_ + 2);
}

void MarkupWalk::ClosingTag(wchar_t letter) {
  if (letter == L'c' || letter == L'm') SetTextColor(dc_, ThemeColor(colorIndex_));
  if (letter == L'm') hoverMode_ = false;
}

// args: where the arguments start, npos for none.
void MarkupWalk::OpeningTag(wchar_t letter, size_t args) {
  int number = 0;
  COLORREF color = 0;
  switch (letter) {
    case L'a': {
      TEXTMETRICW link;
      if (Metrics(5, &link)) tm_ = link;
      lineHeight_ = std::max(lineHeight_, LineHeightOf(tm_)) + 1;
      linkLeft_ = x_;
      linkTop_ = y_;
      if (hoverMode_) {
        hoverLink_ = true;
      } else {
        linkOpen_ = true;
        SelectFont(5);
      }
      break;
    }
    case L'b':
      FontTag(2);
      break;
    case L'c':
      if (ReadColor(&args, &color)) SetTextColor(dc_, color);
      break;
    case L'f':
      if (ReadNumber(&args, &number)) FontTag(number);
      break;
    case L'h':
      if (drawing_) {
        if (HPEN pen = theme_->GetPen(85)) SelectObject(dc_, pen);
        MoveToEx(dc_, x_, y_ + 5, nullptr);
        LineTo(dc_, rc_.right - indent_, y_ + 5);
      }
      lineHeight_ = 12;
      break;
    case L'm':
      if (ReadColor(&args, &color)) {
        hoverMode_ = true;
        hoverColor_ = color;
      }
      break;
    case L'p':
      ReadNumber(&args, &number);
      lineHeight_ = std::max(lineHeight_, LineHeightOf(tm_)) - number;
      indent_ = 0;
      SelectFont(1);
      SetTextColor(dc_, ThemeColor(colorIndex_));
      x_ = rc_.right;
      break;
    case L'x':
      if (ReadNumber(&args, &number)) {
        indent_ = number;
        if (x_ < rc_.left + number) x_ = rc_.left + number;
      }
      break;
    case L'i':
      IconTag(args);
      break;
    default:
      break;  // no effect
  }
}

void MarkupWalk::FontTag(int fontIndex) {
  SelectFont(fontIndex);
  TEXTMETRICW tm;
  if (!Metrics(fontIndex, &tm)) return;
  tm_ = tm;
  lineHeight_ = std::max(lineHeight_, LineHeightOf(tm_));
}

// "(i N [S])": theme icon N at size S; "(i name)": the host's icon resource.
void MarkupWalk::IconTag(size_t args) {
  size_t i = args;
  int index = 0;
  if (ReadNumber(&i, &index)) {
    int size = 16;
    while (At(i) == L' ') ++i;
    ReadNumber(&i, &size);
    size = std::max(size, 16);
    if (drawing_) {
      if (HICON icon = theme_->GetIcon(index, size)) {
        DrawIconEx(dc_, x_, y_, icon, size, size, 0, nullptr, DI_NORMAL);
        DestroyIcon(icon);
      }
    }
    AfterIcon(size);
    return;
  }
  std::wstring name;
  for (; IsMarkupIconNameChar(At(i)); ++i) name += At(i);
  HICON icon = HostMarkupIcon(name.c_str());
  if (!icon) return;
  int size = IconSize(icon).cx;
  if (size <= 0) return;
  if (drawing_) DrawIconEx(dc_, x_, y_, icon, size, size, 0, nullptr, DI_NORMAL);
  AfterIcon(size);
}

void MarkupWalk::AfterIcon(int size) {
  PlaceMarkupIcon(size, rc_.left, y_, &x_, &indent_, &lineHeight_, &iconBottom_);
  hasIcon_ = true;
}

// "(z ...)": as much of the text up to the next "(", newline or end as fits
// with "..." after it. Returns where that text ends.
size_t MarkupWalk::CutText(size_t from) {
  size_t end = from;
  while (At(end) && At(end) != L'(' && At(end) != L'\n') ++end;
  int length = static_cast<int>(end - from);
  if (length <= 0) return end;
  const wchar_t* s = text_.c_str() + from;
  int room = rc_.right - x_ - Width(kEllipsis, 3);
  int fit = 0;
  SIZE size = {};
  if (room > 0) GetTextExtentExPointW(dc_, s, length, room, &fit, nullptr, &size);
  int width = Width(s, fit);
  if (drawing_) {
    if (fit > 0) TextOutW(dc_, x_, y_, s, fit);
    if (fit < length) TextOutW(dc_, x_ + width, y_, kEllipsis, 3);
  }
  x_ += width;
  return end;
}

void MarkupWalk::Character(const wchar_t* s) {
  if (drawing_) TextOutW(dc_, x_, y_, s, 1);
  x_ += Width(s, 1);
}

// A run up to the next "(", "&", line break or end (a "(" at its start
// belongs to it), cut where it reaches the right edge.
void MarkupWalk::TextRun() {
  size_t start = pos_;
  size_t end = start + 1;
  while (At(end) && At(end) != L'(' && At(end) != L'&' && !LineBreakAt(end)) ++end;
  const wchar_t* run = text_.c_str() + start;
  int length = static_cast<int>(end - start);
  int count = 1;
  bool full = false;
  for (; count <= length; ++count) {
    // A run that ends on the right edge fits: a rectangle cut to the
    // measured width (centred text) must not lose its last character.
    bool fits = x_ + count * tm_.tmMaxCharWidth < rc_.right || x_ + Width(run, count) <= rc_.right;
    if (!fits) break;
    TestHover(run, count);
  }
  if (count > length) {
    count = length;
  } else {
    // The character that does not fit is kept unless a break is found.
    int lastSpace = -1;
    for (int i = 0; i < count - 1; ++i) {
      if (run[i] == L' ') lastSpace = i;
    }
    if ((flags_ & DT_WORDBREAK) && lastSpace >= 0) {
      count = lastSpace + 1;
      full = true;
    } else if ((flags_ & DT_END_ELLIPSIS) && count > 7) {
      count -= 3;
      full = true;
    }
  }
  int width = Width(run, count);
  if (drawing_) {
    TextOutW(dc_, x_, y_, run, count);
    if (full && (flags_ & DT_END_ELLIPSIS)) TextOutW(dc_, x_ + width, y_, kEllipsis, 3);
  }
  x_ += width;
  if (full) x_ = std::max(x_, static_cast<int>(rc_.right));
  pos_ = start + count;
}

void MarkupWalk::TestHover(const wchar_t* run, int count) {
  if (!hoverMode_ || IsRectEmpty(&hover_)) return;
  if (++hoverTests_ < 2) return;
  RECT area = hover_;
  area.right = area.left + Width(run, count);
  if (!PtInRect(&area, cursor_)) return;
  SetTextColor(dc_, hoverColor_);
  if (hoverLink_) SelectFont(5);
}

}  // namespace

HICON HostMarkupIcon(const wchar_t* name) {
  HINSTANCE module = (name && *name) ? GetHostResourceModule() : nullptr;
  if (!module) return nullptr;
  return static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, 0, 0, LR_SHARED | LR_LOADTRANSPARENT));
}

int DrawMarkupText(HDC dc, IUITheme* theme, RECT* rect, const wchar_t* text, int colorIndex, int backColorIndex,
                   RECT* areas, int* areaCount, UINT flags) {
  if (!theme || !text || !rect || IsRectEmpty(rect)) return 0;
  bool drawing = !(flags & DT_CALCRECT);
  // Only as many entries as the caller counted are read or written.
  int count = (areas && areaCount && *areaCount > 0) ? *areaCount : 0;
  RECT hover = {};
  if (count > 0) hover = areas[0];

  HRGN savedClip = nullptr;
  int hadClip = 0;
  if (drawing) {
    savedClip = CreateRectRgn(0, 0, 0, 0);
    hadClip = savedClip ? GetClipRgn(dc, savedClip) : -1;
    IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  }
  HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
  if (HFONT font = theme->GetFont(1)) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colorIndex == kNoColor ? 0 : theme->GetColor(colorIndex));

  if (drawing && (flags & DT_SINGLELINE)) {
    RECT measured = {0, 0, kMeasureRight, 100};
    int none = 0;
    DrawMarkupText(dc, theme, &measured, text, colorIndex, kNoColor, nullptr, &none, flags | DT_CALCRECT);
    int mw = measured.right, mh = measured.bottom;
    if (flags & DT_VCENTER) {
      rect->top = rect->top + (rect->bottom - rect->top) / 2 - mh / 2;
      rect->bottom = rect->top + mh;
    }
    int free = (rect->right - rect->left) - mw;
    if (flags & DT_CENTER) {
      int shift = free > 0 ? free / 2 : 3;
      rect->left += shift;
      rect->right -= shift;
      hover.left += free / 2;
    }
    if (flags & DT_RIGHT) {
      rect->left = rect->right - mw;
      hover.left += free;
    }
  }
  if (drawing && backColorIndex != kNoColor) {
    FillThemeRect(dc, theme, rect->left, rect->top, rect->right, rect->bottom, backColorIndex);
  }

  MarkupWalk walk(dc, theme, rect, text, colorIndex, areas, count, hover, flags);
  walk.Run();

  if (!drawing) {
    rect->bottom = walk.Bottom();
    if (rect->right >= kMeasureRight) rect->right = walk.X() + (walk.LeftOver() ? 3 : 0);
  }
  SelectObject(dc, oldFont);
  if (drawing) {
    SelectClipRgn(dc, hadClip == 1 ? savedClip : nullptr);
    if (savedClip) DeleteObject(savedClip);
  }
  return 0;
}
