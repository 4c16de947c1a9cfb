/*
 * Works out where the links of a cell's markup fall by walking the text with a current position,
 * line and font, as tags and words move them. For aligned single-line text LayoutLinks walks
 * twice: the first walk measures, the rectangle is shifted by the result, and the second walk
 * records the links. OpenTag writes a link's target and CloseLink its rectangle into the same
 * record before moving to the next. CountLinks gives the number of link tags, which can size the
 * array.
 */
#include "list_links.h"

#include <algorithm>
#include <cstring>

#include "draw_helpers.h"
#include "markup_syntax.h"

namespace {

const int kMeasureRight = 9999;

class LinkWalk {
 public:
  LinkWalk(HDC dc, IUITheme* theme, const RECT& rect, const wchar_t* text, ListLink* links, int n, UINT flags)
      : dc_(dc), theme_(theme), rc_(rect), text_(text), links_(links), n_(n), flags_(flags) {}

  void Run();
  // A bottom coordinate, not a height; the two agree in the measuring walk because its rectangle
  // starts at 0.
  int Bottom() const { return hasIcon_ ? std::max(lineTop_ + lineHeight_, iconBottom_) : lineTop_ + lineHeight_; }
  int X() const { return x_; }
  bool LeftOver() const { return At(pos_) != 0; }

 private:
  wchar_t At(size_t i) const { return i < text_.size() ? text_[i] : 0; }
  bool LineBreakAt(size_t i) const { return At(i) == L'\\' && At(i + 1) == L'n'; }
  int Width(const wchar_t* s, int count) const {
    SIZE size = {};
    if (count > 0) GetTextExtentPoint32W(dc_, s, count, &size);
    return size.cx;
  }
  int FontLineHeight(int index) const {
    TEXTMETRICW tm;
    return SUCCEEDED(theme_->GetTextMetrics(index, &tm)) ? tm.tmHeight + tm.tmExternalLeading : 0;
  }
  int FontHeight(int index) const {
    TEXTMETRICW tm;
    return SUCCEEDED(theme_->GetTextMetrics(index, &tm)) ? tm.tmHeight : 0;
  }
  void Font(int index) {
    if (HFONT font = theme_->GetFont(index)) SelectObject(dc_, font);
    lineHeight_ = std::max(lineHeight_, FontLineHeight(index));
  }
  bool EndLine();
  void OpenTag(wchar_t letter, const std::wstring& arg);
  void CloseLink();
  void Icon(const std::wstring& arg);
  void TextRun();

