// The markup text renderer: measuring, line breaks, tags, icons, links,
// hover, clipping and text that ends in the middle of markup.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "draw_helpers.h"

using namespace testing_support;

namespace {

// Exercises DrawMarkupText both as a measurer, where DT_CALCRECT makes it write the extent into
// the caller's rectangle, and as a painter. Painted output is compared pixel by pixel with plain
// TextOutW on a second DIB, or searched for a colour where the exact glyph pixels do not matter.
// Expected sizes are built from the fixture's Width, Metrics and LineHeight, so they follow
// whatever fonts the theme yields. Measure and Draw cover the plain calls; tests of links, hover,
// backgrounds or null arguments call the renderer directly. A test that paints twice on the
// fixture's surface and compares it whole has to clear it in between.
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kPureRed = RGB(255, 0, 0);

// A run of text and the point of its top left corner, which is how TextOutW places text by
// default.
struct Piece {
  int x, y;
  std::wstring text;
};

class MarkupTest : public DrawTest {
 protected:
  // The rectangle is wide enough that the short lines used here break just where the text says so.
  // It starts at 0, 0, so right and bottom of the result read as width and height; the height of
  // 100 is overwritten and is no limit.
  RECT Measure(const wchar_t* text, UINT flags = 0) {
    RECT rc = {0, 0, 9999, 100};
    int none = 0;
    DrawMarkupText(dib_.dc(), &theme_, &rc, text, 2, kNoColor, nullptr, &none, flags | DT_CALCRECT);
    return rc;
  }
  // The rectangle is a copy that the renderer may adjust; the adjusted copy is returned and the
  // caller's own stays as it was. The default colour index 2 is expected to be black, to match
  // DrawReference.
  RECT Draw(const wchar_t* text, RECT rc, UINT flags = 0, int colorIndex = 2) {
    int none = 0;
    DrawMarkupText(dib_.dc(), &theme_, &rc, text, colorIndex, kNoColor, nullptr, &none, flags);
    return rc;
  }
  // The same pieces drawn with plain TextOutW in font 1, clipped to clip.
  void DrawReference(DibSurface* ref, const RECT& clip, const std::vector<Piece>& pieces) {
    HGDIOBJ old = SelectObject(ref->dc(), theme_.GetFont(1));
    // A second line starts higher than a full line height below the first, so their boxes overlap;
    // an opaque background would wipe out part of the line above.
    SetBkMode(ref->dc(), TRANSPARENT);
    SetTextColor(ref->dc(), kBlack);
    IntersectClipRect(ref->dc(), clip.left, clip.top, clip.right, clip.bottom);
    for (const Piece& p : pieces) TextOutW(ref->dc(), p.x, p.y, p.text.c_str(), static_cast<int>(p.text.size()));
    SelectClipRgn(ref->dc(), nullptr);
    SelectObject(ref->dc(), old);
  }
  COLORREF Color(int index) { return theme_.GetColor(index); }
};

// RECT has no comparison operator of its own, so the members are compared one by one.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Writes a rectangle as left,top,right,bottom for the failure messages.
std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

}  // namespace

TEST_F(MarkupTest, MeasuringAWordGivesItsWidthAndOneLine) {
  RECT rc = Measure(L"Hello");
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.top, 0);
  // One word is one run, so its width has to match a single GDI measurement exactly.
  EXPECT_EQ(rc.right, Width(L"Hello"));
  EXPECT_EQ(rc.bottom, LineHeight());
  DibSurface blank(dib_.width(), dib_.height());
  EXPECT_TRUE(dib_.SameAs(blank));  // measuring draws nothing
}

