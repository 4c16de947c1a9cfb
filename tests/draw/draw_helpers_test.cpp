// Fills, gradients, frames, images and icons painted into a DIB.
#include <windows.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "draw_fixture.h"
#include "draw_helpers.h"
#include "draw_test_seams.h"
#include "recording_image.h"

using namespace testing_support;

namespace {

// Calls the drawing helpers on the fixture's DIB and judges them by what they leave there: pixels
// are read back and compared with theme colours or with values the test computes itself. The image
// helpers get a recording image instead, so there the destination and source rectangles are
// compared and not the pixels. Several tests run a table of cases over the same surface and clear
// it at the start of each case, because paint left from the case before would spoil the checks for
// untouched background. The switch that forces gradient bands lives outside the fixture, so it is
// reset after every test.
class DrawHelpersTest : public DrawTest {
 protected:
  // The switch is a free function's state and would outlive this fixture; left on, it would make a
  // later test of the real gradient fill see bands.
  void TearDown() override {
    ForceGradientBandsForTesting(false);
    DrawTest::TearDown();
  }
  COLORREF Color(int index) { return theme_.GetColor(index); }
};

// One colour channel of band m out of n = 1 << k: a weighted mean, rounded down by the shift. Band
// 0 is exactly the end colour, and the start colour is never quite reached because m stops at n -
// 1. With n 8, m 2, to 0 and from 200 it gives (6 * 0 + 2 * 200) >> 3 = 50.
BYTE Mix(int n, int m, int k, BYTE to, BYTE from) { return static_cast<BYTE>(((n - m) * to + m * from) >> k); }

}  // namespace

TEST_F(DrawHelpersTest, GradientBandsWithoutGradientFill) {
  ForceGradientBandsForTesting(true);
  const COLORREF from = RGB(200, 40, 0), to = RGB(0, 120, 240);
  // k is the power of two that the step count is rounded down to: 10 steps give k 3 and so 8
  // bands, 3 steps give k 1 and so 2.
  struct Case {
    BOOL vertical;
    int steps, k;
    RECT rc;
  } cases[] = {
      {TRUE, 10, 3, {10, 5, 50, 85}},     // 8 bands, band 0 at the bottom
      {0x100, 10, 3, {10, 5, 90, 25}},    // horizontal: only the low byte counts
      {FALSE, 3, 1, {0, 0, 81, 20}},      // 2 bands, band 0 at the right
      {TRUE, 64, 6, {0, 0, 10, 40}},      // 64 bands over 40 rows: some are empty
      {FALSE, 16, 4, {20, 10, 220, 30}},  // 16 bands
  };
  for (const Case& c : cases) {
    dib_.Clear(kWhite);
    EXPECT_TRUE(DrawGradientRect(dib_.dc(), &theme_, c.rc.left, c.rc.top, c.rc.right, c.rc.bottom, from, to,
                                 c.vertical, c.steps));
    // 0x100 is a true BOOL, yet its low byte is zero, so that case has to come out horizontal.
    bool down = (c.vertical & 0xFF) != 0;
    int n = 1 << c.k;
    int extent = down ? c.rc.bottom - c.rc.top : c.rc.right - c.rc.left;
    int end = down ? c.rc.bottom : c.rc.right;
    std::set<COLORREF> seen;
    for (int m = 0; m < n; ++m) {
      // Bands are counted back from the bottom or right edge, and the low end of one is the high
      // end of the next, so rounding leaves no gap. 81 columns in 2 bands give 41 to 80 for band 0
      // and 0 to 40 for band 1. With 40 rows in 64 bands, band 0 is empty and band 1 is row 39.
      int lo = end - ((extent * (m + 1)) >> c.k), hi = end - ((extent * m) >> c.k);
      COLORREF band = RGB(Mix(n, m, c.k, GetRValue(to), GetRValue(from)), Mix(n, m, c.k, GetGValue(to), GetGValue(from)),
                          Mix(n, m, c.k, GetBValue(to), GetBValue(from)));
      for (int p = lo; p < hi; ++p) {
        // One line through the middle of the rectangle, along the direction of the gradient, is
        // enough to find every band.
        COLORREF got = down ? dib_.Pixel((c.rc.left + c.rc.right) / 2, p) : dib_.Pixel(p, (c.rc.top + c.rc.bottom) / 2);
        ASSERT_EQ(got, band) << "steps " << c.steps << " band " << m << " at " << p;
        seen.insert(got);
      }
    }
    // With fewer rows than bands the edge pixel belongs to a later band, so the exact end colour
    // is expected there only if band 0 has some extent.
    if ((extent >> c.k) > 0) {  // band 0 is not empty
      EXPECT_EQ(down ? dib_.Pixel(c.rc.left, c.rc.bottom - 1) : dib_.Pixel(c.rc.right - 1, c.rc.top), to);
    }
    // A rectangle that starts at x 0 has no left neighbour; its right coordinate is exclusive, so
    // that column is the one to test instead.
    EXPECT_EQ(dib_.Pixel(c.rc.left - 1 < 0 ? c.rc.right : c.rc.left - 1, c.rc.top), kWhite);  // nothing outside
    if (c.k == 3) {
      EXPECT_EQ(seen.size(), 8u);
    }
  }
}

