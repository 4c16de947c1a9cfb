// Paths of the build tree as the tests see them under wine.
#pragma once
#include <string>

namespace testing_support {

// A Unix path as wine's drive Z: shows it.
std::wstring WinPath(const std::string& unixPath);

// A file or folder of the build tree / source tree.
std::wstring BuildPath(const std::string& relative);
std::wstring SourcePath(const std::string& relative);

// Deletes a folder with everything in it.
void RemoveTree(const std::wstring& path);

// A fresh, empty folder for one test (under the build tree).
std::wstring ScratchDir(const std::string& name);

}  // namespace testing_support