// Expected widths are sums over separate runs, since a tag, a dropped ampersand or a leading space
// ends one run and starts another. The z tag differs from the others when its bracket is never
// closed: its text still counts, whereas an unclosed b or c tag ends the output.
TEST_F(MarkupTest, MeasuredWidths) {
  struct Case {
    const wchar_t* text;
    UINT flags;
    int width;
  } cases[] = {
      {L"a b", 0, Width(L"a b")},                      // spaces inside a run belong to it
      {L" a", 0, Width(L" ") + Width(L"a")},
      {L"(x 20)ab", 0, 20 + Width(L"ab")},
      {L"a(q 5)b", 0, Width(L"a") + Width(L"b")},      // an unknown tag is skipped
      {L"a&b", 0, Width(L"a") + Width(L"b")},          // "&" is dropped...
      {L"a&b", DT_NOPREFIX, Width(L"a") + Width(L"&") + Width(L"b")},  // ...unless no prefix
      {L"(b)ab(/b)cd", 0, Width(L"ab", 2) + Width(L"cd", 2)},  // closing b keeps the bold font
      {L"(f 7)ab(/f)cd", 0, Width(L"ab", 7) + Width(L"cd", 7)},
      {L"(f)ab", 0, Width(L"ab")},                     // no font number: nothing changes
      {L"a(b", 0, Width(L"a") + Width(L"(b")},         // "(" that is no tag is text
      {L"(1)", 0, Width(L"(1)")},
      {L"(/", 0, Width(L"(/")},
      {L"abc\\", 0, Width(L"abc\\")},
      {L"a(b xyz", 0, Width(L"a")},                    // an unclosed tag ends the text
      {L"(c #FF", 0, 0},
      {L"(/c", 0, 0},
      {L"(z abcdef", 0, Width(L"abcdef")},
      {L"(z)abc(/z)d", 0, Width(L"abc") + Width(L"d")},
  };
  for (const Case& c : cases) EXPECT_EQ(Measure(c.text, c.flags).right, c.width) << "text: " << testing::PrintToString(std::wstring(c.text));
}

// The right side reports the last line and not the widest one. A new line starts one line height
// less the font's descent below the one before: with a line height of 16 and a descent of 3, the
// second line starts at 13 and the bottom is 29.
TEST_F(MarkupTest, LineBreaksByNewlineAndBackslashN) {
  const TEXTMETRICW tm = Metrics();
  const int lh = LineHeight();
  struct Case {
    const wchar_t* text;
    UINT flags;
    int right, bottom;
  } cases[] = {
      {L"ab\ncd", 0, Width(L"cd"), lh - tm.tmDescent + lh},
      {L"ab\\ncd", 0, Width(L"cd"), lh - tm.tmDescent + lh},
      {L"ab\n   cd", 0, Width(L"cd"), lh - tm.tmDescent + lh},  // leading spaces skipped
      {L"ab\ncd", DT_SINGLELINE, Width(L"ab") + 3, lh},          // ends, text left over
      {L"ab\\ncd", DT_SINGLELINE, Width(L"ab") + 3, lh},
      {L"(p 0)ab", 0, Width(L"ab"), lh - tm.tmDescent + lh},     // a paragraph starts a line
      {L"(h)", 0, 0, 12},
  };
  for (const Case& c : cases) {
    RECT rc = Measure(c.text, c.flags);
    EXPECT_EQ(rc.right, c.right) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(rc.bottom, c.bottom) << testing::PrintToString(std::wstring(c.text));
  }
  // Drawn: the second line starts at the left edge one line down.
  const int y2 = lh - tm.tmDescent;
  RECT clip = {0, 0, 300, 100};
  // The string holds a backslash and an n as two characters, which must break the line just as a
  // real newline does.
  Draw(L"ab\\ncd", clip);
  DibSurface ref(dib_.width(), dib_.height());
  DrawReference(&ref, clip, {{0, 0, L"ab"}, {0, y2, L"cd"}});
  EXPECT_TRUE(dib_.SameAs(ref));
}

