/*
 * Reads entries out of an open zip package and runs XPath queries over theme XML. A typical path
 * is OpenPackage, LoadFile for the XML, then SelectNode with that buffer, which parses it and
 * keeps the document for later queries. The package and the document are independent: closing the
 * package leaves the document usable. Loading and extracting need an open package, and SelectNode
 * does not.
 */
#include "cui_theme_reader.h"

#include <limits.h>
#include <string.h>
#include <new>
#include <string>

#include "cui_theme_node.h"
#include "dual_string.h"
#include "image_objects.h"
#include "theme_objects.h"

HRESULT CreateThemeReader(IUIThemeReader** out) {
  if (!out) return E_POINTER;
  return atl::CreateComObject<CUIThemeReader, IUIThemeReader>(out);
}

void CUIThemeReader::FinalRelease() {
  delete zip_;
  zip_ = nullptr;
  document_.Release();
}

// Callers must have checked HasPackage, since zip_ is used directly. The order counts too: Locate
// picks the entry that GetCurrentInfo and ReadCurrent then work on.
HRESULT CUIThemeReader::ReadEntry(LPCWSTR name, ULONG terminatorBytes, IUIBuffer** out) {
  atl::CComPtr<IUIBuffer> buffer;
  HRESULT hr = CreateBufferObject(&buffer);
  if (FAILED(hr)) return hr;
  if (!buffer) return E_FAIL;
  UnzipEntryInfo info;
  if (!zip_->Locate(name) || !zip_->GetCurrentInfo(&info)) return E_FAIL;
  // The size comes from the archive: it and the terminator must fit a read.
  ULONG size = info.uncompressedSize;
  // Written as a subtraction so that the sum cannot wrap. With one terminator byte the largest
  // entry accepted is INT_MAX - 1 bytes, which also keeps the int cast below in range.
  if (size > static_cast<ULONG>(INT_MAX) - terminatorBytes) return E_FAIL;
  ULONG total = size + terminatorBytes;
  // The trailing parentheses zero the block, and that is where the terminator comes from. An empty
  // entry read without terminator still allocates one byte.
  BYTE* bytes = new (std::nothrow) BYTE[total ? total : 1]();
  if (!bytes) return E_OUTOFMEMORY;
  hr = zip_->ReadCurrent(bytes, static_cast<int>(size)) ? buffer->SetData(bytes, total) : E_FAIL;
  delete[] bytes;
  if (SUCCEEDED(hr)) *out = buffer.Detach();
  return hr;
}

STDMETHODIMP CUIThemeReader::LoadFile(LPCWSTR name, IUIBuffer** out) {
  if (out) *out = nullptr;
  if (!HasPackage()) return E_UNEXPECTED;
  if (!name || !out) return E_INVALIDARG;
  // One zero byte is added so the entry can be read as a C string: a 10-byte file gives an 11-byte
  // buffer.
  return ReadEntry(name, 1, out);
}

STDMETHODIMP CUIThemeReader::LoadImage(LPCWSTR name, IUIImage** out) {
  if (out) *out = nullptr;
  if (!HasPackage()) return E_UNEXPECTED;
  if (!name || !out) return E_INVALIDARG;
  atl::CComPtr<IUIImage> image;
  HRESULT hr = CreateImageObject(&image);
  if (FAILED(hr)) return hr;
  if (!image) return E_FAIL;
  atl::CComPtr<IUIBuffer> buffer;
  // No terminator here: the image decoder gets exactly the bytes of the entry.
  hr = ReadEntry(name, 0, &buffer);
  if (FAILED(hr)) return hr;
  hr = image->LoadFromBuffer(buffer);
  if (FAILED(hr)) return hr;
  *out = image.Detach();
  return S_OK;
}

// With a buffer, parses it and replaces the kept document. With a null buffer, queries the
// document kept from an earlier call, and fails if there is none.
STDMETHODIMP CUIThemeReader::SelectNode(IUIBuffer* buffer, BSTR xpath, IUIThemeNode** out) {
  if (out) *out = nullptr;
  if (!out || !xpath) return E_INVALIDARG;
  if (!buffer && !document_) return E_INVALIDARG;
  CXmlUtil xml;
  if (buffer) {
    // The text ends at the first zero byte or at the end of the buffer.
    const char* data = reinterpret_cast<const char*>(buffer->GetData());
    ULONG size = data ? buffer->GetSize() : 0;
    std::string bytes(data ? data : "", size);
    bytes.resize(strnlen(bytes.c_str(), bytes.size()));
    CDualString text(bytes.c_str());
    const wchar_t* wide = text.GetWideAcp();
    // Dropped before parsing, so after a failed conversion or parse no query can be answered from
    // the previous theme.
    document_.Release();
    if (!wide) return E_FAIL;
    XmlDocumentPtr document;
    if (!xml.LoadXmlString(wide, &document)) return E_FAIL;
    document_ = document;
  }
  XmlNodePtr node;
  HRESULT hr = xml.SelectNodes(xpath, IID_IXMLDOMNode, document_, reinterpret_cast<void**>(&node));
  if (FAILED(hr)) return hr;
  if (!node) return E_FAIL;
  return CreateThemeNodeOver(node, out);
}

// Reuses the unzipper if there is one, closing its package first. After a failed open zip_ remains
// allocated, so a non-null zip_ alone doesn't mean a package is open.
STDMETHODIMP CUIThemeReader::OpenPackage(LPCWSTR path) {
  if (zip_) {
    zip_->Close();
  } else {
    zip_ = new (std::nothrow) CUnzipper();
    if (!zip_) return E_OUTOFMEMORY;
  }
  return zip_->Open(path) ? S_OK : E_FAIL;
}

STDMETHODIMP CUIThemeReader::ClosePackage() {
  delete zip_;
  zip_ = nullptr;
  return S_OK;
}

STDMETHODIMP CUIThemeReader::ExtractFolder(LPCWSTR prefix) {
  if (!HasPackage()) return E_UNEXPECTED;
  if (!prefix) return E_INVALIDARG;
  // Extracts to the folder last given to SetUnzipFolder, so that call has to come first.
  return zip_->ExtractFolder(prefix, unzipFolder_.c_str()) ? S_OK : E_FAIL;
}

// Null keeps the folder already set, and the result then tells whether there is one.
STDMETHODIMP CUIThemeReader::SetUnzipFolder(LPCWSTR folder) {
  if (folder) unzipFolder_ = folder;
  return unzipFolder_.empty() ? E_FAIL : S_OK;
}

STDMETHODIMP CUIThemeReader::GetUnzipFolder(BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = SysAllocString(unzipFolder_.c_str());
  return *out ? S_OK : E_OUTOFMEMORY;
}
