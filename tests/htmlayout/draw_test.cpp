// Drawing of boxes: gradients, rounded corners and clips, repeated
// background images, border styles; read back by WM_PRINTCLIENT.
#include <cstdlib>
#include <functional>
#include <string>

#include "layer_fixture.h"

namespace layer_test {
namespace {

const COLORREF kPage = RGB(0x10, 0x20, 0x30);

// Each channel within `tolerance` of the expected colour.
::testing::AssertionResult Near(COLORREF actual, COLORREF expected, int tolerance) {
  if (std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
      std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
      std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << std::hex << actual << " is not near " << expected;
}

std::string Page(const std::string& body) {
  return "<html><body style='margin:0;background:#102030'>" + body + "</body></html>";
}

class DrawTest : public LayerTest {
 protected:
  void Draw(const std::string& body) {
    Load(Page(body));
    surface_.Clear(RGB(1, 2, 3));
    Paint(surface_);
  }
  COLORREF At(int x, int y) const { return surface_.Pixel(x, y); }
  struct Spot {
    int x, y;
    COLORREF colour;
  };
  void ExpectPixels(std::initializer_list<Spot> spots) const {
    for (const Spot& s : spots) EXPECT_EQ(At(s.x, s.y), s.colour) << "at " << s.x << "," << s.y;
  }

  testing_support::DibSurface surface_{200, 150};
};

TEST_F(DrawTest, GradientsRunThroughTheirColourStops) {
  const struct {
    const char* background;
    POINT at;
    COLORREF colour;
  } cases[] = {
      {"linear-gradient(to right, #ff0000, #0000ff)", {0, 10}, RGB(255, 0, 0)},
      {"linear-gradient(to right, #ff0000, #0000ff)", {99, 10}, RGB(0, 0, 255)},
      {"linear-gradient(to right, #ff0000, #0000ff)", {50, 10}, RGB(128, 0, 128)},
      // Downwards unless told otherwise.
      {"linear-gradient(#000000, #ffffff)", {50, 0}, RGB(0, 0, 0)},
      {"linear-gradient(#000000, #ffffff)", {50, 39}, RGB(255, 255, 255)},
      {"linear-gradient(#000000, #ffffff)", {50, 20}, RGB(128, 128, 128)},
      // A box running past the window keeps its whole length.
      {"linear-gradient(#000000, #ffffff); height: 1020px", {50, 101}, RGB(25, 25, 25)},
      // Three stops: the middle one at its place.
      {"linear-gradient(90deg, #ff0000, #00ff00 25%, #0000ff)", {25, 5}, RGB(0, 255, 0)},
      {"linear-gradient(90deg, #ff0000, #00ff00 25%, #0000ff)", {62, 5}, RGB(0, 128, 128)},
      // A gradient sized smaller than its box repeats as images do.
      {"linear-gradient(to right, #ff0000, #0000ff); background-size: 20px 40px", {19, 5}, RGB(0, 0, 255)},
      {"linear-gradient(to right, #ff0000, #0000ff); background-size: 20px 40px", {20, 5}, RGB(255, 0, 0)},
      {"linear-gradient(to right, #ff0000, #0000ff); background-size: 20px 40px; background-repeat: no-repeat",
       {30, 5}, RGB(0x10, 0x20, 0x30)},
      // Radial: the first colour at the centre, the last one at the corners.
      {"radial-gradient(#ffffff, #000000)", {50, 20}, RGB(255, 255, 255)},
      {"radial-gradient(#ffffff, #000000)", {0, 0}, RGB(0, 0, 0)},
      // Conic: from the top clockwise around the centre.
      {"conic-gradient(#ff0000, #0000ff)", {51, 2}, RGB(255, 0, 0)},
      {"conic-gradient(#ff0000, #0000ff)", {50, 38}, RGB(128, 0, 128)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    SCOPED_TRACE(c.at.x);
    Draw(std::string("<div style='width:100px;height:40px;background:") + c.background + "'></div>");
    EXPECT_TRUE(Near(At(c.at.x, c.at.y), c.colour, 10));
    EXPECT_EQ(At(150, 20), kPage);  // nothing beyond the box
  }
}

TEST_F(DrawTest, RoundedBoxesLeaveTheirCornersToThePage) {
  Draw("<div style='margin:10px;width:60px;height:40px;background:#00ff00;border-radius:15px'></div>"
       "<div style='margin:10px;width:60px;height:40px;border:3px solid #000000;border-radius:12px'></div>");
  // A filled box: the corners show the page, the edges' middles and the
  // centre the box.
  ExpectPixels({
      {10, 10, kPage},
      {69, 49, kPage},
      {12, 12, kPage},
      {40, 30, RGB(0, 255, 0)},
      {40, 10, RGB(0, 255, 0)},
      {10, 30, RGB(0, 255, 0)},
      {20, 20, RGB(0, 255, 0)},
  });
  // A bordered box (from y 60): the border follows the curve.
  ExpectPixels({
      {10, 60, kPage},
      {40, 60, RGB(0, 0, 0)},
      {10, 83, RGB(0, 0, 0)},
      {14, 64, RGB(0, 0, 0)},  // on the curve, inside the corner's square
      {40, 83, kPage},  // the inside shows the page
  });
}

TEST_F(DrawTest, RoundedBordersKeepEachSidesColour) {
  Draw("<div style='margin:10px;width:60px;height:40px;border:4px solid;border-radius:10px;"
       "border-color:#ff0000 #00ff00 #0000ff #ffff00'></div>");
  ExpectPixels({{44, 11, RGB(255, 0, 0)}, {76, 34, RGB(0, 255, 0)}, {44, 56, RGB(0, 0, 255)},
                {11, 34, RGB(255, 255, 0)}, {10, 10, kPage}, {77, 57, kPage}, {44, 34, kPage},
                {12, 15, RGB(255, 255, 0)}, {15, 12, RGB(255, 0, 0)}});
}

TEST_F(DrawTest, BackgroundClipKeepsToItsBoxAndItsCurve) {
  Draw("<div style='margin:10px;width:60px;height:40px;padding:2px;border:4px solid transparent;"
       "border-radius:12px;background:#00ff00;background-clip:padding-box'></div>"
       "<div style='margin:10px;width:60px;height:40px;padding:3px;border:2px solid transparent;"
       "background:#00ff00;background-clip:content-box'></div>");
  ExpectPixels({
      {12, 30, kPage},          // the border
      {14, 30, RGB(0, 255, 0)},  // the padding
      {14, 14, kPage},          // outside the padding box's curve, inside the border's
      {40, 14, RGB(0, 255, 0)},
      {14, 80, kPage},          // second box (from y 72): its padding
      {15, 80, RGB(0, 255, 0)},  // its content
      {15, 76, kPage},
  });
}

TEST_F(DrawTest, RoundedClipsCutWhatIsInside) {
  Draw("<div style='margin:10px;width:60px;height:40px;border-radius:20px;overflow:hidden'>"
       "<div style='height:40px;background:#ff0000'></div></div>");
  ExpectPixels({
      {10, 10, kPage},
      {69, 10, kPage},
      {40, 30, RGB(255, 0, 0)},
      {40, 10, RGB(255, 0, 0)},
  });
}

TEST_F(DrawTest, SquareSolidBoxesStayExact) {
  Draw("<div style='margin:5px;width:20px;height:10px;background:#00ff00;border:2px solid #0000ff'></div>");
  ExpectPixels({
      {4, 4, kPage},
      {5, 5, RGB(0, 0, 255)},
      {28, 18, RGB(0, 0, 255)},
      {7, 7, RGB(0, 255, 0)},
      {26, 16, RGB(0, 255, 0)},
      {29, 19, kPage},
  });
}

TEST_F(DrawTest, TranslucentBackgroundsBlendWithThePage) {
  Draw("<div style='width:50px;height:20px;background:#ffffff'><div style='height:20px;"
       "background:rgba(255,0,0,0.5)'></div></div>");
  EXPECT_TRUE(Near(At(10, 10), RGB(255, 128, 128), 3));
}

// The top border of a box 60 pixels wide at the page's origin, row by row.
TEST_F(DrawTest, BorderStyles) {
  const COLORREF black = RGB(0, 0, 0);
  const struct {
    const char* border;
    std::function<bool(int x)> inked;  // along the top row
    std::vector<std::pair<int, COLORREF>> rows;  // colours down the second column (inked)
  } cases[] = {
      {"2px solid", [](int) { return true; }, {{0, black}, {1, black}, {2, kPage}}},
      {"2px dashed", [](int x) { return x % 12 < 6; }, {{0, black}, {1, black}, {2, kPage}}},
      {"2px dotted", [](int x) { return x % 4 < 2; }, {{0, black}, {1, black}, {2, kPage}}},
      {"6px double", [](int) { return true; },
       {{0, black}, {1, black}, {2, kPage}, {3, kPage}, {4, black}, {5, black}, {6, kPage}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.border);
    Draw(std::string("<div style='width:60px;height:20px;border-top:") + c.border + " #000000'></div>");
    for (int x = 0; x < 60; ++x) {
      SCOPED_TRACE(x);
      EXPECT_EQ(At(x, 0), c.inked(x) ? black : kPage);
    }
    for (const auto& row : c.rows) EXPECT_EQ(At(1, row.first), row.second) << "row " << row.first;
  }
}

TEST_F(DrawTest, ShadedBorderStylesDarkenOneSide) {
  const struct {
    const char* style;
    bool topDark, bottomDark;
  } cases[] = {{"inset", true, false}, {"outset", false, true}};
  const COLORREF colour = RGB(0x60, 0x90, 0xc0), dark = RGB(0x40, 0x60, 0x80);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    Draw(std::string("<div style='width:60px;height:20px;border:4px ") + c.style + " #6090c0'></div>");
    EXPECT_EQ(At(30, 1), c.topDark ? dark : colour);
    EXPECT_EQ(At(1, 14), c.topDark ? dark : colour);
    EXPECT_EQ(At(30, 26), c.bottomDark ? dark : colour);
    EXPECT_EQ(At(66, 14), c.bottomDark ? dark : colour);
  }
  // Groove: the outer half as inset, the inner half as outset.
  Draw("<div style='width:60px;height:20px;border:4px groove #6090c0'></div>");
  EXPECT_EQ(At(30, 0), dark);
  EXPECT_EQ(At(30, 3), colour);
  EXPECT_EQ(At(30, 27), colour);
  EXPECT_EQ(At(30, 24), dark);
}

// A 2 x 2 image: red, green on top; blue, yellow below.
std::string TwoByTwoBitmap() {
  const unsigned char pixels[2][8] = {
      {0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0, 0},  // bottom row: blue, yellow (B, G, R)
      {0x00, 0x00, 0xff, 0x00, 0xff, 0x00, 0, 0},  // top row: red, green
  };
  std::string bmp(54, '\0');
  auto put = [&](size_t at, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, 54 + 16, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, 2, 4);
  put(22, 2, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, 16, 4);
  bmp.append(reinterpret_cast<const char*>(pixels), 16);
  return bmp;
}

LRESULT CALLBACK ServeTile(UINT msg, WPARAM, LPARAM lParam, LPVOID param) {
  if (msg != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != HLN_LOAD_DATA) return 0;
  auto* request = reinterpret_cast<NMHL_LOAD_DATA*>(lParam);
  const std::wstring uri = request->uri;
  const std::string* page = static_cast<const std::string*>(param);
  const std::string tile = TwoByTwoBitmap();
  const std::string& bytes = uri == L"res:draw/page.htm" ? *page : tile;
  if (uri == L"res:draw/page.htm" || uri == L"res:draw/tile.bmp")
    HTMLayoutDataReady(request->hdr.hwndFrom, request->uri, reinterpret_cast<LPCBYTE>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
  return LOAD_OK;
}

TEST_F(DrawTest, BackgroundImagesRepeatFromTheirPosition) {
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0);
  const COLORREF tile[2][2] = {{red, green}, {blue, yellow}};  // [row][column]
  // The image's pixel at a place of the box, shifted by the position.
  // The image's pixel at a place of the box, shifted by the position and
  // each image pixel `scale` pixels wide and high.
  auto image = [&](int x, int y, int dx, int dy, int scale) {
    const int column = (x - dx + 64 * scale) / scale, row = (y - dy + 64 * scale) / scale;
    return tile[row % 2][column % 2];
  };
  const struct {
    const char* style;
    int dx, dy;
    bool alongX, alongY;
    int scale;
  } cases[] = {
      {"repeat", 0, 0, true, true, 1},
      {"repeat-x", 0, 0, true, false, 1},
      {"repeat-y", 0, 0, false, true, 1},
      {"no-repeat", 0, 0, false, false, 1},
      {"repeat; background-position: 1px 3px", 1, 3, true, true, 1},
      {"repeat-x; background-position: 5px 4px", 5, 4, true, false, 1},
      {"no-repeat; background-position: 7px 6px", 7, 6, false, false, 1},
      {"repeat; background-size: 4px 4px", 0, 0, true, true, 2},
      {"no-repeat; background-size: 8px; background-position: 100% 0", 12, 0, false, false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    const std::string page = Page(std::string("<div style='margin:10px;width:20px;height:16px;background-color:#ffffff;"
                                              "background-image:url(tile.bmp);background-repeat:") +
                                  c.style + "'></div>");
    HTMLayoutSetCallback(hwnd_, &ServeTile, const_cast<std::string*>(&page));
    ASSERT_TRUE(HTMLayoutLoadFile(hwnd_, L"res:draw/page.htm"));
    surface_.Clear(RGB(1, 2, 3));
    Paint(surface_);
    int wrong = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool inX = c.alongX || (x >= c.dx && x < c.dx + 2 * c.scale);
        const bool inY = c.alongY || (y >= c.dy && y < c.dy + 2 * c.scale);
        const COLORREF want = inX && inY ? image(x, y, c.dx, c.dy, c.scale) : RGB(255, 255, 255);
        if (At(10 + x, 10 + y) != want && wrong++ < 5) ADD_FAILURE() << "at " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(At(9, 9), kPage);    // nothing before the box
    EXPECT_EQ(At(30, 26), kPage);  // nor after it
  }
}

TEST_F(DrawTest, ImagesFillTheirBoxAndKeepItsRoundedCorners) {
  const std::string page =
      Page("<img src=tile.bmp style='display:block;width:20px;height:20px;border-radius:10px'>");
  HTMLayoutSetCallback(hwnd_, &ServeTile, const_cast<std::string*>(&page));
  ASSERT_TRUE(HTMLayoutLoadFile(hwnd_, L"res:draw/page.htm"));
  Paint(surface_);
  // Each image pixel a block of 10 x 10.
  ExpectPixels({
      {6, 6, RGB(255, 0, 0)},
      {13, 6, RGB(0, 255, 0)},
      {6, 13, RGB(0, 0, 255)},
      {13, 13, RGB(255, 255, 0)},
      {9, 0, RGB(255, 0, 0)},  // the blocks meet at 10
      {10, 0, RGB(0, 255, 0)},
  });
  // The corners show the page.
  ExpectPixels({
      {0, 0, kPage},
      {19, 19, kPage},
      {25, 5, kPage},
  });
}

}  // namespace
}  // namespace layer_test