// A value with # is a literal colour and a bare number is a theme index. The closing c tag goes
// back to the colour passed in, 81 here, which is checked on both sides of the boundary at the
// width of "red".
TEST_F(MarkupTest, ColourTagsAndTheirClosingTags) {
  const int lh = LineHeight();
  Draw(L"(c #FF0000)red(/c)black", {0, 0, 300, 40}, 0, 81);
  const RECT red = {0, 0, Width(L"red"), lh};
  const RECT black = {red.right, 0, red.right + Width(L"black"), lh};
  EXPECT_TRUE(dib_.Contains(red, kPureRed));
  EXPECT_FALSE(dib_.Contains(red, Color(81)));
  EXPECT_TRUE(dib_.Contains(black, Color(81)));
  EXPECT_FALSE(dib_.Contains(black, kPureRed));

  dib_.Clear(kWhite);
  Draw(L"(c 84)x(/b)y", {0, 0, 300, 40}, 0, 81);  // a theme colour; closing b keeps it
  EXPECT_TRUE(dib_.Contains({0, 0, 300, lh}, Color(84)));
  // No pixel in colour 81 on the whole line means that the y after the closing b tag is still in
  // the tag's colour.
  EXPECT_FALSE(dib_.Contains({0, 0, 300, lh}, Color(81)));
}

TEST_F(MarkupTest, EllipsisKeepsTenOfThirteenCharacters) {
  const std::wstring text = L"ABCDEFGHIJKLMNOPQRST";
  // One pixel short of thirteen characters, so the thirteenth is the first to overflow. The
  // ellipsis then replaces the last three of those thirteen and starts right after the tenth.
  const RECT rc = {10, 10, 10 + Width(text.substr(0, 13)) - 1, 10 + LineHeight()};
  ASSERT_LE(Width(text.substr(0, 12)), rc.right - rc.left);  // the 13th is the first that does not fit
  Draw(text.c_str(), rc, DT_SINGLELINE | DT_END_ELLIPSIS);
  DibSurface ref(dib_.width(), dib_.height());
  DrawReference(&ref, rc, {{10, 10, text.substr(0, 10)}, {10 + Width(text.substr(0, 10)), 10, L"..."}});
  EXPECT_TRUE(dib_.SameAs(ref));

  // Without the flag the character that does not fit is still drawn.
  dib_.Clear(kWhite);
  Draw(text.c_str(), rc, DT_SINGLELINE);
  DibSurface plain(dib_.width(), dib_.height());
  // The overflowing character is drawn and then cut at the rectangle's edge, which the reference
  // repeats through its clip.
  DrawReference(&plain, rc, {{10, 10, text.substr(0, 13)}});
  EXPECT_TRUE(dib_.SameAs(plain));
}

TEST_F(MarkupTest, ARunThatEndsOnTheRightEdgeIsDrawnWhole) {
  // Centred text in a rectangle whose room is even: the rectangle is cut to
  // the text's own width, which must still hold all of it.
  const std::wstring text = L"Hide to tray";
  const int w = Width(text);
  // The 40 spare pixels split into 20 on each side, so the text starts at 10 + 20 = 30 and the
  // rectangle left for it is exactly w wide. If the last column counted as overflow, an ellipsis
  // would appear.
  const RECT rc = {10, 10, 10 + w + 40, 10 + LineHeight()};
  Draw(text.c_str(), rc, DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS);
  DibSurface ref(dib_.width(), dib_.height());
  DrawReference(&ref, rc, {{30, 10, text}});
  EXPECT_TRUE(dib_.SameAs(ref));
}

// With DT_WORDBREAK the line goes back to the last space and takes the whole word "de" down.
// Without it the break comes after the character that overflowed, so "d" stays above and "e" moves
// down.
TEST_F(MarkupTest, WordBreakEndsTheLineAfterTheLastSpace) {
  const int y2 = LineHeight() - Metrics().tmDescent;
  const RECT rc = {0, 0, Width(L"abc d") - 1, 100};  // the "d" is the first that does not fit
  struct Case {
    UINT flags;
    std::vector<Piece> pieces;
  } cases[] = {
      {DT_WORDBREAK, {{0, 0, L"abc "}, {0, y2, L"de"}}},
      {0, {{0, 0, L"abc d"}, {0, y2, L"e"}}},
  };
  for (const Case& c : cases) {
    dib_.Clear(kWhite);
    Draw(L"abc de", rc, c.flags);
    DibSurface ref(dib_.width(), dib_.height());
    // The reference is clipped to the same rectangle, because in the second case the "d" reaches
    // one pixel past its right edge.
    DrawReference(&ref, rc, c.pieces);
    EXPECT_TRUE(dib_.SameAs(ref)) << c.flags;
  }
}

