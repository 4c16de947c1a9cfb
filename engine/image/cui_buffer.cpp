/*
 * Fills and frees a byte buffer that owns a private copy of what it was given.
 */
#include "cui_buffer.h"

#include <string.h>
#include <new>

#include "image_objects.h"

HRESULT CreateBufferObject(IUIBuffer** out) {
  if (!out) return E_POINTER;
  return atl::CreateComObject<CUIBuffer, IUIBuffer>(out);
}

void CUIBuffer::FinalRelease() {
  delete[] data_;
  data_ = nullptr;
  size_ = 0;
}

STDMETHODIMP CUIBuffer::SetData(const BYTE* data, ULONG size) {
  if (!data || size == 0) return E_INVALIDARG;
  BYTE* block = new (std::nothrow) BYTE[size]();
  if (!block) return E_OUTOFMEMORY;
  // Copied before the old block is freed, so data may point into this buffer itself.
  memcpy(block, data, size);
  delete[] data_;
  data_ = block;
  size_ = size;
  return S_OK;
}