// The step count of 1 would allow just two colours if bands were used, so many distinct rows prove
// that the smooth fill ran. The start colour belongs at the top or left, as with the bands.
TEST_F(DrawHelpersTest, GradientFillIsUsedWhenThemeLoadedIt) {
  const COLORREF from = RGB(0, 0, 0), to = RGB(255, 255, 255);
  ASSERT_TRUE(DrawGradientRect(dib_.dc(), &theme_, 0, 0, 10, 100, from, to, TRUE, 1));
  std::set<COLORREF> rows;
  for (int y = 0; y < 100; ++y) rows.insert(dib_.Pixel(5, y));
  EXPECT_GT(rows.size(), 30u);  // two bands without it
  // Black to white over 100 rows changes by about 2.5 levels a row, so a margin of 8 to 10 levels
  // allows for rounding but not for a reversed gradient.
  EXPECT_LE(GetRValue(dib_.Pixel(5, 0)), 8);
  EXPECT_GE(GetRValue(dib_.Pixel(5, 99)), 245);
  // Horizontal: dark at the left, light at the right, rows alike.
  ASSERT_TRUE(DrawGradientRect(dib_.dc(), &theme_, 0, 0, 100, 10, from, to, FALSE, 1));
  EXPECT_LE(GetRValue(dib_.Pixel(0, 5)), 8);
  EXPECT_GE(GetRValue(dib_.Pixel(99, 5)), 245);
  EXPECT_EQ(dib_.Pixel(50, 0), dib_.Pixel(50, 9));
}