// The z tag shortens its text to the line's width: as many characters as fit beside the ellipsis,
// then the ellipsis itself.
TEST_F(MarkupTest, CutTextTag) {
  const RECT rc = {0, 0, 60, 30};
  const std::wstring text = L"0123456789abcdef";
  Draw((L"(z)" + text + L"(/z)").c_str(), rc, DT_SINGLELINE);
  int fit = 0;
  SIZE size = {};
  HGDIOBJ old = SelectObject(dib_.dc(), theme_.GetFont(1));
  // GDI counts the characters that fit in 60 pixels less the width of the three dots.
  GetTextExtentExPointW(dib_.dc(), text.c_str(), static_cast<int>(text.size()), 60 - Width(L"..."), &fit, nullptr,
                        &size);
  SelectObject(dib_.dc(), old);
  // The two asserts make sure that the text is really cut, with some of it kept and some dropped;
  // otherwise the comparison would prove little.
  ASSERT_GT(fit, 0);
  ASSERT_LT(fit, static_cast<int>(text.size()));
  DibSurface ref(dib_.width(), dib_.height());
  DrawReference(&ref, rc, {{0, 0, text.substr(0, fit)}, {Width(text.substr(0, fit)), 0, L"..."}});
  EXPECT_TRUE(dib_.SameAs(ref));
}

// A single line narrows the caller's rectangle to the text, so the caller can learn where it went.
// Centring takes free / 2 off both sides, so an odd remainder leaves the rectangle one pixel wider
// than the text: width 11 in 200 gives 94 to 106. Right alignment moves just the left side.
TEST_F(MarkupTest, SingleLineAlignmentAdjustsTheCallersRect) {
  const int mw = Width(L"Hi"), mh = LineHeight();
  const int free = 200 - mw;
  struct Case {
    UINT flags;
    RECT in;
    const wchar_t* text;
    RECT out;
  } cases[] = {
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, {0, 0, 200, 60}, L"Hi",
       {free / 2, 30 - mh / 2, 200 - free / 2, 30 - mh / 2 + mh}},
      {DT_SINGLELINE | DT_RIGHT, {0, 0, 200, 60}, L"Hi", {200 - mw, 0, 200, 60}},
      {DT_SINGLELINE | DT_CENTER, {0, 0, 20, 60}, L"Wide text here", {3, 0, 17, 60}},  // too wide: in by 3
      {DT_CENTER | DT_VCENTER, {0, 0, 200, 60}, L"Hi", {0, 0, 200, 60}},              // multi-line: as given
  };
  for (const Case& c : cases) {
    RECT out = Draw(c.text, c.in, c.flags);
    EXPECT_TRUE(SameRect(out, c.out)) << Show(out) << " flags " << c.flags;
  }
  dib_.Clear(kWhite);
  RECT out = Draw(L"Hi", {0, 0, 200, 60}, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  EXPECT_TRUE(dib_.Contains(out, kBlack));
  // The strips left of and above the returned rectangle must hold no text, so the reported place
  // is also the painted one.
  EXPECT_FALSE(dib_.Contains({0, 0, out.left, 60}, kBlack));
  EXPECT_FALSE(dib_.Contains({0, 0, 200, out.top}, kBlack));
}

