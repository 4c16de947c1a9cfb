// Small shared helpers: text replacement, module and application-data
// folders, system error messages and the trace file writer.
#pragma once
#include <windows.h>
#include <string>

std::wstring ReplaceAll(std::wstring source, const std::wstring& from, const std::wstring& to);

// The folder of module (null: the host's executable) with its final
// backslash, followed by name when given.
HRESULT GetModuleDirectory(const wchar_t* name, HINSTANCE module, std::wstring& out);

// The per-user application-data folder, a backslash and subPath, into a
// buffer of MAX_PATH characters.
HRESULT GetAppDataPath(const wchar_t* subPath, wchar_t* out);

// Writes the system message of GetLastError() to standard output.
HRESULT PrintLastError();

// A trace file written from its start, never truncated.
class CLogFile {
 public:
  CLogFile() = default;
  ~CLogFile() { Close(); }
  CLogFile(const CLogFile&) = delete;
  CLogFile& operator=(const CLogFile&) = delete;

  void Open(const wchar_t* path);
  void Write(const std::string& bytes);
  void Close();

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
};
