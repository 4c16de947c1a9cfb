// Progress bars and the 3-D vessel of the "pictures" theme, read back in pixels.
#include <windows.h>

#include "pictures_fixture.h"

using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

// The bar "bar" (stretched) and "cut" run from x 10 to 310; the progress
// image is 400 wide, green up to 200, yellow after; the back image is blue.
const int kBarLeft = 10, kBarRight = 310;

// The first x from the left whose pixel on row y is the back image's blue.
// (Wine's GDI+ leaves the first column of a shrunk image to what was under it.)
int FirstBlue(const DibSurface& dib, int y) {
  for (int x = kBarLeft + 1; x < kBarRight; ++x)
    if (dib.Pixel(x, y) == kBlue) return x;
  return kBarRight;
}

}  // namespace

TEST_F(PicturesTest, ProgressCoversItsShareOfTheBarStretchedOrCut) {
  for (const wchar_t* id : {L"bar", L"cut"}) {
    CComQIPtr<IUIProgress> bar = As<IUIProgress>(id);
    ASSERT_TRUE(bar) << id;
    EXPECT_EQ(bar->put_range(200), S_OK);
    EXPECT_EQ(bar->put_pos(50), S_OK);
  }
  DibSurface dib(400, 300, kBackground);
  PaintInto(dib, {L"bar", L"cut"});
  // 300 * 50 / 200: the left 75 pixels.
  EXPECT_EQ(FirstBlue(dib, 20), kBarLeft + 75);
  EXPECT_EQ(FirstBlue(dib, 50), kBarLeft + 75);
  // Stretched, the whole image (green, then yellow) fits the 75 pixels ...
  EXPECT_EQ(dib.Pixel(kBarLeft + 2, 20), kGreen);
  EXPECT_EQ(dib.Pixel(kBarLeft + 72, 20), kYellow);
  // ... cut, only the image's first 75 pixels show.
  EXPECT_EQ(dib.Pixel(kBarLeft + 2, 50), kGreen);
  EXPECT_EQ(dib.Pixel(kBarLeft + 74, 50), kGreen);
  EXPECT_EQ(dib.Pixel(kBarRight - 1, 50), kBlue);
}

TEST_F(PicturesTest, ProgressMembersCheckTheirArguments) {
  CComQIPtr<IUIProgress> bar = As<IUIProgress>(L"bar");
  ULONG v = 0;
  EXPECT_EQ(bar->get_range(&v), S_OK);
  EXPECT_EQ(v, 100u);
  EXPECT_EQ(bar->put_range(0), E_INVALIDARG);  // never 0
  EXPECT_EQ(bar->get_range(&v), S_OK);
  EXPECT_EQ(v, 100u);
  EXPECT_EQ(bar->get_pos(nullptr), E_INVALIDARG);
  EXPECT_EQ(bar->get_range(nullptr), E_INVALIDARG);
  for (const wchar_t* id : {L"bar", L"vessel"}) {
    ULONG type = 0;
    EXPECT_EQ(As<IUIBaseControl>(id)->getType(&type), S_OK);
    EXPECT_EQ(type, 0xFFFFFFFFu) << id;
  }
  EXPECT_TRUE(As<IUI3DProgress>(L"vessel"));
}

TEST_F(PicturesTest, PosFromAScriptRepaintsAndRangeDoesNot) {
  ValidateRect(Main(), nullptr);
  ClearLog();
  ASSERT_EQ(Run(L"var b = MainDlg.child('bar'); b.pos = 30; Log('pos ' + b.pos);"), S_OK);
  RECT update = {};
  EXPECT_TRUE(GetUpdateRect(Main(), &update, FALSE));
  EXPECT_EQ(update.left, kBarLeft);
  ValidateRect(Main(), nullptr);
  ASSERT_EQ(Run(L"MainDlg.child('bar').range = 300; Log('range ' + MainDlg.child('bar').range);"), S_OK);
  EXPECT_FALSE(GetUpdateRect(Main(), &update, FALSE));
  EXPECT_EQ(Log(), L"pos 30|range 300");
}

