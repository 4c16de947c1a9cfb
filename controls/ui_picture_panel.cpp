/*
 * Loads a picture from the theme package or a plain file, works out which part of it goes where,
 * and draws it. SetPicture reads the bytes, loads them into picture_ and fills source_, offset_
 * and destination_, which OnPaint uses as they stand. A layout moves destination_ through the same
 * PlaceDestination without changing its size. An animated picture draws on a device context kept
 * in animationDC_, which is given up when the tree is released, on close and at final release.
 */
#include "ui_picture_panel.h"

#include <new>
#include <vector>

#include "draw_helpers.h"
#include "icon_directory.h"
#include "image_objects.h"
#include "theme_registry.h"
#include "ui_theme_reader.h"

using atl::CComPtr;

namespace {

// The whole of a file that must exist; S_FALSE when it cannot be opened.
HRESULT ReadWholeFile(LPCWSTR path, std::vector<BYTE>* bytes) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return S_FALSE;
  LARGE_INTEGER size = {};
  HRESULT hr = S_OK;
  // An empty file is a failure here, unlike one that cannot be opened. The upper limit keeps the
  // size within the DWORD that ReadFile takes.
  if (!GetFileSizeEx(file, &size) || size.QuadPart == 0 || size.QuadPart > 0x7FFFFFFF) {
    hr = E_FAIL;
  } else {
    try {
      bytes->resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
      hr = E_OUTOFMEMORY;
    }
  }
  DWORD read = 0;
  if (hr == S_OK && (!ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) ||
                     read != bytes->size()))
    hr = E_FAIL;
  CloseHandle(file);
  return hr;
}

// One axis of a centred picture: room is the destination's length, length
// the picture's. A picture that fits is shown whole and the destination
// shrinks to it; a larger one is cut to its middle, at the given offset.
void CentreAxis(LONG room, LONG length, LONG given, LONG* from, LONG* to, LONG* offset, LONG* destLength) {
  // With a room of 100, a length of 60 gives half 20: source 0 to 60 at offset 20, and the given
  // offset is ignored. A length of 300 gives half -100: source 100 to 200, with the destination
  // length left at 100.
  const LONG half = (room - length) / 2;
  if (half < 0) {
    *from = -half;
    *to = -half + room;
    *offset = given;
  } else {
    *from = 0;
    *to = length;
    *offset = half;
    *destLength = length;
  }
}

}  // namespace

void CUIPicturePanel::FinalRelease() {
  StopAndReleaseDC();
  ReleaseAndClear(common_.image);
  ReleaseAndClear(picture_);
}

// Several shutdown paths call this, so it may run more than once. The animation stops before its
// device context goes; the picture itself is kept until FinalRelease.
void CUIPicturePanel::StopAndReleaseDC() {
  if (picture_ && picture_->IsAnimated()) picture_->Stop();
  animationDC_.Release();
}

HRESULT CUIPicturePanel::ReadPictureBytes(BSTR path, LONG binZip, IUIBuffer** out) {
  CComPtr<IUIBuffer> buffer;
  if (binZip) {
    CComPtr<IUIThemeReader> reader;
    if (FAILED(control_logic::RootThemeReader(this, &reader)) || FAILED(reader->LoadFile(path, &buffer)) || !buffer)
      return E_FAIL;
    *out = buffer.Detach();
    return S_OK;
  }
  std::vector<BYTE> bytes;
  HRESULT hr = ReadWholeFile(path, &bytes);
  if (hr != S_OK) return hr;
  const BYTE* data = bytes.data();
  ULONG size = static_cast<ULONG>(bytes.size());
  // An icon file holds several images, so only the bytes of the largest entry go into the buffer;
  // without a usable entry the load fails.
  if (IsIconFile(data, size)) {
    std::vector<IconEntry> entries;
    const IconEntry* entry = ReadIconDirectory(data, size, &entries) ? LargestIconEntry(entries) : nullptr;
    if (!entry) return E_FAIL;
    data = entry->data;
    size = entry->length;
  }
  hr = CreateBufferObject(&buffer);
  if (FAILED(hr)) return hr;
  if (!buffer) return E_FAIL;
  hr = buffer->SetData(data, size);
  if (FAILED(hr)) return hr;
  *out = buffer.Detach();
  return S_OK;
}

