/*
 * Loads a GDI+ image from a buffer or file, draws it, cuts a region from it and plays its frames
 * on a worker thread. Both loaders drop the current image, then pass the new one to Adopt, which
 * caches its size and frame count. Draw paints a still image at once, but for an animated one it
 * sets the target and starts the thread. That thread reads the image without a lock, so Stop has
 * to finish before the image is deleted: stop_ carries the request, stopEvent_ the answer.
 */
#include "cui_image.h"

#include <process.h>
#include <string.h>
#include <vector>

#include "image_objects.h"

namespace {

const GUID kFrameDimensionTime = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};
const UINT kLongestFrameDelayMs = 65535 * 10;  // a GIF delay is 16 bits of hundredths
// The longest single sleep, and so the longest a sleeping thread goes without looking at stop_.
const UINT kStopPollMs = 20;

// Counts along the first dimension only; a result of 0 makes IsAnimated treat the image as still.
UINT FirstDimensionFrameCount(Gdiplus::Image* image) {
  UINT dimensions = image->GetFrameDimensionsCount();
  if (dimensions == 0) return 0;
  std::vector<GUID> ids(dimensions);
  if (image->GetFrameDimensionsList(ids.data(), dimensions) != Gdiplus::Ok) return 0;
  return image->GetFrameCount(&ids[0]);
}

}  // namespace

HRESULT CreateImageObject(IUIImage** out) {
  if (!out) return E_POINTER;
  return atl::CreateComObject<CUIImage, IUIImage>(out);
}

UINT FrameDelayMs(const Gdiplus::PropertyItem* delays, UINT frame) {
  if (!delays || !delays->value || delays->type != PropertyTagTypeLong) return kDefaultFrameDelayMs;
  // length is in bytes, so 12 bytes hold the delays of frames 0 to 2.
  if (frame >= delays->length / sizeof(ULONG)) return kDefaultFrameDelayMs;
  ULONG hundredths = static_cast<const ULONG*>(delays->value)[frame];
  if (hundredths == 0) return kDefaultFrameDelayMs;
  // Compared before multiplying, so a huge value can't overflow: 7 gives 70 ms, 65535 or more
  // gives 655350 ms.
  return hundredths >= kLongestFrameDelayMs / 10 ? kLongestFrameDelayMs : hundredths * 10;
}

void CUIImage::FinalRelease() {
  // Comes before the event is closed, because the stopping thread still has to signal it.
  DeleteImage();
  if (stopEvent_) {
    CloseHandle(stopEvent_);
    stopEvent_ = nullptr;
  }
}

void CUIImage::DeleteImage() {
  Stop();
  // The image goes before the stream, which it may still read from.
  delete image_;
  image_ = nullptr;
  if (stream_) {
    stream_->Release();
    stream_ = nullptr;
  }
  width_ = height_ = frames_ = 0;
}

// Takes ownership of both arguments whatever the result, so the loaders have nothing to free after
// calling it.
HRESULT CUIImage::Adopt(Gdiplus::Image* image, IStream* stream) {
  if (image && image->GetLastStatus() == Gdiplus::Ok && image->GetWidth() != 0) {
    image_ = image;
    stream_ = stream;
    width_ = image->GetWidth();
    height_ = image->GetHeight();
    frames_ = FirstDimensionFrameCount(image);
    return S_OK;
  }
  delete image;
  if (stream) stream->Release();
  return E_FAIL;
}

STDMETHODIMP CUIImage::LoadFromBuffer(IUIBuffer* buffer) {
  if (!buffer) return E_INVALIDARG;
  // From here on a failure leaves no image; only a null buffer keeps the old one.
  DeleteImage();
  ULONG size = buffer->GetSize();
  const BYTE* data = buffer->GetData();
  if (!data || size == 0) return E_FAIL;
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
  if (!block) return E_OUTOFMEMORY;
  void* bytes = GlobalLock(block);
  if (!bytes) {
    GlobalFree(block);
    return E_FAIL;
  }
  memcpy(bytes, data, size);
  GlobalUnlock(block);
  IStream* stream = nullptr;
  // TRUE makes the stream free the block on its last release, so it is freed by hand only when
  // there is no stream.
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || !stream) {
    GlobalFree(block);
    return E_FAIL;
  }
  return Adopt(new Gdiplus::Image(stream, FALSE), stream);
}

STDMETHODIMP CUIImage::LoadFromFile(LPCWSTR path) {
  DeleteImage();
  if (!path) return E_FAIL;
  return Adopt(new Gdiplus::Image(path, FALSE), nullptr);
}

STDMETHODIMP CUIImage::Draw(HDC dc, int destX, int destY, int destWidth, int destHeight, int srcX, int srcY,
                            int srcWidth, int srcHeight) {
  if (!image_) return E_FAIL;
  if (IsAnimated()) {
    targetX_ = destX;
    targetY_ = destY;
    // A running thread picks up the new position at a later frame but keeps its first dc, which
    // must stay valid until Stop. The sizes and source rectangle play no part here, as Animate
    // draws the image at full size.
    if (!thread_) {
      targetDC_ = dc;
      Play();
    }
    return S_OK;
  }
  Gdiplus::Graphics graphics(dc);
  if (graphics.GetLastStatus() != Gdiplus::Ok) return E_FAIL;
  Gdiplus::ImageAttributes attributes;
  // Mirrors the image past its edges, so that scaling doesn't blend border pixels with transparent
  // ones.
  attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY, Gdiplus::Color(0xFF000000));
  Gdiplus::Status status = graphics.DrawImage(image_, Gdiplus::Rect(destX, destY, destWidth, destHeight), srcX, srcY,
                                              srcWidth, srcHeight, Gdiplus::UnitPixel, &attributes);
  return status == Gdiplus::Ok ? S_OK : E_FAIL;
}

