/*
 * Turns Unix-style build and source paths into drive Z: paths and manages scratch folders there.
 * The two tree helpers prepend a compile-time root and pass through the same conversion; the
 * scratch helper builds on them, and deletes before it creates so that one run's files do not
 * reach the next.
 */
#include "test_paths.h"

#include <windows.h>
#include <shellapi.h>

namespace testing_support {

// Works char by char, so paths are taken to be ASCII: "/a/b" becomes Z:\a\b.
std::wstring WinPath(const std::string& unixPath) {
  std::wstring out = L"Z:";
  for (char c : unixPath) out += (c == '/') ? L'\\' : static_cast<wchar_t>(c);
  return out;
}

std::wstring BuildPath(const std::string& relative) {
  return WinPath(std::string(VIREO_BINARY_DIR) + "/" + relative);
}

std::wstring SourcePath(const std::string& relative) {
  return WinPath(std::string(VIREO_SOURCE_DIR) + "/" + relative);
}

void RemoveTree(const std::wstring& path) {
  // pFrom is a list of names closed by an empty one. The NUL added here ends the name and the one
  // from c_str() ends the list; without it the shell would read on past the string.
  std::wstring from = path + L'\0';
  SHFILEOPSTRUCTW op = {};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NO_UI;
  SHFileOperationW(&op);
}

std::wstring ScratchDir(const std::string& name) {
  std::wstring root = BuildPath("scratch");
  // Fails harmlessly when the root is already there; it must exist first because CreateDirectoryW
  // makes one level only.
  CreateDirectoryW(root.c_str(), nullptr);
  std::wstring dir = root + L"\\" + std::wstring(name.begin(), name.end());
  RemoveTree(dir);
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

}  // namespace testing_support
