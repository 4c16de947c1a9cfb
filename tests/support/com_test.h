// Helpers for tests that use COM and the registry under wine.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

// COM initialised (apartment) for the life of each test.
class ComTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  void TearDown() override { CoUninitialize(); }
};

// Full Windows path of the built Vireo.dll.
std::wstring VireoDllPath();

// Runs a command line, waits for it and gives its exit code and output.
DWORD RunProcess(const std::wstring& commandLine, std::string* output = nullptr, DWORD timeoutMs = 60000);

// Registry reads under HKEY_CLASSES_ROOT and elsewhere.
bool RegKeyExists(HKEY root, const std::wstring& path);
bool RegString(HKEY root, const std::wstring& path, const wchar_t* name, std::wstring* out);

// Writes a text file (UTF-8 bytes as given).
void WriteTextFile(const std::wstring& path, const std::string& bytes);
std::string ReadTextFile(const std::wstring& path);

}  // namespace testing_support
