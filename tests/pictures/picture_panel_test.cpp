// SetPicture of the "pictures" theme's panel (250, 150 to 350, 230: 100 x 80).
#include <windows.h>

#include <string>
#include <vector>

#include "pictures_fixture.h"
#include "test_paths.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::DibSurface;
using testing_support::ScratchDir;
using testing_support::SourcePath;

namespace {

// A point of the window with the exact colour expected there. Coordinates are the window's, not
// the panel's.
struct Spot {
  int x, y;
  COLORREF colour;
};

// One SetPicture call with what must be seen afterwards. The colours work as markers: one has to
// fill its area and nothing else, another belongs to a part of the source that must not appear.
struct PictureCase {
  const char* name;
  std::wstring path;
  // 1 takes path as an entry of the theme's package, 0 as a file on disk.
  LONG binZip;
  // A flag of 1 centres the picture and the rectangles stay 0. With 0 the des values are relative
  // to the panel and the src values to the picture.
  ULONG flag, desX, desY, desWidth, desHeight, srcX, srcY, srcWidth, srcHeight;
  std::vector<Spot> shows;     // pixels the picture paints
  RECT area;                   // where its colour ends
  COLORREF onlyInside;         // that colour nowhere else
  COLORREF never;              // a colour of the picture's source that is cut away
};

std::wstring Picture(const char* name) { return SourcePath(std::string("tests/themes/pictures/") + name); }

class PicturePanelTest : public PicturesTest {
 protected:
  HRESULT Set(const PictureCase& c) {
    CComBSTR path(c.path.c_str());
    return Panel()->SetPicture(path, c.binZip, c.flag, c.desX, c.desY, c.desWidth, c.desHeight, c.srcX, c.srcY,
                               c.srcWidth, c.srcHeight);
  }
  // Short form for calls without rectangles; by default the picture is centred.
  HRESULT Set(const wchar_t* path, LONG binZip, ULONG flag = 1) {
    CComBSTR p(path);
    return Panel()->SetPicture(p, binZip, flag, 0, 0, 0, 0, 0, 0, 0, 0);
  }
  CComQIPtr<IUIPicturePanel> Panel() { return As<IUIPicturePanel>(L"panel"); }
  void Paint(DibSurface& dib) { PaintInto(dib, {L"panel"}); }
};

}  // namespace

TEST_F(PicturePanelTest, SetPicturePlacesThePictureCentredOrByRectangles) {
  const PictureCase cases[] = {
      // 40 x 20 centred in 100 x 80: source 0, 0, 40, 20; destination 30, 30 of the control.
      {"centred small", L"pic40x20.png", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
       {{280, 180, kRed}, {319, 199, kRed}}, {280, 180, 320, 200}, kRed, kBackground},
      // 200 x 20 centred: source 50 to 150 (green), destination at the control's left, 100 wide.
      {"centred wide", L"pic200x20.png", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
       {{250, 180, kGreen}, {349, 199, kGreen}}, {250, 180, 350, 200}, kGreen, kYellow},
      // Not centred, lSrcX 10 and lSrcWidth 0 on 64 wide: the source runs from 10 to 64 (blue).
      {"source to the edge", L"pic64.png", 1, 0, 0, 0, 0, 0, 10, 0, 0, 0,
       {{252, 152, kBlue}, {347, 227, kBlue}}, {250, 150, 350, 230}, kBlue, kYellow},
      // Explicit destination: 20, 10 into the control, 40 x 20, the picture's left half.
      {"explicit rectangles", L"pic40x20.png", 1, 0, 20, 10, 40, 20, 0, 0, 20, 20,
       {{270, 160, kRed}, {309, 179, kRed}}, {270, 160, 310, 180}, kRed, kBackground},
      // The same picture as a file.
      {"file", Picture("pic40x20.png"), 0, 1, 0, 0, 0, 0, 0, 0, 0, 0,
       {{280, 180, kRed}, {319, 199, kRed}}, {280, 180, 320, 200}, kRed, kBackground},
      // An icon file whose entry is a PNG of 16 x 16.
      {"icon with a PNG entry", Picture("png_entry.ico"), 0, 1, 0, 0, 0, 0, 0, 0, 0, 0,
       {{292, 182, kMagenta}, {307, 197, kMagenta}}, {292, 182, 308, 198}, kMagenta, kBackground},
  };
  // The cases share one panel, so each call also has to replace the picture of the case before.
  // The surface is new each time, which keeps old pixels from passing a check.
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Set(c), S_OK);
    DibSurface dib(400, 300, kBackground);
    Paint(dib);
    for (const Spot& s : c.shows) EXPECT_EQ(dib.Pixel(s.x, s.y), s.colour) << s.x << ", " << s.y;
    const RECT& a = c.area;
    // Four strips cover everything around the area and overlap at the corners. For 280, 180 to
    // 320, 200 they are the rows above 180, the rows from 200, the columns left of 280 and those
    // from 320.
    const RECT outside[] = {{0, 0, 400, a.top}, {0, a.bottom, 400, 300}, {0, 0, a.left, 300}, {a.right, 0, 400, 300}};
    for (const RECT& o : outside) EXPECT_FALSE(dib.Contains(o, c.onlyInside));
    // kBackground stands for "nothing is cut away" in the table, so there is no colour to look
    // for.
    if (c.never != kBackground) {
      EXPECT_FALSE(dib.Contains(a, c.never));
    }
  }
}