// An icon moves the text on by its size plus an eighth, rounded down: 32 gives 36 and 20 gives 22.
// The line grows to the icon's height if that is more than the font's.
TEST_F(MarkupTest, ThemeIcons) {
  const int lh = LineHeight();
  struct Case {
    const wchar_t* text;
    int right, bottom;
  } cases[] = {
      {L"(i 3)x", 18 + Width(L"x"), std::max(lh, 16)},  // advances by 16 + 16 / 8
      {L"(i 2 32)", 36, std::max(lh, 32)},
      {L"(i 1 8)", 18, std::max(lh, 16)},               // at least 16
      {L"(i 3 20)", 22, std::max(lh, 20)},              // no strip of 20: nothing drawn, room kept
      {L"x(i 1)", Width(L"x") + 18, std::max(lh, 16)},
  };
  for (const Case& c : cases) {
    RECT rc = Measure(c.text);
    EXPECT_EQ(rc.right, c.right) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(rc.bottom, c.bottom) << testing::PrintToString(std::wstring(c.text));
  }
  Draw(L"(i 3)x", {0, 0, 300, 50});
  // The middle of a 16-pixel icon, where its colour identifies which icon of the strip was drawn.
  EXPECT_EQ(dib_.Pixel(8, 8), RGB(255, 200, 0));  // icon 3 of the strip
  EXPECT_EQ(dib_.Pixel(0, 0), kWhite);
  EXPECT_FALSE(dib_.Contains({0, 0, 18, 50}, kBlack));  // the text starts after the icon
  EXPECT_TRUE(dib_.Contains({18, 0, 300, 50}, kBlack));
  dib_.Clear(kWhite);
  Draw(L"(i 2 32)", {0, 0, 300, 50});
  EXPECT_EQ(dib_.Pixel(16, 16), RGB(0, 0, 255));
}

// A name in place of a number is looked up in the module of the host site. The icon then keeps the
// size of its resource, so the test reads that size first and does not assume one.
TEST_F(MarkupTest, NamedIconsComeFromTheHostModule) {
  // A size of 0 without LR_DEFAULTSIZE loads the resource at its own size. LR_SHARED leaves the
  // handle to the system, so it is not destroyed here.
  HICON icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), L"TESTICON", IMAGE_ICON, 0, 0, LR_SHARED | LR_LOADTRANSPARENT));
  ASSERT_NE(icon, nullptr);
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bm = {};
  GetObjectW(info.hbmColor, sizeof(bm), &bm);
  // GetIconInfo hands out copies of both bitmaps, which the caller has to delete; the width has
  // already been read into bm.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  const int size = bm.bmWidth;
  ASSERT_GT(size, 0);

  EXPECT_EQ(Measure(L"(i TESTICON)y").right, size + size / 8 + Width(L"y"));
  Draw(L"(i TESTICON)y", {0, 0, 300, 60});
  EXPECT_EQ(dib_.Pixel(size / 2, size / 2), RGB(0, 160, 0));
  // A name that cannot be found takes no room at all, unlike a numbered icon whose strip is
  // missing.
  EXPECT_EQ(Measure(L"(i NO_SUCH_ICON)y").right, Width(L"y"));
  // From here on there is no module to look names up in. TearDown releases the host site once more
  // after this.
  GetThemeRegistry()->ReleaseHostSite();
  EXPECT_EQ(Measure(L"(i TESTICON)y").right, Width(L"y"));
  EXPECT_EQ(Measure(L"(i 3)y").right, 18 + Width(L"y"));  // theme icons keep their room
}