// Colour 81 is expected on the left and top edges and 84 on the right and bottom ones. Edges are
// sampled at their middles, so the result there does not depend on how the corners are treated.
TEST_F(DrawHelpersTest, FrameCornersAndTheSelectedPenComesBack) {
  const int l = 10, t = 10, r = 40, b = 30;
  const COLORREF light = Color(81), dark = Color(84);
  struct Case {
    UINT flags;
    bool corners;
  } cases[] = {{kFrameCutCorners, false}, {0, true}};
  for (const Case& c : cases) {
    dib_.Clear(kWhite);
    // A pen made here has a handle that nothing else shares, so finding it selected afterwards
    // shows that the helper put the caller's pen back.
    HPEN own = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    SelectObject(dib_.dc(), own);
    Draw3dFrame(dib_.dc(), &theme_, l, t, r, b, 81, 84, kNoColor, c.flags);
    EXPECT_EQ(GetCurrentObject(dib_.dc(), OBJ_PEN), own);
    // A pen cannot be deleted while it is selected into a DC, so a stock pen takes its place
    // first.
    SelectObject(dib_.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(own);

    // Right and bottom are exclusive: the last painted column is 39 and the last row 29.
    const POINT corners[] = {{l, t}, {r - 1, t}, {l, b - 1}, {r - 1, b - 1}};
    for (const POINT& p : corners) EXPECT_EQ(dib_.Pixel(p.x, p.y) != kWhite, c.corners) << c.flags;
    EXPECT_EQ(dib_.Pixel(l, (t + b) / 2), light);
    EXPECT_EQ(dib_.Pixel((l + r) / 2, t), light);
    EXPECT_EQ(dib_.Pixel(r - 1, (t + b) / 2), dark);
    EXPECT_EQ(dib_.Pixel((l + r) / 2, b - 1), dark);
    EXPECT_EQ(dib_.Pixel((l + r) / 2, (t + b) / 2), kWhite);  // no fill
    EXPECT_EQ(dib_.Pixel(r, t), kWhite);
    EXPECT_EQ(dib_.Pixel(l, b), kWhite);
  }
}

TEST_F(DrawHelpersTest, FrameFillAndDottedFrame) {
  Draw3dFrame(dib_.dc(), &theme_, 10, 10, 40, 30, 81, 84, 83, kFrameDotted);
  EXPECT_EQ(dib_.Pixel(25, 20), Color(83));
  // The search covers the whole top row, since a dotted line leaves gaps and no single pixel is
  // certain to be set.
  EXPECT_TRUE(dib_.Contains({10, 10, 40, 11}, Color(38)));
  EXPECT_FALSE(dib_.Contains({10, 10, 40, 30}, Color(81)));  // neither the light nor the dark pen
  EXPECT_FALSE(dib_.Contains({10, 10, 40, 30}, Color(84)));
}

// Passing kNoColor as the fill index leaves the inside untouched, while a real index fills it. The
// two rectangles lie side by side, so no clearing is needed between them.
TEST_F(DrawHelpersTest, RectangleWithBrush90IsHollow) {
  DrawRectangle(dib_.dc(), &theme_, 10, 10, 40, 30, 81, kNoColor);
  EXPECT_EQ(dib_.Pixel(10, 20), Color(81));
  EXPECT_EQ(dib_.Pixel(39, 29), Color(81));
  EXPECT_EQ(dib_.Pixel(25, 20), kWhite);
  DrawRectangle(dib_.dc(), &theme_, 50, 10, 80, 30, 81, 83);
  EXPECT_EQ(dib_.Pixel(65, 20), Color(83));
}

TEST_F(DrawHelpersTest, FillsAndLines) {
  EXPECT_TRUE(FillThemeRect(dib_.dc(), &theme_, 0, 0, 20, 10, 84));
  EXPECT_EQ(dib_.Pixel(19, 9), Color(84));
  EXPECT_EQ(dib_.Pixel(20, 9), kWhite);
  // This one takes a colour value and not a theme index, so it has to work with a null theme.
  EXPECT_TRUE(FillSolidRect(dib_.dc(), nullptr, 30, 0, 40, 10, RGB(9, 8, 7)));
  EXPECT_EQ(dib_.Pixel(35, 5), RGB(9, 8, 7));
  EXPECT_TRUE(DrawLine(dib_.dc(), &theme_, 0, 20, 50, 20, 81));
  EXPECT_EQ(dib_.Pixel(49, 20), Color(81));
  // The end point of a line is not painted, as with LineTo: a line to x 50 stops at 49.
  EXPECT_EQ(dib_.Pixel(50, 20), kWhite);
}

// A frame's cell is the image width divided by the count, and its source starts at frame times
// that width: 100 / 4 = 25, so frame 2 starts at 50. Unstretched, the size is the smaller of cell
// and rectangle, for source and destination alike; stretched, the whole cell goes into the whole
// rectangle.
TEST_F(DrawHelpersTest, ImageFrameCells) {
  struct Case {
    UINT w, h, frame, count;
    BOOL stretch;
    RECT dest;
    ImageDraw expected;
  } cases[] = {
      {100, 10, 2, 4, FALSE, {5, 5, 15, 15}, {5, 5, 10, 10, 50, 0, 10, 10}},
      {100, 10, 2, 4, TRUE, {5, 5, 15, 15}, {5, 5, 10, 10, 50, 0, 25, 10}},
      {100, 10, 3, 4, FALSE, {0, 0, 40, 40}, {0, 0, 25, 10, 75, 0, 25, 10}},  // cell smaller than the rectangle
      {100, 30, 1, 3, FALSE, {0, 0, 50, 12}, {0, 0, 33, 12, 33, 0, 33, 12}},  // 100 / 3 truncates
      {60, 20, 0, 1, TRUE, {2, 4, 32, 44}, {2, 4, 30, 40, 0, 0, 60, 20}},
  };
  for (const Case& c : cases) {
    RecordingImage image(c.w, c.h);
    EXPECT_EQ(DrawImageFrame(dib_.dc(), &image, c.dest.left, c.dest.top, c.dest.right, c.dest.bottom, c.frame,
                             c.count, c.stretch),
              S_OK);
    ASSERT_EQ(image.draws.size(), 1u);
    EXPECT_TRUE(image.draws[0] == c.expected) << c.w << " frame " << c.frame << " of " << c.count;
  }
  RecordingImage image(100, 10);
  // A count of zero gives no cell width to divide by, so the call reports S_FALSE and draws
  // nothing.
  EXPECT_EQ(DrawImageFrame(dib_.dc(), &image, 0, 0, 10, 10, 0, 0, FALSE), S_FALSE);
  EXPECT_TRUE(image.draws.empty());
  // What the image returns from its draw has to reach the caller unchanged.
  image.drawResult = E_FAIL;
  EXPECT_EQ(DrawImageFrame(dib_.dc(), &image, 0, 0, 10, 10, 0, 1, FALSE), E_FAIL);
  EXPECT_EQ(DrawImageFrame(dib_.dc(), nullptr, 0, 0, 10, 10, 0, 1, FALSE), E_INVALIDARG);
}

TEST_F(DrawHelpersTest, WholeImageIsStretchedIntoTheRectangle) {
  RecordingImage image(30, 20);
  EXPECT_EQ(DrawImage(dib_.dc(), &image, 5, 6, 105, 56), S_OK);
  ASSERT_EQ(image.draws.size(), 1u);
  EXPECT_TRUE(image.draws[0] == (ImageDraw{5, 6, 100, 50, 0, 0, 30, 20}));
  EXPECT_EQ(DrawImage(dib_.dc(), nullptr, 5, 6, 105, 56), E_INVALIDARG);
}

// Corners keep their size, while the edges are one-pixel slices of the source stretched over the
// room between the corners, here 90 wide and 52 high. The order counts as well, because the list
// is compared by index, and the centre is not drawn.
TEST_F(DrawHelpersTest, NineGridPiecesInOrder) {
  RecordingImage image(30, 20);
  const int l = 10, t = 20, r = 110, b = 80, left = 4, right = 6, top = 3, bottom = 5;
  // S_FALSE is a success code, so it must come back to the caller without stopping the remaining
  // pieces.
  image.drawResult = S_FALSE;
  EXPECT_EQ(DrawImageNineGrid(dib_.dc(), &theme_, &image, l, t, r, b, 0xFF00FF, left, right, top, bottom), S_FALSE);
  const int midW = 100 - 4 - 6, midH = 60 - 3 - 5;
  const std::vector<ImageDraw> expected = {
      {l, t, left, top, 0, 0, left, top},                                          // top-left
      {r - right, t, right, top, 30 - right, 0, right + 1, top},                   // top-right
      {l + left, t, midW, top, left, 0, 1, top},                                   // top edge
      {l, t + top, left, midH, 0, top, left, 1},                                   // left edge
      {r - right - 1, t + top, right, midH, 30 - right, top, right, 1},            // right edge
      {l, b - bottom - 1, left, bottom, 0, 20 - bottom, left, bottom},             // bottom-left
      {r - right, b - bottom - 1, right, bottom, 30 - right, 20 - bottom, right + 1, bottom},  // bottom-right
      {l + left, b - bottom - 1, midW, bottom, left, 20 - bottom, 1, bottom},      // bottom edge
  };
  // This must be fatal, or the loop below would index past the recorded draws.
  ASSERT_EQ(image.draws.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(image.draws[i] == expected[i]) << "piece " << i;
  EXPECT_EQ(DrawImageNineGrid(dib_.dc(), &theme_, nullptr, l, t, r, b, 0, left, right, top, bottom), E_INVALIDARG);
}

TEST_F(DrawHelpersTest, ThemeIconStripFollowsTheRectangleWidth) {
  // Icon 0 is a square: the 50-pixel one reaches pixel (1, 1), the 16-pixel
  // one stretched to 50 leaves its transparent border there.
  RECT large = {0, 0, 50, 50};
  EXPECT_TRUE(DrawThemeIcon(dib_.dc(), &theme_, &large, 0));
  EXPECT_EQ(dib_.Pixel(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(dib_.Pixel(25, 25), RGB(255, 0, 0));
  RECT small = {60, 0, 108, 48};
  EXPECT_TRUE(DrawThemeIcon(dib_.dc(), &theme_, &small, 0));
  // At 48 wide the pixel one in from the corner stays white, which tells this icon from the one
  // drawn at 50.
  EXPECT_EQ(dib_.Pixel(61, 1), kWhite);
  EXPECT_EQ(dib_.Pixel(84, 24), RGB(255, 0, 0));
  RECT tiny = {120, 0, 136, 16};
  EXPECT_TRUE(DrawThemeIcon(dib_.dc(), &theme_, &tiny, 2));
  EXPECT_EQ(dib_.Pixel(128, 8), RGB(0, 0, 255));
  EXPECT_FALSE(DrawThemeIcon(dib_.dc(), &theme_, &tiny, 99));
}

TEST_F(DrawHelpersTest, CallersIconIsStretchedAndStaysTheirs) {
  HICON icon = theme_.GetIcon(1, 16);
  ASSERT_NE(icon, nullptr);
  RECT rc = {0, 0, 32, 32};
  EXPECT_TRUE(DrawIconInRect(dib_.dc(), nullptr, &rc, icon));
  EXPECT_EQ(dib_.Pixel(16, 16), RGB(0, 160, 0));
  ICONINFO info = {};
  // Asking for the icon's details succeeds only while the handle is alive. The call also creates
  // two bitmaps that belong to the caller, hence the deletes.
  EXPECT_TRUE(GetIconInfo(icon, &info));  // not destroyed
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  DestroyIcon(icon);
}

// The focus frame needs both the UI flag and state bit 0x01; with either one alone the state frame
// stays at the outer edge. The label is empty, so no text can reach the sampled pixels.
TEST_F(DrawHelpersTest, ButtonFaceDrawsTheFocusFrameOnlyWhenTheFlagIsSet) {
  const int l = 10, t = 10, r = 90, b = 40;
  struct Case {
    WORD uiFlags;
    UINT state;
    COLORREF atTop;
  } cases[] = {
      {0, 0x01, Color(35)},  // the state frame at the outer edge
      {1, 0x00, Color(35)},
      {1, 0x01, Color(38)},  // focus frame outside, state frame one pixel in
  };
  for (const Case& c : cases) {
    dib_.Clear(kWhite);
    // The flags stay in the theme from one case to the next, so each case sets its own.
    theme_.SetUIFlags(&c.uiFlags);
    DrawButtonFace(dib_.dc(), &theme_, l, t, r, b, L"", 0, 0, 0, 0, c.state, DT_CENTER);
    EXPECT_EQ(dib_.Pixel((l + r) / 2, t), c.atTop) << c.uiFlags << "/" << c.state;
    if (c.atTop == Color(38)) {
      EXPECT_EQ(dib_.Pixel((l + r) / 2, t + 1), Color(35));
    }
  }
}

// Helpers with a result report FALSE or 0. Those without one are covered by the final comparison:
// nothing is cleared in between, so paint from any of these calls would show.
TEST_F(DrawHelpersTest, WithoutATheme_NothingIsDrawn) {
  RECT rc = {0, 0, 50, 50};
  EXPECT_FALSE(FillThemeRect(dib_.dc(), nullptr, 0, 0, 50, 50, 84));
  EXPECT_FALSE(DrawLine(dib_.dc(), nullptr, 0, 0, 50, 0, 81));
  EXPECT_FALSE(DrawRectangle(dib_.dc(), nullptr, 0, 0, 50, 50, 81, 83));
  Draw3dFrame(dib_.dc(), nullptr, 0, 0, 50, 50, 81, 84, 83, 0);
  DrawEditBox(dib_.dc(), nullptr, 0, 0, 50, 50, L"x", 0, 0, FALSE);
  EXPECT_EQ(DrawButtonFace(dib_.dc(), nullptr, 0, 0, 50, 50, L"x", 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(DrawCenteredText(dib_.dc(), nullptr, &rc, L"x", 2, 1), 0);
  EXPECT_FALSE(DrawThemeIcon(dib_.dc(), nullptr, &rc, 0));
  DibSurface blank(dib_.width(), dib_.height());
  EXPECT_TRUE(dib_.SameAs(blank));
}

TEST_F(DrawHelpersTest, EditBoxStateSelectsFrameFillAndTextColour) {
  const int l = 10, t = 10, r = 110, b = 40;
  struct Case {
    UINT state;
    BOOL frameOnly;
    int pen, fill, text;
  } cases[] = {
      {0x00, FALSE, 46, 61, 65},
      {0x40, FALSE, 48, 64, 67},
      {0x44, FALSE, 48, 63, 66},  // 0x04 wins
      {0x04, TRUE, 48, 63, 0},    // frame only: no text
  };
  for (const Case& c : cases) {
    // A background that is not white keeps an unfilled box from passing as one with a white fill.
    dib_.Clear(RGB(1, 2, 3));
    DrawEditBox(dib_.dc(), &theme_, l, t, r, b, L"WWWW", c.state, DT_CENTER, c.frameOnly);
    EXPECT_EQ(dib_.Pixel(l, (t + b) / 2), Color(c.pen)) << c.state;
    EXPECT_EQ(dib_.Pixel(r - 1, (t + b) / 2), Color(c.pen)) << c.state;
    EXPECT_EQ(dib_.Pixel(l + 1, t + 1), Color(c.fill)) << c.state;
    // Kept clear of the border, so that a frame pixel cannot be taken for text.
    const RECT inside = {l + 3, t + 2, r - 3, b - 2};
    if (c.text) {
      EXPECT_TRUE(dib_.Contains(inside, Color(c.text))) << c.state;
    } else {
      // 66 is the text colour that state 0x04 would use, so its absence shows that the text was
      // left out.
      EXPECT_FALSE(dib_.Contains(inside, Color(66))) << c.state;
    }
  }
}

TEST_F(DrawHelpersTest, CenteredTextInThemeColourAndFont) {
  const RECT rc = {0, 0, 200, 40};
  EXPECT_GT(DrawCenteredText(dib_.dc(), &theme_, &rc, L"Mid", 81, 1), 0);
  const int w = Width(L"Mid");
  // With w the text's width, the text spans (200 - w) / 2 to (200 + w) / 2; the extra pixel covers
  // an odd remainder.
  EXPECT_TRUE(dib_.Contains({(200 - w) / 2, 0, (200 + w) / 2 + 1, 40}, Color(81)));
  EXPECT_FALSE(dib_.Contains({0, 0, (200 - w) / 2 - 1, 40}, Color(81)));
  // Unlike the pen in Draw3dFrame, the font is not put back; a caller that needs its old font must
  // restore it.
  EXPECT_EQ(GetCurrentObject(dib_.dc(), OBJ_FONT), theme_.GetFont(1));  // stays selected
  EXPECT_GE(DrawCenteredText(dib_.dc(), &theme_, &rc, nullptr, 81, 1), 0);  // a null text is empty
}
