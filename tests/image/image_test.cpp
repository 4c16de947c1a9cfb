// Buffers and GDI+ images: loading, sizes, frames, drawing, regions and
// the animation thread.
#include <windows.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com_test.h"
#include "cui_image.h"
#include "gdiplus_session.h"
#include "image_objects.h"
#include "test_paths.h"

using namespace testing_support;
using atl::CComPtr;

namespace {

// Exercises the buffer and image objects through their COM interfaces with fixture files, and
// judges drawing by the pixels of a memory bitmap. ImageTest keeps GDI+ running around each test
// and makes the objects; Canvas lends its DC to Draw and is read back through its bits. A still
// image is there once Draw has returned and GDI is flushed. An animated one is drawn later by its
// own thread, so those tests wait for a colour with a time limit, and the image must be stopped or
// released before the canvas it draws into goes.
const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255),
               kMagenta = RGB(255, 0, 255);

std::wstring Fixture(const char* name) { return BuildPath(std::string("fixtures/") + name); }

std::string FileBytes(const std::wstring& path) { return ReadTextFile(path); }

// A white 32-bit top-down bitmap selected into a memory DC; pixels are read
// from its bits, so reading never uses the DC the animation draws into.
class Canvas {
 public:
  explicit Canvas(int size) : size_(size) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    // A negative height makes row 0 the top one. At 32 bits a pixel rows have no padding, so pixel
    // (x, y) is at y * size + x.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    Fill();
  }
  ~Canvas() {
    // The old bitmap goes back first, because a bitmap that is still selected into a DC cannot be
    // deleted.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  void Fill() {
    // Finishes this thread's batched GDI drawing, which could otherwise land on top of the white
    // written directly into the bits.
    GdiFlush();
    for (int i = 0; i < size_ * size_; ++i) bits_[i] = 0x00FFFFFF;
  }
  COLORREF At(int x, int y) const {
    DWORD v = bits_[y * size_ + x];
    // The bitmap holds 0x00RRGGBB and a COLORREF is 0x00BBGGRR, so the bytes are taken apart and
    // swapped: 0x00FF0000 becomes RGB(255, 0, 0).
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  // Waits until the pixel shows colour, at most timeoutMs.
  bool WaitFor(int x, int y, COLORREF colour, DWORD timeoutMs = 3000) const {
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps round to 0.
    while (GetTickCount() - start < timeoutMs) {
      if (At(x, y) == colour) return true;
      // Short against the 100 to 300 ms frames of anim.gif, so a frame is not missed between two
      // looks.
      Sleep(2);
    }
    return false;
  }
  HDC dc() const { return dc_; }

 private:
  int size_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  DWORD* bits_ = nullptr;
};

class ImageTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    StartGdiplus();
  }
  void TearDown() override {
    // GDI+ stops before COM, the reverse of SetUp. Images local to a test are released by then, as
    // its body has ended; GDI+ objects must not outlive the shutdown.
    StopGdiplus();
    ComTest::TearDown();
  }
  CComPtr<IUIBuffer> Buffer(const std::string& bytes) {
    CComPtr<IUIBuffer> buffer;
    EXPECT_EQ(CreateBufferObject(&buffer), S_OK);
    // SetData refuses a size of 0, so an empty string gives a buffer that was never filled.
    if (!bytes.empty()) {
      EXPECT_EQ(buffer->SetData(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<ULONG>(bytes.size())), S_OK);
    }
    return buffer;
  }
  CComPtr<IUIImage> Image(const char* fixture) {
    CComPtr<IUIImage> image;
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_EQ(CreateImageObject(&image), S_OK);
    EXPECT_EQ(image->LoadFromFile(Fixture(fixture).c_str()), S_OK) << fixture;
    return image;
  }
};

}  // namespace