TEST_F(PicturesTest, PositionBeyondTheRangeStaysInsideTheBar) {
  CComQIPtr<IUIProgress> bar = As<IUIProgress>(L"bar");
  // 4,000,000,000 * 300 does not fit in 32 bits; 300 is above the range.
  for (ULONG pos : {4000000000u, 300u}) {
    ASSERT_EQ(bar->put_pos(pos), S_OK);
    ULONG back = 0;
    EXPECT_EQ(bar->get_pos(&back), S_OK);
    EXPECT_EQ(back, pos);  // reads back as set
    DibSurface dib(400, 300, kBackground);
    PaintInto(dib, {L"neighbour", L"bar"});
    EXPECT_EQ(FirstBlue(dib, 20), kBarRight) << pos;  // full
    EXPECT_EQ(dib.Pixel(kBarRight - 2, 20), kYellow) << pos;
    // The neighbour at 310 to 350 keeps its red.
    for (int x = kBarRight; x < 350; ++x) ASSERT_EQ(dib.Pixel(x, 20), kRed) << pos << " at " << x;
  }
}

// The vessel: 10, 80 to 110, 200; profile and lid 10 high, lid 120 wide.
TEST_F(PicturesTest, VesselDrawsNothingAtPositionZero) {
  DibSurface blank(400, 300, kBackground), dib(400, 300, kBackground);
  PaintInto(dib, {L"vessel"});
  EXPECT_TRUE(dib.SameAs(blank));
}

TEST_F(PicturesTest, VesselPiecesLandWhereTheGeometrySays) {
  ASSERT_EQ(As<IUIProgress>(L"vessel")->put_pos(50), S_OK);
  DibSurface dib(400, 300, kBackground);
  PaintInto(dib, {L"vessel"});
  // Bottom piece (red) at 190 to 200; the column base at 200 - 10 / 2 = 195.
  EXPECT_EQ(dib.Pixel(60, 197), kRed);
  EXPECT_EQ(dib.Pixel(60, 192), kGreen);
  // Column height 50 * (195 - 5 - 80) / 100 = 55: from 140 to 195.
  EXPECT_EQ(dib.Pixel(60, 150), kGreen);
  EXPECT_EQ(dib.Pixel(60, 146), kGreen);
  // Surface (blue) centred on the column's top: 135 to 145.
  EXPECT_EQ(dib.Pixel(60, 136), kBlue);
  EXPECT_EQ(dib.Pixel(60, 144), kBlue);
  EXPECT_EQ(dib.Pixel(60, 134), kBackground);
  // Lid (yellow) at 81 to 91, 120 wide: 10 pixels past each side.
  EXPECT_EQ(dib.Pixel(0, 85), kYellow);
  EXPECT_EQ(dib.Pixel(119, 85), kYellow);
  EXPECT_EQ(dib.Pixel(120, 85), kBackground);
  EXPECT_EQ(dib.Pixel(60, 80), kBackground);
  EXPECT_EQ(dib.Pixel(60, 91), kBackground);
}

TEST_F(PicturesTest, VesselColumnNeverRisesAboveItsHeight) {
  CComQIPtr<IUIProgress> vessel = As<IUIProgress>(L"vessel");
  for (ULONG pos : {300u, 4000000000u}) {
    ASSERT_EQ(vessel->put_pos(pos), S_OK);
    DibSurface dib(400, 300, kBackground);
    PaintInto(dib, {L"vessel"});
    // Full: the column reaches the lid's middle (85); the surface 80 to 90 under the lid.
    EXPECT_EQ(dib.Pixel(60, 92), kGreen) << pos;
    EXPECT_EQ(dib.Pixel(60, 80), kBlue) << pos;
    EXPECT_EQ(dib.Pixel(60, 85), kYellow) << pos;
    RECT above = {0, 0, 400, 80};
    EXPECT_FALSE(dib.Contains(above, kGreen)) << pos;
    EXPECT_FALSE(dib.Contains(above, kBlue)) << pos;
  }
  // The smallest position draws the vessel with its surface at the bottom.
  ASSERT_EQ(vessel->put_pos(1), S_OK);
  DibSurface dib(400, 300, kBackground);
  PaintInto(dib, {L"vessel"});
  EXPECT_EQ(dib.Pixel(60, 190), kBlue);
  EXPECT_EQ(dib.Pixel(60, 85), kYellow);
}
