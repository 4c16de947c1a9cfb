// The dialog's debug console: the page's event 0x96 in its sinking phase
// switches the engine's debug output to the dialog's console writer, which
// opens a console once and writes the engine's reports to it. Run in a
// process of its own without a console (detached), so that the console it
// opens is observed apart from the test's own output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui_html_dialog.h"

namespace {

const wchar_t kChildVariable[] = L"VIREO_CONSOLE_CHILD";

void LoadWithMissingSheet(HWND hwnd, const char* sheet) {
  std::string page = std::string("<html><head><link rel=stylesheet href='") + sheet +
                     "'></head><body><p id=p>x</p></body></html>";
  HTMLayoutLoadHtmlEx(hwnd, reinterpret_cast<LPCBYTE>(page.data()), static_cast<UINT>(page.size()),
                      L"C:\\no such folder\\page.htm");
}

HELEMENT Body(HWND hwnd) {
  HELEMENT root = nullptr;
  HTMLayoutGetRootElement(hwnd, &root);
  UINT count = 0;
  HTMLayoutGetChildrenCount(root, &count);
  HELEMENT body = nullptr;
  if (count) HTMLayoutGetNthChild(root, count - 1, &body);
  return body;
}

// What the detached process checks; its exit code tells the parent.
void ConsoleChild() {
  ASSERT_EQ(GetConsoleWindow(), nullptr);
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  {
    atl::CComPtr<IUIControl> control;
    ASSERT_EQ((atl::CreateComObject<CUIHtmlDialog, IUIControl>(&control)), S_OK);
    atl::CComQIPtr<IUIHtmlDialog> dialog(control);
    RECT r = {0, 0, 100, 80};
    ASSERT_EQ(dialog->CreateHtmlDialog(0, &r, nullptr, WS_POPUP, 0), S_OK);
    HWND hwnd = atl::CComQIPtr<IUIWindow>(control)->GetHWND();
    LoadWithMissingSheet(hwnd, "first.css");
    // Another code, or none yet: the engine's reports go nowhere.
    HTMLayoutSendEvent(Body(hwnd), 0x95, nullptr, 0, nullptr);
    LoadWithMissingSheet(hwnd, "second.css");
    EXPECT_EQ(GetConsoleWindow(), nullptr);
    HTMLayoutSendEvent(Body(hwnd), 0x96, nullptr, 0, nullptr);
    LoadWithMissingSheet(hwnd, "third.css");
    HWND console = GetConsoleWindow();
    EXPECT_NE(console, nullptr);
    // Opened once: later reports write to the same console.
    LoadWithMissingSheet(hwnd, "fourth.css");
    EXPECT_EQ(GetConsoleWindow(), console);
    HTMLayoutSetupDebugOutput(nullptr, nullptr);
  }
  CoUninitialize();
}

TEST(HtmlDialogConsole, DebugEventOpensAConsoleForTheEnginesReports) {
  if (_wgetenv(kChildVariable)) {
    ConsoleChild();
    return;
  }
  wchar_t exe[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring command = std::wstring(L"\"") + exe + L"\" --gtest_filter=HtmlDialogConsole.*";
  SetEnvironmentVariableW(kChildVariable, L"1");
  STARTUPINFOW startup = {sizeof(startup)};
  PROCESS_INFORMATION child = {};
  BOOL started = CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                                &startup, &child);
  SetEnvironmentVariableW(kChildVariable, nullptr);
  ASSERT_TRUE(started);
  EXPECT_EQ(WaitForSingleObject(child.hProcess, 60000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(child.hProcess, &code);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  EXPECT_EQ(code, 0u);  // the detached process's checks passed
}

}  // namespace