// The link tag is never closed, so it runs on over all three lines. A rectangle is stored when a
// line break ends a line, which is why "three", with no break after it, leaves none.
TEST_F(MarkupTest, LinkRectanglesAreWrittenAtLineEndsUpToTheCount) {
  const TEXTMETRICW tm5 = Metrics(5);
  // The first line holds both font 1 and the link's font 5, so the taller of the two sets its
  // height, and one more pixel is added.
  const int firstLine = std::max(LineHeight(1), LineHeight(5)) + 1;
  // No link could yield these coordinates, so an entry that still holds them was not written.
  const RECT sentinel = {-7, -7, -7, -7};
  const int y2 = 5 + firstLine - tm5.tmDescent;
  const RECT one = {5, 5, 5 + Width(L"one", 5), 5 + tm5.tmHeight};
  const RECT two = {5, y2, 5 + Width(L"two", 5), y2 + tm5.tmHeight};
  struct Case {
    int count;
    bool nullCount;
    std::vector<RECT> expected;
  } cases[] = {
      {4, false, {one, two, sentinel, sentinel}},  // the last line writes none
      {1, false, {one, sentinel, sentinel, sentinel}},
      {0, false, {sentinel, sentinel, sentinel, sentinel}},
      {4, true, {sentinel, sentinel, sentinel, sentinel}},
  };
  for (const Case& c : cases) {
    // The array always has four entries, even when the count passed is smaller, so a write beyond
    // the count shows up as a changed sentinel.
    RECT areas[4] = {sentinel, sentinel, sentinel, sentinel};
    int count = c.count;
    RECT rc = {5, 5, 300, 110};
    DrawMarkupText(dib_.dc(), &theme_, &rc, L"(a)one\ntwo\nthree", 2, kNoColor, areas, c.nullCount ? nullptr : &count,
                   0);
    // The count is input: the renderer does not report through it how many rectangles it stored.
    EXPECT_EQ(count, c.count);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(SameRect(areas[i], c.expected[i])) << "count " << c.count << " entry " << i << ": " << Show(areas[i]);
    }
  }
}