TEST_F(ImageTest, BufferHoldsACopyAndRefusesEmptyData) {
  CComPtr<IUIBuffer> buffer = Buffer("");
  EXPECT_EQ(buffer->GetSize(), 0u);
  EXPECT_EQ(buffer->GetData(), nullptr);
  BYTE source[] = {1, 2, 3};
  ASSERT_EQ(buffer->SetData(source, 3), S_OK);
  // Changing the source afterwards shows that the buffer took a copy.
  source[0] = 9;
  ASSERT_EQ(buffer->GetSize(), 3u);
  EXPECT_EQ(buffer->GetData()[0], 1);
  EXPECT_EQ(buffer->SetData(source, 0), E_INVALIDARG);
  EXPECT_EQ(buffer->SetData(nullptr, 3), E_INVALIDARG);
  EXPECT_EQ(buffer->GetSize(), 3u);  // the old content stays
  EXPECT_EQ(buffer->GetData()[0], 1);
  // The source lies inside the block being replaced: from {1, 2, 3} the two bytes at offset 1 give
  // {2, 3}. The bytes have to be copied before the old block is given up.
  ASSERT_EQ(buffer->SetData(buffer->GetData() + 1, 2), S_OK);  // from its own block
  EXPECT_EQ(buffer->GetData()[0], 2);
  EXPECT_EQ(buffer->GetSize(), 2u);
}

TEST_F(ImageTest, LoadsFilesAndBuffersWithTheirSizesAndFrames) {
  struct Row { const char* file; HRESULT hr; UINT width, height; BOOL animated; } rows[] = {
      {"still.png", S_OK, 4, 3, FALSE},
      {"anim.gif", S_OK, 4, 4, TRUE},
      {"zero_delay.gif", S_OK, 4, 4, TRUE},
      {"not_an_image.txt", E_FAIL, 0, 0, FALSE},
  };
  for (const Row& r : rows) {
    for (bool fromBuffer : {false, true}) {
      CComPtr<IUIImage> image;
      ASSERT_EQ(CreateImageObject(&image), S_OK);
      // The temporary buffer's reference ends with this statement, so the image itself has to hold
      // on to whatever it needs for the checks below.
      HRESULT hr = fromBuffer ? image->LoadFromBuffer(Buffer(FileBytes(Fixture(r.file))))
                              : image->LoadFromFile(Fixture(r.file).c_str());
      EXPECT_EQ(hr, r.hr) << r.file << (fromBuffer ? " buffer" : " file");
      EXPECT_EQ(image->GetWidth(), r.width) << r.file;
      EXPECT_EQ(image->GetHeight(), r.height) << r.file;
      EXPECT_EQ(image->IsAnimated(), r.animated) << r.file;
      if (FAILED(r.hr)) {
        EXPECT_EQ(image->Draw(nullptr, 0, 0, 1, 1, 0, 0, 1, 1), E_FAIL);
      }
    }
  }
  CComPtr<IUIImage> image;
  ASSERT_EQ(CreateImageObject(&image), S_OK);
  EXPECT_EQ(image->LoadFromBuffer(nullptr), E_INVALIDARG);
  EXPECT_EQ(image->LoadFromBuffer(Buffer("")), E_FAIL);
  EXPECT_EQ(image->LoadFromFile(Fixture("missing.png").c_str()), E_FAIL);
  HRGN region = image->CreateRegion(kWhite);  // an empty region without an image
  ASSERT_NE(region, nullptr);
  RECT box = {1, 1, 1, 1};
  EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
  // The caller owns the region, also when it is empty.
  DeleteObject(region);
}

TEST_F(ImageTest, ReloadingReplacesTheImage) {
  CComPtr<IUIImage> image = Image("anim.gif");
  ASSERT_TRUE(image->IsAnimated());
  ASSERT_EQ(image->LoadFromFile(Fixture("still.png").c_str()), S_OK);
  EXPECT_FALSE(image->IsAnimated());
  EXPECT_EQ(image->GetWidth(), 4u);
  // Both files are 4 pixels wide; the height, 4 before and 3 now, tells them apart.
  EXPECT_EQ(image->GetHeight(), 3u);
}

TEST_F(ImageTest, StillImageDrawsItsSourceRectangle) {
  CComPtr<IUIImage> image = Image("still.png");
  Canvas canvas(16);
  // The destination comes first, then the source, each as x, y, width, height. Image pixel (1, 0)
  // therefore lands on canvas pixel (3, 2).
  ASSERT_EQ(image->Draw(canvas.dc(), 2, 2, 4, 3, 0, 0, 4, 3), S_OK);
  // GDI may still hold drawing back in its batch; the bits are valid to read only after the flush.
  GdiFlush();
  EXPECT_EQ(canvas.At(2, 2), kRed);
  EXPECT_EQ(canvas.At(3, 2), kMagenta);  // image pixel (1, 0)
  EXPECT_EQ(canvas.At(5, 4), kMagenta);  // image pixel (3, 2)
  // The far edges are exclusive: 2 + 4 = 6 and 2 + 3 = 5, so this is the first pixel past the
  // corner.
  EXPECT_EQ(canvas.At(6, 5), kWhite);    // outside the destination
  // A source rectangle of one pixel, drawn at its own size.
  ASSERT_EQ(image->Draw(canvas.dc(), 10, 10, 1, 1, 3, 2, 1, 1), S_OK);
  GdiFlush();
  EXPECT_EQ(canvas.At(10, 10), kMagenta);
}