STDMETHODIMP CUIPicturePanel::SetPicture(BSTR bstrImgPath, LONG binZip, ULONG lFlag, ULONG lDesX, ULONG lDesY,
                                         ULONG lDesWidth, ULONG lDesHeight, ULONG lSrcX, ULONG lSrcY,
                                         ULONG lSrcWidth, ULONG lSrcHeight) {
  if (!IsDrawEnabled() || !IsVisible()) return S_FALSE;
  centre_ = lFlag;
  if (!bstrImgPath) return E_INVALIDARG;
  RECT c = {0, 0, 0, 0};
  GetRect(&c);
  // A width or height of 0 means the control's own.
  LONG destWidth = lDesWidth ? static_cast<LONG>(lDesWidth) : c.right - c.left;
  LONG destHeight = lDesHeight ? static_cast<LONG>(lDesHeight) : c.bottom - c.top;

  CComPtr<IUIBuffer> bytes;
  HRESULT hr = ReadPictureBytes(bstrImgPath, binZip, &bytes);
  // S_FALSE for a file that cannot be opened goes back to the caller too, and the earlier picture
  // stays.
  if (hr != S_OK) return hr;
  if (!picture_) {
    hr = CreateImageObject(&picture_);
    if (FAILED(hr)) return hr;
    if (!picture_) return E_FAIL;
  }
  // The image object is reused from call to call. Loading comes before the rectangles are changed,
  // so a failed load leaves them as they were.
  hr = picture_->LoadFromBuffer(bytes);
  if (FAILED(hr)) return hr;

  // Image sizes are unsigned: the arithmetic is done signed.
  const LONG W = static_cast<LONG>(picture_->GetWidth());
  const LONG H = static_cast<LONG>(picture_->GetHeight());
  RECT source;
  POINT offset;
  if (centre_) {
    CentreAxis(destHeight, H, static_cast<LONG>(lDesY), &source.top, &source.bottom, &offset.y, &destHeight);
    CentreAxis(destWidth, W, static_cast<LONG>(lDesX), &source.left, &source.right, &offset.x, &destWidth);
  } else {
    source.left = static_cast<LONG>(lSrcX);
    source.top = static_cast<LONG>(lSrcY);
    // A source size of 0 means up to the picture's edge: lSrcX 10 in a picture 64 wide gives 10 to
    // 64.
    source.right = lSrcWidth ? static_cast<LONG>(lSrcX + lSrcWidth) : W;
    source.bottom = lSrcHeight ? static_cast<LONG>(lSrcY + lSrcHeight) : H;
    offset = POINT{static_cast<LONG>(lDesX), static_cast<LONG>(lDesY)};
  }
  source_ = source;
  offset_ = offset;
  // Only the size is right at this point; PlaceDestination adds the control's position and the
  // offset, and must run before the rectangle is invalidated.
  destination_ = RECT{0, 0, destWidth, destHeight};
  PlaceDestination();
  InvalidateRect(&destination_);
  return S_OK;
}

void CUIPicturePanel::PlaceDestination() {
  RECT c = {0, 0, 0, 0};
  GetRect(&c);
  const LONG width = destination_.right - destination_.left;
  const LONG height = destination_.bottom - destination_.top;
  destination_.left = c.left + offset_.x;
  destination_.top = c.top + offset_.y;
  destination_.right = destination_.left + width;
  destination_.bottom = destination_.top + height;
}

STDMETHODIMP_(BOOL) CUIPicturePanel::OnPaint(HDC hdc, const RECT* paint) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  IUIMessageImpl<CUIPicturePanel>::OnPaint(hdc, paint);
  if (!GetThemeRegistry()->GetCurrentTheme() || !picture_) return TRUE;
  const RECT& d = destination_;
  // An animated picture is drawn on the kept window context instead of hdc, and source_ plays no
  // part. DrawImage is given the right and bottom edges, while Draw is given widths and heights.
  if (picture_->IsAnimated()) {
    if (HDC dc = animationDC_.Take(GetHWND())) DrawImage(dc, picture_, d.left, d.top, d.right, d.bottom);
  } else {
    picture_->Draw(hdc, d.left, d.top, d.right - d.left, d.bottom - d.top, source_.left, source_.top,
                   source_.right - source_.left, source_.bottom - source_.top);
  }
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIPicturePanel::OnLayout(DWORD flags, const RECT* parent) {
  IUIMessageImpl<CUIPicturePanel>::OnLayout(flags, parent);
  PlaceDestination();
  return TRUE;
}

STDMETHODIMP_(void) CUIPicturePanel::OnClose(WPARAM, LPARAM) { StopAndReleaseDC(); }