  HDC dc_;
  IUITheme* theme_;
  RECT rc_;
  std::wstring text_;
  ListLink* links_;
  int n_;
  UINT flags_;
  size_t pos_ = 0;
  int x_ = 0, lineTop_ = 0, lineHeight_ = 0, indent_ = 0;
  int written_ = 0;
  bool spanOpen_ = false;
  int spanX_ = 0, spanTop_ = 0;
  bool hasIcon_ = false;
  int iconBottom_ = 0;
};

void LinkWalk::Run() {
  x_ = rc_.left;
  lineTop_ = rc_.top;
  lineHeight_ = FontLineHeight(1);
  for (;;) {
    wchar_t c = At(pos_);
    if (!c) break;
    // Tested after the end of the text, so a "(p)" that closes the text starts no further line.
    if (x_ >= rc_.right || LineBreakAt(pos_)) {
      if (!EndLine()) break;
      continue;
    }
    if (c == L'(' && At(pos_ + 1) == L'/' && IsMarkupTagLetter(At(pos_ + 2))) {
      size_t close = text_.find(L')', pos_ + 3);
      // A tag without its ")" ends the walk, and LeftOver then reports true.
      if (close == std::wstring::npos) break;
      if (At(pos_ + 2) == L'u') CloseLink();
      pos_ = close + 1;
      continue;
    }
    if (c == L'(' && IsMarkupTagLetter(At(pos_ + 1)) && (At(pos_ + 2) == L' ' || At(pos_ + 2) == L')')) {
      size_t close = text_.find(L')', pos_ + 2);
      if (close == std::wstring::npos) break;
      // In "(u go)" with pos_ 0 the bracket is at 5, so 5 - 0 - 3 = 2 characters, "go", are taken
      // from index 3.
      std::wstring arg = At(pos_ + 2) == L' ' ? text_.substr(pos_ + 3, close - pos_ - 3) : std::wstring();
      wchar_t letter = At(pos_ + 1);
      pos_ = close + 1;
      OpenTag(letter, arg);
      continue;
    }
    if (c == L' ') {
      x_ += Width(L" ", 1);
      ++pos_;
    } else if (c == L'&') {
      // Without DT_NOPREFIX the "&" is a prefix mark and takes no width.
      if (flags_ & DT_NOPREFIX) x_ += Width(L"&", 1);
      ++pos_;
    } else {
      TextRun();
    }
  }
}

// False when the walk stops here.
bool LinkWalk::EndLine() {
  // The open span is closed before x_ and lineTop_ change, so its rectangle covers the part on
  // this line; it is then reopened and gets its new start below.
  if (spanOpen_) {
    CloseLink();
    spanOpen_ = true;
  }
  if (flags_ & DT_SINGLELINE) return false;
  // A break that falls right at the edge is consumed here, so it does not add an empty line.
  if (LineBreakAt(pos_)) pos_ += 2;
  lineTop_ += lineHeight_;
  lineHeight_ = FontLineHeight(1);
  x_ = rc_.left + indent_;
  spanX_ = x_;
  spanTop_ = lineTop_;
  // An indent that reaches the right edge leaves no room on the next line either; without this
  // stop Run would call EndLine forever.
  if (x_ >= rc_.right) return false;
  while (At(pos_) == L' ') ++pos_;
  return true;
}

void LinkWalk::CloseLink() {
  if (!spanOpen_) return;
  spanOpen_ = false;
  // The first line's height without its external leading is not used; the bottom comes from font
  // 1's own height, whatever font the span was measured in.
  if (links_ && written_ < n_) links_[written_++].rect = RECT{spanX_, spanTop_, x_, lineTop_ + FontHeight(1)};
}

void LinkWalk::OpenTag(wchar_t letter, const std::wstring& arg) {
  switch (letter) {
    case L'a':
      lineHeight_ = std::max(lineHeight_, FontLineHeight(5)) + 1;
      break;
    case L'b':
      Font(2);
      break;
    case L'f':
      if (!arg.empty() && IsMarkupDigit(arg[0])) Font(_wtoi(arg.c_str()));
      break;
    case L'h':
      lineHeight_ = 12;
      break;
    case L'i':
      Icon(arg);
      break;
    case L'p':
      // Moving x_ to the right edge makes Run end the line on its next step. The argument tightens
      // the spacing: a line height of 16 with "(p 4)" advances by 12.
      x_ = rc_.right;
      lineHeight_ = std::max(lineHeight_, FontLineHeight(1)) - _wtoi(arg.c_str());
      indent_ = 0;
      break;
    case L'u':
      // A span without a target is no link: it records nothing.
      if (arg.empty()) break;
      spanOpen_ = true;
      spanX_ = x_;
      spanTop_ = lineTop_;
      if (links_ && written_ < n_) {
        char* target = links_[written_].target;
        std::memset(target, 0, sizeof(links_[written_].target));
        // Stops at 19 characters, so the last of the 20 zeroed bytes stays as the terminator.
        for (size_t i = 0; i < arg.size() && i < sizeof(links_[written_].target) - 1; ++i)
          target[i] = static_cast<char>(arg[i] & 0xFF);
      }
      break;
    case L'x':
      indent_ = _wtoi(arg.c_str());
      // Later lines start at the indent, but the current position never moves back: with left 10,
      // "(x 20)" takes x_ from 15 to 30 and leaves 50 alone.
      x_ = std::max(x_, static_cast<int>(rc_.left) + indent_);
      break;
    default:
      break;
  }
}

void LinkWalk::Icon(const std::wstring& arg) {
  int m = 0;
  if (!arg.empty() && IsMarkupDigit(arg[0])) {
    size_t space = arg.find(L' ');
    int size = space == std::wstring::npos ? 0 : _wtoi(arg.c_str() + space + 1);
    // "(i 3 24)" gives 24, while "(i 3)" has no size and gets the minimum of 16.
    m = std::max(size, 16);
  } else {
    size_t end = 0;
    while (end < arg.size() && IsMarkupIconNameChar(arg[end])) ++end;
    HICON icon = HostMarkupIcon(arg.substr(0, end).c_str());
    if (!icon) return;
    m = IconSize(icon).cx;
    if (m <= 0) return;
  }
  PlaceMarkupIcon(m, rc_.left, lineTop_, &x_, &indent_, &lineHeight_, &iconBottom_);
  hasIcon_ = true;
}

// A run up to the next "(", "&", space or line break; one that passes the
// right edge ends the line there.
void LinkWalk::TextRun() {
  // Starts one past pos_, so a "(" or backslash that opens no tag or break is taken as text and
  // the walk still advances.
  size_t end = pos_ + 1;
  while (At(end) && At(end) != L'(' && At(end) != L'&' && At(end) != L' ' && !LineBreakAt(end)) ++end;
  int width = Width(text_.c_str() + pos_, static_cast<int>(end - pos_));
  pos_ = end;
  x_ = (x_ + width > rc_.right) ? static_cast<int>(rc_.right) : x_ + width;
}

}  // namespace