TEST_F(ImageTest, RegionLeavesOutEveryPixelOfTheKeyColour) {
  CComPtr<IUIImage> image = Image("still.png");
  HRGN region = image->CreateRegion(kMagenta);
  ASSERT_NE(region, nullptr);
  RECT box = {};
  GetRgnBox(region, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  // The box stays the full 4 by 3 although three pixels are cut out, since each outer row and
  // column keeps at least one pixel.
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(box.bottom, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      bool key = (x == 1 && y == 0) || (x == 2 && y == 0) || (x == 3 && y == 2);
      EXPECT_EQ(PtInRegion(region, x, y) != FALSE, !key) << x << "," << y;
    }
  }
  DeleteObject(region);

  // No pixel is blue, so nothing is cut out and the region equals the whole rectangle.
  HRGN full = image->CreateRegion(kBlue);
  HRGN rect = CreateRectRgn(0, 0, 4, 3);
  EXPECT_TRUE(EqualRgn(full, rect));
  DeleteObject(full);
  DeleteObject(rect);
}

TEST(FrameDelay, ReadsOnlyTheDelaysThePropertyHolds) {
  // Delays are in hundredths of a second, so 10 gives 100 ms. The fourth value lies past the
  // length of item's three, so frame 3 must get the default and not 70000.
  ULONG delays[] = {10, 0, 30, 70000};
  Gdiplus::PropertyItem item = {PropertyTagFrameDelay, sizeof(ULONG) * 3, PropertyTagTypeLong, delays};
  struct Row { const Gdiplus::PropertyItem* item; UINT frame; UINT ms; } rows[] = {
      {&item, 0, 100},
      {&item, 1, kDefaultFrameDelayMs},  // a delay of 0 still pauses
      {&item, 2, 300},
      {&item, 3, kDefaultFrameDelayMs},  // more frames than delays
      {&item, 1000, kDefaultFrameDelayMs},
      {nullptr, 0, kDefaultFrameDelayMs},  // no delay property
  };
  for (const Row& r : rows) EXPECT_EQ(FrameDelayMs(r.item, r.frame), r.ms) << r.frame;

  // The same data marked as shorts is not read at all: the type has to be long.
  Gdiplus::PropertyItem shorts = {PropertyTagFrameDelay, sizeof(ULONG) * 3, PropertyTagTypeShort, delays};
  EXPECT_EQ(FrameDelayMs(&shorts, 0), kDefaultFrameDelayMs);
  Gdiplus::PropertyItem huge = {PropertyTagFrameDelay, sizeof(ULONG) * 4, PropertyTagTypeLong, delays};
  // With four entries 70000 is in range but is capped at 65535 hundredths, hence 655350 ms and not
  // 700000.
  EXPECT_EQ(FrameDelayMs(&huge, 3), 655350u);
}

