// Boxes, minimum sizes, media types and painting.
#include "layer_fixture.h"

namespace layer_test {
namespace {

using LayoutTest = LayerTest;

TEST_F(LayoutTest, ExactBoxesOfEachArea) {
  Load("<html><body style='margin:0'><div id=d style='margin:5px;border:2px solid #000;padding:3px;"
       "width:50px;height:20px'></div><div style='height:10px'></div></body></html>");
  HELEMENT d = ById("d");
  const struct {
    UINT areas;
    RECT box;
  } cases[] = {
      {ROOT_RELATIVE | CONTENT_BOX, {10, 10, 60, 30}},
      {ROOT_RELATIVE | PADDING_BOX, {7, 7, 63, 33}},
      {ROOT_RELATIVE | BORDER_BOX, {5, 5, 65, 35}},
      {ROOT_RELATIVE | MARGIN_BOX, {0, 0, 70, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.areas);
    RECT r = Box(d, c.areas);
    EXPECT_EQ(r.left, c.box.left);
    EXPECT_EQ(r.top, c.box.top);
    EXPECT_EQ(r.right, c.box.right);
    EXPECT_EQ(r.bottom, c.box.bottom);
  }
  // The border is drawn where its box says, the padding left white.
  testing_support::DibSurface surface(width_, height_);
  Paint(surface);
  EXPECT_EQ(surface.Pixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(surface.Pixel(64, 34), RGB(0, 0, 0));
  EXPECT_EQ(surface.Pixel(8, 8), RGB(255, 255, 255));
  EXPECT_EQ(surface.Pixel(66, 36), RGB(255, 255, 255));
}

// Inline elements are laid out as line boxes only; their boxes are those
// of their lines, as painted.
TEST_F(LayoutTest, InlineElementsHaveTheirLinesBoxes) {
  Load("<html><body style='margin:0;font:12px Tahoma'><div style='margin-left:20px'>"
       "<span id=s style='padding:2px;border:1px solid #f00'>xx</span></div>"
       "<div style='width:60px'>one <b id=w>two three four</b></div></body></html>");
  RECT content = Box(ById("s"), ROOT_RELATIVE | CONTENT_BOX);
  RECT border = Box(ById("s"), ROOT_RELATIVE | BORDER_BOX);
  EXPECT_EQ(border.left, 20);
  EXPECT_GT(content.right - content.left, 4);
  EXPECT_EQ(content.left - border.left, 3);
  EXPECT_EQ(border.right - content.right, 3);
  EXPECT_EQ(content.top - border.top, 3);
  RECT self = Box(ById("s"), SELF_RELATIVE | CONTENT_BOX);
  EXPECT_EQ(self.left, 0);
  EXPECT_EQ(self.top, 0);
  // The border is painted where the box says.
  testing_support::DibSurface surface(width_, height_);
  Paint(surface);
  EXPECT_EQ(surface.Pixel(border.left, (border.top + border.bottom) / 2), RGB(255, 0, 0));
  EXPECT_EQ(surface.Pixel(border.right - 1, (border.top + border.bottom) / 2), RGB(255, 0, 0));
  // An element broken over lines spans all of them.
  RECT wrapped = Box(ById("w"), ROOT_RELATIVE | BORDER_BOX);
  EXPECT_GE(wrapped.top, content.bottom);  // the span's padding and border overlap the next line
  EXPECT_GT(wrapped.bottom - wrapped.top, 20);
  EXPECT_EQ(wrapped.left, 0);
}

TEST_F(LayoutTest, MinimumSizes) {
  Load("<html><body style='margin:0'><div style='width:150px;height:30px'></div>"
       "<div style='height:45px'></div></body></html>");
  EXPECT_EQ(HTMLayoutGetMinWidth(hwnd_), 150);
  EXPECT_EQ(HTMLayoutGetMinHeight(hwnd_, 200), 75);
  // The layout of the window is left as it was.
  EXPECT_EQ(Box(Root()).right, width_);
}

TEST_F(LayoutTest, ColoursOfBackgroundsAndText) {
  Load("<html><body style='margin:0;background:#102030'><p id=p style='margin:0;color:#ff00ff;font-size:30px'>"
       "WWW</p></body></html>");
  testing_support::DibSurface surface(width_, height_);
  Paint(surface);
  EXPECT_EQ(surface.Pixel(190, 140), RGB(0x10, 0x20, 0x30));
  RECT p = Box(ById("p"));
  EXPECT_TRUE(surface.Contains(p, RGB(255, 0, 255)));
  EXPECT_FALSE(surface.Contains(RECT{0, p.bottom + 2, width_, height_}, RGB(255, 0, 255)));
}

// Rules for contrast-screen apply while that type is set, whether an
// @media rule or a style element's media attribute names it; the page
// keeps its own text.
TEST_F(LayoutTest, ContrastScreenSelectsItsOwnRules) {
  const char* const pages[] = {
      "<html><head><style id=m>body{margin:0;background:#ff0000}"
      "@media contrast-screen { body{background:#00ff00} }</style></head><body></body></html>",
      "<html><head><style>body{margin:0;background:#ff0000}</style>"
      "<style id=m media='contrast-screen'>body{background:#00ff00}</style></head><body></body></html>",
  };
  for (const char* page : pages) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(HTMLayoutSetMediaType(hwnd_, L"screen"));
    Load(page);
    const std::string media = AttributeOf(ById("m"), "media");
    EXPECT_EQ(PixelAt(10, 10), RGB(255, 0, 0));
    ASSERT_TRUE(HTMLayoutSetMediaType(hwnd_, L"contrast-screen"));
    EXPECT_EQ(PixelAt(10, 10), RGB(0, 255, 0));
    EXPECT_EQ(AttributeOf(ById("m"), "media"), media);
    ASSERT_TRUE(HTMLayoutSetMediaType(hwnd_, L"screen"));
    EXPECT_EQ(PixelAt(10, 10), RGB(255, 0, 0));
  }
}

TEST_F(LayoutTest, ResizingLaysOutAgain) {
  Load("<html><body style='margin:0'><div id=d style='width:50%;height:10px'></div></body></html>");
  EXPECT_EQ(Box(ById("d")).right, 100);
  SetWindowPos(hwnd_, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(Box(ById("d")).right, 150);
}

}  // namespace
}  // namespace layer_test