// Starts from the full rectangle and cuts out the pixels of the key colour. The caller owns the
// region, which is empty when there is no image.
STDMETHODIMP_(HRGN) CUIImage::CreateRegion(COLORREF key) {
  int width = static_cast<int>(width_);
  int height = static_cast<int>(height_);
  HRGN region = CreateRectRgn(0, 0, width, height);
  if (!region || !image_) return region;
  HDC screen = GetDC(nullptr);
  HDC memory = screen ? CreateCompatibleDC(screen) : nullptr;
  HBITMAP bitmap = screen ? CreateCompatibleBitmap(screen, width, height) : nullptr;
  if (memory && bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    {
      // The inner scope ends the Graphics, and so flushes its drawing, before GetPixel reads the
      // bitmap.
      Gdiplus::Graphics graphics(memory);
      graphics.DrawImage(image_, 0, 0, width, height);
    }
    // Each run of key pixels in a row leaves the region at once.
    for (int y = 0; y < height; ++y) {
      int x = 0;
      while (x < width) {
        if (GetPixel(memory, x, y) != key) {
          ++x;
          continue;
        }
        int start = x;
        while (x < width && GetPixel(memory, x, y) == key) ++x;
        // Right and bottom are exclusive: key pixels 2 to 4 in row 3 give the rectangle (2, 3, 5,
        // 4).
        HRGN run = CreateRectRgn(start, y, x, y + 1);
        if (run) {
          // XOR removes the run because it lies wholly inside the region and no pixel belongs to
          // two runs.
          CombineRgn(region, region, run, RGN_XOR);
          DeleteObject(run);
        }
      }
    }
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  if (screen) ReleaseDC(nullptr, screen);
  return region;
}

STDMETHODIMP_(BOOL) CUIImage::IsAnimated() {
  return image_ && frames_ > 1;
}

// Must not be called on the animation thread, which would then wait for its own signal. S_FALSE
// comes back whether or not a thread was running.
STDMETHODIMP CUIImage::Stop() {
  if (stop_ || !thread_) return S_FALSE;
  InterlockedExchange(&stop_, TRUE);
  if (WaitForSingleObject(stopEvent_, INFINITE) == WAIT_OBJECT_0) {
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  return S_FALSE;
}

STDMETHODIMP CUIImage::Play() {
  if (thread_) return S_FALSE;
  if (!image_) return E_FAIL;
  if (stopEvent_) CloseHandle(stopEvent_);
  stopEvent_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!stopEvent_) return E_FAIL;
  // Cleared before the thread starts, or Animate would leave its loop at once.
  InterlockedExchange(&stop_, FALSE);
  unsigned id = 0;
  thread_ = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, AnimationThread, this, 0, &id));
  return thread_ ? S_FALSE : E_FAIL;
}

unsigned __stdcall CUIImage::AnimationThread(void* image) {
  // The thread has a plain pointer, not a reference; FinalRelease waits for it through Stop before
  // the object goes.
  static_cast<CUIImage*>(image)->Animate();
  return 0;
}

void CUIImage::SleepUnlessStopped(UINT ms) {
  while (ms > 0 && !stop_) {
    // A pause of 50 ms is slept as 20, 20 and 10, with stop_ checked before each.
    UINT slice = ms < kStopPollMs ? ms : kStopPollMs;
    Sleep(slice);
    ms -= slice;
  }
}

void CUIImage::Animate() {
  Gdiplus::Image* image = image_;
  UINT frames = frames_;
  UINT size = image->GetPropertyItemSize(PropertyTagFrameDelay);
  // The property item's value pointer leads into this same buffer, so it has to live as long as
  // delays is used.
  std::vector<BYTE> delayBytes(size);
  Gdiplus::PropertyItem* delays = nullptr;
  if (size >= sizeof(Gdiplus::PropertyItem) &&
      image->GetPropertyItem(PropertyTagFrameDelay, size,
                             reinterpret_cast<Gdiplus::PropertyItem*>(delayBytes.data())) == Gdiplus::Ok) {
    delays = reinterpret_cast<Gdiplus::PropertyItem*>(delayBytes.data());
  }
  UINT frame = 0;
  while (!stop_) {
    image->SelectActiveFrame(&kFrameDimensionTime, frame);
    if (HDC dc = targetDC_) {
      Gdiplus::Graphics graphics(dc);
      graphics.DrawImage(image, static_cast<INT>(targetX_), static_cast<INT>(targetY_), static_cast<INT>(width_),
                         static_cast<INT>(height_));
    }
    SleepUnlessStopped(FrameDelayMs(delays, frame));
    // Three frames run 0, 1, 2, 0; the test avoids dividing by a count of 0, which Play doesn't
    // rule out.
    frame = frames > 0 ? (frame + 1) % frames : 0;
  }
  // Has to stay the last use of the object, since Stop may now return and the image be deleted.
  SetEvent(stopEvent_);
}
