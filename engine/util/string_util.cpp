/*
 * Edits strings, builds folder paths within MAX_PATH, prints system errors and writes a trace
 * file, with CLogFile's handle as the only state kept between calls.
 */
#include "string_util.h"

#include <shlobj.h>
#include <stdio.h>
#include <wchar.h>

std::wstring ReplaceAll(std::wstring source, const std::wstring& from, const std::wstring& to) {
  if (from.empty()) return source;
  size_t pos = 0;
  while ((pos = source.find(from, pos)) != std::wstring::npos) {
    source.replace(pos, from.size(), to);
    // Skips the inserted text, so replacing "." by ".." ends: in "a.b" the match at 1 moves pos to
    // 3, onto the b.
    pos += to.size();
  }
  return source;
}

HRESULT GetModuleDirectory(const wchar_t* name, HINSTANCE module, std::wstring& out) {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  if (n == 0) {
    PrintLastError();
    return E_FAIL;
  }
  // A path that was cut fills the buffer and returns MAX_PATH. out is assigned only on success.
  if (n >= MAX_PATH) return E_OUTOFMEMORY;
  std::wstring dir(path, n);
  size_t slash = dir.find_last_of(L'\\');
  dir = (slash == std::wstring::npos) ? std::wstring() : dir.substr(0, slash + 1);
  if (name) dir += name;
  out = dir;
  return S_OK;
}

HRESULT GetAppDataPath(const wchar_t* subPath, wchar_t* out) {
  HRESULT hr = SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_DEFAULT, out);
  if (SUCCEEDED(hr)) {
    // Leaves room for the terminator: after 250 characters at most 9 more are added, and a longer
    // subPath is cut.
    wcsncat(out, L"\\", MAX_PATH - 1 - wcslen(out));
    if (subPath) wcsncat(out, subPath, MAX_PATH - 1 - wcslen(out));
  }
  return hr;
}

HRESULT PrintLastError() {
  // Read first, since later system calls may replace the code.
  DWORD error = GetLastError();
  wchar_t* text = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                           reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (n == 0) return HRESULT_FROM_WIN32(GetLastError());
  wprintf(L"%ls\n", text);
  LocalFree(text);
  return 0;
}

// An existing file is opened at its start with its content kept: 40 bytes written over an old 100
// leave the last 60. If neither call succeeds, Write does nothing.
void CLogFile::Open(const wchar_t* path) {
  Close();
  file_ = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file_ == INVALID_HANDLE_VALUE)
    file_ = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void CLogFile::Write(const std::string& bytes) {
  if (file_ == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void CLogFile::Close() {
  if (file_ != INVALID_HANDLE_VALUE) {
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }
}