TEST_F(PicturePanelTest, FailuresLeaveThePictureAsItWas) {
  ASSERT_EQ(Set(L"pic40x20.png", 1), S_OK);
  // The reference for the loop below: after each failed call the panel must still paint exactly
  // this.
  DibSurface before(400, 300, kBackground);
  Paint(before);

  const std::wstring dir = ScratchDir("picture_panel");
  testing_support::WriteTextFile(dir + L"\\empty.png", "");
  // The length is given because the text contains zero bytes, at which a plain literal would end.
  // An icon header has 6 bytes, so these 4 stop before the number of entries.
  testing_support::WriteTextFile(dir + L"\\short.ico", std::string("\0\0\1\0", 4));
  testing_support::WriteTextFile(dir + L"\\text.png", "no picture here");
  const struct {
    const char* name;
    std::wstring path;
    LONG binZip;
    HRESULT expected;
  } cases[] = {
      {"entry not in the package", L"missing.png", 1, E_FAIL},
      {"file that does not exist", dir + L"\\missing.png", 0, S_FALSE},
      {"empty file", dir + L"\\empty.png", 0, E_FAIL},
      {"icon whose entry lies beyond the file", SourcePath("tests/themes/road/bad_logo.ico"), 0, E_FAIL},
      {"icon header without a directory", dir + L"\\short.ico", 0, E_FAIL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The codes are compared exactly. S_FALSE for a missing file is a success code, so a SUCCEEDED
    // check would not tell it from S_OK.
    EXPECT_EQ(Set(c.path.c_str(), c.binZip), c.expected);
    DibSurface after(400, 300, kBackground);
    Paint(after);
    EXPECT_TRUE(after.SameAs(before));
  }
  // Bytes the image object cannot decode: its failure, nothing drawn.
  EXPECT_EQ(Set((dir + L"\\text.png").c_str(), 0), E_FAIL);
  // A CComBSTR without a text holds a null pointer, which is refused as an argument before the
  // package is searched.
  CComBSTR none;
  EXPECT_EQ(Panel()->SetPicture(none, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0), E_INVALIDARG);
  // A hidden panel ignores the call.
  CComBSTR name(L"pic40x20.png");
  EXPECT_EQ(As<IUIPicturePanel>(L"hiddenPanel")->SetPicture(name, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0), S_FALSE);
}

TEST_F(PicturePanelTest, PackageEntryNeedsTheTheme) {
  CLSID clsid = {};
  ASSERT_EQ(CLSIDFromProgID(L"Vireo.UIPicturePanel", &clsid), S_OK);
  // This panel is created directly through COM and belongs to no theme, so it has no package to
  // look in.
  CComPtr<IUIPicturePanel> loose;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUIPicturePanel,
                             reinterpret_cast<void**>(&loose)),
            S_OK);
  // Without a rectangle the panel would have no size in which to centre the picture.
  CComQIPtr<IUIControl>(loose)->SetAttribute(L"rect", L"0, 0, 100, 80");
  CComBSTR name(L"pic40x20.png");
  EXPECT_EQ(loose->SetPicture(name, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0), E_FAIL);
  CComBSTR file(Picture("pic40x20.png").c_str());
  // The same picture loads from disk, which shows that the failure above came from the missing
  // package and not from the panel or the image.
  EXPECT_EQ(loose->SetPicture(file, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0), S_OK);
}