int CountLinks(const wchar_t* text) {
  if (!text) return 0;
  int n = 0;
  for (const wchar_t* p = wcsstr(text, L"(u "); p; p = wcsstr(p + 3, L"(u ")) {
    const wchar_t* close = wcschr(p + 3, L')');
    // Agrees with OpenTag, which records nothing for an empty target; a tag without ")" is not
    // counted.
    if (close && close > p + 3) ++n;
  }
  return n;
}

void LayoutLinks(HDC dc, IUITheme* theme, RECT rect, const wchar_t* text, ListLink* links, int n, UINT flags) {
  // These returns leave the link records as the caller passed them.
  if (!theme || !text || IsRectEmpty(&rect)) return;
  HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
  if (HFONT font = theme->GetFont(1)) SelectObject(dc, font);
  if (!(flags & DT_CALCRECT) && (flags & DT_SINGLELINE)) {
    LinkWalk measure(dc, theme, RECT{0, 0, kMeasureRight, 100}, text, nullptr, 0, flags | DT_CALCRECT);
    measure.Run();
    // The measuring walk may have left a tag's font selected, and the second walk must start from
    // font 1 again.
    if (HFONT font = theme->GetFont(1)) SelectObject(dc, font);
    const int mw = measure.X() + (measure.LeftOver() ? 3 : 0), mh = measure.Bottom();
    if (flags & DT_VCENTER) {
      // A cell from 0 to 40 with text 16 high gives 0 + 20 - 8 = 12 for the top and 28 for the
      // bottom.
      rect.top = rect.top + (rect.bottom - rect.top) / 2 - mh / 2;
      rect.bottom = rect.top + mh;
    }
    const int free = (rect.right - rect.left) - mw;
    // With a width of 200 and text of 80, free is 120 and the left edge moves by 60. If both flags
    // are set, DT_RIGHT replaces this result.
    if (flags & DT_CENTER) rect.left += free / 2;
    if (flags & DT_RIGHT) rect.left = rect.right - mw;
  }
  LinkWalk walk(dc, theme, rect, text, links, n, flags);
  walk.Run();
  SelectObject(dc, oldFont);
}

std::wstring LiteralMarkup(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    const wchar_t next = i + 1 < text.size() ? text[i + 1] : 0;
    // "(b)" becomes "((q)b)", where the first "(" is no longer followed by a tag letter; a
    // backslash is likewise parted from its "n".
    if ((text[i] == L'(' && (IsMarkupTagLetter(next) || next == L'/')) || (text[i] == L'\\' && next == L'n'))
      out += L"(q)";
  }
  return out;
}