// The array that receives link rectangles in the test above is read here as the hover area. The m
// tag's colour applies only while the cursor is inside it; otherwise the text keeps colour 81.
TEST_F(MarkupTest, HoverColourWhileTheCursorIsOverTheHoverArea) {
  const int lh = LineHeight();
  const RECT ab = {0, 0, Width(L"ab"), lh};
  const RECT cd = {ab.right, 0, ab.right + Width(L"cd"), lh};
  struct Case {
    POINT cursor;
    bool hovered;
  } cases[] = {{{ab.right / 2 + 1, 5}, true}, {{900, 900}, false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(SetCursorPos(c.cursor.x, c.cursor.y));
    POINT now = {};
    // Windows may clip the position to the screen, so it is read back before anything is concluded
    // from it.
    GetCursorPos(&now);
    ASSERT_EQ(now.x, c.cursor.x);
    dib_.Clear(kWhite);
    // The cursor position is in screen coordinates too, so the place of the text in the DIB has no
    // part in the hover test.
    RECT hover[1] = {{0, 0, 200, 50}};  // screen coordinates
    int count = 1;
    RECT rc = {0, 0, 300, 50};
    DrawMarkupText(dib_.dc(), &theme_, &rc, L"(m #FF0000)ab(/m)cd", 81, kNoColor, hover, &count, 0);
    EXPECT_EQ(dib_.Contains(ab, kPureRed), c.hovered);
    EXPECT_EQ(dib_.Contains(ab, Color(81)), !c.hovered);
    EXPECT_TRUE(dib_.Contains(cd, Color(81)));  // hover mode ended with its closing tag
    EXPECT_FALSE(dib_.Contains(cd, kPureRed));
  }
}

// A background index fills the whole rectangle before the text, so corners that lie apart from the
// glyphs must show it. The text is far wider than the 30 pixels given, which puts the clipping to
// the test.
TEST_F(MarkupTest, BackgroundRuleAndClipping) {
  RECT rc = {10, 10, 40, 30};
  int none = 0;
  DrawMarkupText(dib_.dc(), &theme_, &rc, L"WWWWWWWWWWWWWWWWWWWW", 2, 83, nullptr, &none, DT_SINGLELINE);
  EXPECT_EQ(dib_.Pixel(10, 29), Color(83));
  EXPECT_EQ(dib_.Pixel(39, 10), Color(83));
  EXPECT_TRUE(dib_.Contains(rc, kBlack));
  EXPECT_FALSE(dib_.Contains({40, 0, 320, 120}, kBlack));  // clipped to the rectangle
  EXPECT_EQ(dib_.Pixel(40, 20), kWhite);

  dib_.Clear(kWhite);
  // With an indent of 20 in a width of 100 the rule covers columns 20 to 79 on row 5.
  Draw(L"(x 20)(h)", {0, 0, 100, 40});  // from x to the right edge minus the indent
  EXPECT_EQ(dib_.Pixel(20, 5), Color(85));
  EXPECT_EQ(dib_.Pixel(79, 5), Color(85));
  EXPECT_EQ(dib_.Pixel(19, 5), kWhite);
  EXPECT_EQ(dib_.Pixel(80, 5), kWhite);
  EXPECT_EQ(dib_.Pixel(50, 4), kWhite);
}

TEST_F(MarkupTest, TheCallersClipRegionComesBack) {
  // GetClipRgn copies into a region that must already exist; it returns 0 if the DC has no clip
  // region and 1 if it copied one.
  HRGN none = CreateRectRgn(0, 0, 0, 0);
  Draw(L"abc", {0, 0, 100, 30});
  EXPECT_EQ(GetClipRgn(dib_.dc(), none), 0);  // still no clip region

  // An ellipse is not a rectangle, so restoring just its bounding box would fail the comparison.
  HRGN ellipse = CreateEllipticRgn(0, 0, 120, 80);
  // The DC takes a copy of the region, so the ellipse still belongs to the test and is deleted at
  // the end.
  SelectClipRgn(dib_.dc(), ellipse);
  Draw(L"abc", {0, 0, 100, 30});
  HRGN after = CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(GetClipRgn(dib_.dc(), after), 1);
  EXPECT_TRUE(EqualRgn(after, ellipse));
  SelectClipRgn(dib_.dc(), nullptr);
  DeleteObject(after);
  DeleteObject(ellipse);
  DeleteObject(none);
}

// Missing theme, text or rectangle, or a rectangle without width, must end the call before it
// fills the background, draws, or changes the rectangle. Colour 83 is passed as the background so
// that a fill would be visible.
TEST_F(MarkupTest, NothingWithoutThemeTextOrRoom) {
  int none = 0;
  RECT rc = {0, 0, 100, 30};
  DrawMarkupText(dib_.dc(), nullptr, &rc, L"abc", 2, 83, nullptr, &none, 0);
  DrawMarkupText(dib_.dc(), &theme_, &rc, nullptr, 2, 83, nullptr, &none, 0);
  RECT empty = {50, 0, 50, 30};
  DrawMarkupText(dib_.dc(), &theme_, &empty, L"abc", 2, 83, nullptr, &none, DT_CALCRECT);
  DrawMarkupText(dib_.dc(), &theme_, nullptr, L"abc", 2, 83, nullptr, &none, 0);
  EXPECT_TRUE(SameRect(rc, {0, 0, 100, 30}));
  EXPECT_TRUE(SameRect(empty, {50, 0, 50, 30}));
  DibSurface blank(dib_.width(), dib_.height());
  EXPECT_TRUE(dib_.SameAs(blank));
}

// Four hundred repeats of mixed tags, both kinds of line break and an unfinished tag at the end
// put far more text and lines through the renderer than the other tests do.
TEST_F(MarkupTest, LongTextStaysInsideItsBuffers) {
  std::wstring text;
  for (int i = 0; i < 400; ++i) text += L"word (b)bold(/b) (c #00FF00)green(/c) \\n(z cut me short please(/z)\n";
  text += L"(i 3";  // ends inside a tag
  RECT rc = {0, 0, 80, 120};
  // The count passed is 1, so the second entry is a guard that must keep its -7 although many
  // lines of the link end.
  RECT areas[2] = {{0, 0, 0, 0}, {-7, -7, -7, -7}};
  int count = 1;
  DrawMarkupText(dib_.dc(), &theme_, &rc, (L"(a)" + text).c_str(), 2, kNoColor, areas, &count, DT_WORDBREAK);
  EXPECT_EQ(areas[1].left, -7);
  RECT measured = Measure(text.c_str());
  // Each repeat breaks the line twice, which makes about 800 lines. Lines advance by less than a
  // full line height, so half that number is a bound that holds with room to spare.
  EXPECT_GT(measured.bottom, 400 * LineHeight());
}