TEST_F(PicturePanelTest, LayoutMovesTheDestinationWithTheControl) {
  ASSERT_EQ(Set(L"pic40x20.png", 1), S_OK);
  CComQIPtr<IUIMessage> msg(ControlOf(L"panel"));
  RECT moved = {20, 200, 120, 280};
  // The picture is not set again, so the layout alone must carry it along. The panel now starts at
  // 20, 200, and the centring offset of 30, 30 puts the 40 x 20 picture at 50, 230 to 90, 250.
  msg->OnLayout(0, &moved);
  DibSurface dib(400, 300, kBackground);
  Paint(dib);
  EXPECT_EQ(dib.Pixel(50, 230), kRed);
  EXPECT_EQ(dib.Pixel(89, 249), kRed);
  EXPECT_EQ(dib.Pixel(49, 230), kBackground);
  // The old place has to be empty; a destination kept in window coordinates would still paint
  // there.
  EXPECT_FALSE(dib.Contains(RECT{250, 150, 350, 230}, kRed));
}

TEST_F(PicturePanelTest, ScriptsLeaveOutTheOptionalArguments) {
  ClearLog();
  // The script passes just the name. The call must succeed with the other arguments missing, and
  // the pixels below show that the picture is then centred as with flag 1.
  ASSERT_EQ(Run(L"Log('set ' + ShowPicture('pic40x20.png'));"), S_OK);
  EXPECT_EQ(Log(), L"set undefined");
  DibSurface dib(400, 300, kBackground);
  Paint(dib);
  EXPECT_EQ(dib.Pixel(280, 180), kRed);
  EXPECT_EQ(dib.Pixel(319, 199), kRed);
  EXPECT_EQ(dib.Pixel(279, 180), kBackground);
}

TEST_F(PicturePanelTest, AnimatedPicturePlaysAtTheDestinationUntilTheWindowCloses) {
  ASSERT_EQ(Set(L"anim.gif", 1), S_OK);
  // 4 x 4 centred in 100 x 80: at 250 + 48, 150 + 38.
  std::set<COLORREF> seen = ColoursSeen(299, 189, 1200);
  EXPECT_TRUE(seen.count(kRed) && seen.count(kGreen) && seen.count(kBlue));
  // The count includes the thread that plays the animation, so one less after the close means that
  // this thread has ended.
  const int playing = ThreadCount();
  CComQIPtr<IUIMessage> msg(ControlOf(L"panel"));
  // The close message goes to the panel alone. The window stays open, so its pixels can still be
  // read.
  msg->OnClose(0, 0);
  EXPECT_EQ(ThreadCountAfter(playing - 1, 1000), playing - 1);
  // The square covers the whole 4 x 4 picture. A frame drawn after the close would replace the
  // black and show up among the colours.
  Blacken(298, 188, 4);
  seen = ColoursSeen(299, 189, 500);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen.count(kBlack));
}