TEST_F(ImageTest, GifFrameDelaysComeFromTheFile) {
  struct Row { const char* file; std::vector<UINT> ms; } rows[] = {
      {"anim.gif", {100, 200, 300}},
      {"zero_delay.gif", {kDefaultFrameDelayMs, kDefaultFrameDelayMs}},
  };
  for (const Row& r : rows) {
    Gdiplus::Image image(Fixture(r.file).c_str());
    UINT size = image.GetPropertyItemSize(PropertyTagFrameDelay);
    ASSERT_GE(size, sizeof(Gdiplus::PropertyItem)) << r.file;
    // The size covers the item and the values behind it, and the item's value pointer leads into
    // this same block, so the bytes must live as long as the item is read.
    std::vector<BYTE> bytes(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(bytes.data());
    ASSERT_EQ(image.GetPropertyItem(PropertyTagFrameDelay, size, item), Gdiplus::Ok);
    for (UINT i = 0; i < r.ms.size(); ++i) EXPECT_EQ(FrameDelayMs(item, i), r.ms[i]) << r.file << " " << i;
  }
}

TEST_F(ImageTest, AnimationPlaysItsFramesInOrderIntoTheFirstDeviceContext) {
  CComPtr<IUIImage> image = Image("anim.gif");
  Canvas first(32), second(32);
  // An animation that has not been started yet does not count as stopped.
  EXPECT_FALSE(image->IsStopped());
  ASSERT_EQ(image->Draw(first.dc(), 0, 0, 4, 4, 0, 0, 4, 4), S_OK);
  // Red, green, blue, then red again.
  EXPECT_TRUE(first.WaitFor(1, 1, kGreen));
  EXPECT_TRUE(first.WaitFor(1, 1, kBlue));
  EXPECT_TRUE(first.WaitFor(1, 1, kRed));

  // A second Draw moves the animation; its device context is not used.
  ASSERT_EQ(image->Draw(second.dc(), 10, 10, 4, 4, 0, 0, 4, 4), S_OK);
  EXPECT_TRUE(first.WaitFor(11, 11, kGreen));
  EXPECT_EQ(second.At(11, 11), kWhite);

  // S_FALSE is the answer whether or not a thread was playing, so the state is read from
  // IsStopped.
  EXPECT_EQ(image->Stop(), S_FALSE);
  EXPECT_TRUE(image->IsStopped());
  DWORD start = GetTickCount();
  EXPECT_EQ(image->Stop(), S_FALSE);  // already stopped: at once
  EXPECT_LT(GetTickCount() - start, 50u);
  first.Fill();
  // Longer than the longest frame, 300 ms, so a thread still running would have drawn over the
  // white at least once.
  Sleep(400);
  EXPECT_EQ(first.At(11, 11), kWhite);  // nothing draws any more

  // Drawing again starts a new thread on the device context it is given now.
  ASSERT_EQ(image->Draw(second.dc(), 2, 2, 4, 4, 0, 0, 4, 4), S_OK);
  EXPECT_FALSE(image->IsStopped());
  EXPECT_TRUE(second.WaitFor(3, 3, kGreen));
  // Needed before the end: the canvases were declared after the image and are destroyed first,
  // while a playing thread would still draw into them.
  image->Stop();
}

TEST_F(ImageTest, ZeroFrameDelaysDoNotSpin) {
  CComPtr<IUIImage> image = Image("zero_delay.gif");
  Canvas canvas(8);
  ASSERT_EQ(image->Draw(canvas.dc(), 0, 0, 4, 4, 0, 0, 4, 4), S_OK);
  ASSERT_TRUE(canvas.WaitFor(1, 1, kRed));
  // Two frames of the default pause: a handful of changes in 600 ms; a
  // thread that did not pause would change the pixel at nearly every look.
  int changes = 0;
  COLORREF last = canvas.At(1, 1);
  DWORD start = GetTickCount();
  while (GetTickCount() - start < 600) {
    COLORREF now = canvas.At(1, 1);
    if (now != last) ++changes;
    last = now;
    Sleep(1);
  }
  // The lower bound shows that the animation does go on, the upper one that it pauses between
  // frames.
  EXPECT_GE(changes, 2);
  EXPECT_LE(changes, 15);
  image->Stop();
}

TEST_F(ImageTest, PlayAndStopWithoutAnAnimation) {
  CComPtr<IUIImage> empty;
  ASSERT_EQ(CreateImageObject(&empty), S_OK);
  EXPECT_EQ(empty->Play(), E_FAIL);
  EXPECT_EQ(empty->Stop(), S_FALSE);

  CComPtr<IUIImage> image = Image("anim.gif");
  // Play without an earlier Draw is accepted, although no device context has been given yet.
  EXPECT_EQ(image->Play(), S_FALSE);
  EXPECT_EQ(image->Play(), S_FALSE);  // already playing
  EXPECT_EQ(image->Stop(), S_FALSE);
  EXPECT_TRUE(image->IsStopped());
}

TEST_F(ImageTest, ReleasingAPlayingImageStopsItsThread) {
  Canvas canvas(8);
  {
    CComPtr<IUIImage> image = Image("anim.gif");
    ASSERT_EQ(image->Draw(canvas.dc(), 0, 0, 4, 4, 0, 0, 4, 4), S_OK);
    // Seeing the second frame proves that the thread is running when the closing brace drops the
    // last reference. The canvas is declared outside the block so that it outlives the image.
    ASSERT_TRUE(canvas.WaitFor(1, 1, kGreen));
  }
  canvas.Fill();
  Sleep(400);
  EXPECT_EQ(canvas.At(1, 1), kWhite);
}
