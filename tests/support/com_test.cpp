/*
 * Runs child processes with their output captured through a pipe, and reads registry values and
 * small files with plain Win32 calls. Failures come back as values (-1, false or an empty string)
 * for the test to assert on, while WriteTextFile raises a gtest failure itself. Each function
 * closes the handles it opens, so calls share no state.
 */
#include "com_test.h"

#include <vector>

namespace testing_support {

std::wstring VireoDllPath() {
  std::wstring out = L"Z:";
  // Wine maps the Unix root to drive Z:, so /out/a.dll becomes Z:\out\a.dll.
  for (const char* p = VIREO_DLL_PATH; *p; ++p) out += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
  return out;
}

// Gives -1 and leaves output untouched when the pipe or the process can't be created. At the
// timeout the process is left running, and the code is then STILL_ACTIVE (259).
DWORD RunProcess(const std::wstring& commandLine, std::string* output, DWORD timeoutMs) {
  SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
  HANDLE readPipe = nullptr, writePipe = nullptr;
  if (!CreatePipe(&readPipe, &writePipe, &sa, 0)) return static_cast<DWORD>(-1);
  // The child inherits only the write end.
  SetHandleInformation(readPipe, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writePipe;
  si.hStdError = writePipe;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi = {};
  // CreateProcessW may write into its command line, so it gets a mutable, terminated copy.
  std::vector<wchar_t> cmd(commandLine.begin(), commandLine.end());
  cmd.push_back(0);
  BOOL ok = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(writePipe);
  if (!ok) {
    CloseHandle(readPipe);
    return static_cast<DWORD>(-1);
  }
  // Read while the process runs, and what is left once it has ended: a
  // process it started may hold the pipe open long after.
  std::string text;
  auto drain = [&] {
    DWORD available = 0;
    char buffer[4096];
    // ReadFile would block on an empty pipe that is still open for writing, and the timeout would
    // then go unchecked.
    while (PeekNamedPipe(readPipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      DWORD n = 0;
      if (!ReadFile(readPipe, buffer, available < sizeof(buffer) ? available : sizeof(buffer), &n, nullptr) || !n) break;
      text.append(buffer, n);
    }
  };
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  const DWORD start = GetTickCount();
  while (WaitForSingleObject(pi.hProcess, 20) == WAIT_TIMEOUT && GetTickCount() - start < timeoutMs) drain();
  drain();
  CloseHandle(readPipe);
  DWORD code = static_cast<DWORD>(-1);
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (output) *output = text;
  return code;
}

bool RegKeyExists(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool RegString(HKEY root, const std::wstring& path, const wchar_t* name, std::wstring* out) {
  wchar_t value[1024];
  DWORD size = sizeof(value);
  DWORD type = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  LONG rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return false;
  // The size is in bytes and counts the terminator: "abc" gives 8, so 8 / 2 - 1 = 3 characters.
  if (out) *out = std::wstring(value, size / sizeof(wchar_t) - (size >= sizeof(wchar_t) ? 1 : 0));
  return true;
}

void WriteTextFile(const std::wstring& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A failed assertion returns from this function only; the caller runs on.
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
}

std::string ReadTextFile(const std::wstring& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return std::string();
  std::string text;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(f, buffer, sizeof(buffer), &n, nullptr) && n > 0) text.append(buffer, n);
  CloseHandle(f);
  return text;
}

}  // namespace testing_support
