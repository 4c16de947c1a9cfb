// BuildTheme of a start window holding N sibling dialogs against a plain
// program that makes as many owned popups with the same styles: building
// must grow with N as window creation itself does.
#include <windows.h>
#include <stdio.h>

#include <vector>

#include "bench_util.h"

namespace {

const DWORD kDialogStyle = 0x800B0000;  // what CUIDialog gives its windows
const DWORD kDialogExStyle = 0x100;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// One unowned popup and count - 1 popups it owns, then all destroyed.
double PlainPopups(int count) {
  static ATOM atom = 0;
  if (!atom) {
    WNDCLASSEXW wc = {sizeof(wc)};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"PlainBenchPopup";
    atom = RegisterClassExW(&wc);
  }
  std::vector<HWND> windows;
  windows.reserve(count);
  const double start = Now();
  HWND owner = nullptr;
  for (int i = 0; i < count; ++i) {
    HWND hwnd = CreateWindowExW(kDialogExStyle, MAKEINTATOM(atom), L"", kDialogStyle, 0, 0, i ? 200 : 400,
                                i ? 100 : 300, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!owner) owner = hwnd;
    windows.push_back(hwnd);
  }
  const double seconds = Now() - start;
  for (size_t i = windows.size(); i-- > 0;) DestroyWindow(windows[i]);
  return seconds;
}

}  // namespace

int main() {
  CoInitialize(nullptr);
  HRESULT hr = S_OK;
  bool met = true;
  const int sizes[] = {500, 2000};
  const int rounds = 3;
  for (int count : sizes) {
    wchar_t package[64];
    swprintf(package, 64, L"bench\\dialogs%d.zip", count);
    // The machine's load drifts: each build is set against popups made just
    // before and just after it, and the median round counts.
    std::vector<double> builds, plains, ratios;
    double before = PlainPopups(count);
    for (int i = 0; i < rounds; ++i) {
      const double build = BuildOnce(package, L"dialogs.xml", &hr);
      const double after = PlainPopups(count);
      builds.push_back(build);
      plains.push_back(after);
      ratios.push_back(build / ((before + after) / 2));
      if (FAILED(hr)) met = false;
      before = after;
    }
    const double ratio = Median(ratios);
    printf("BuildTheme of %d dialogs: %.1f ms (result 0x%08lX); %d owned popups: %.1f ms (medians of %d rounds)\n",
           count, Median(builds) * 1000, hr, count, Median(plains) * 1000, rounds);
    printf("ratio: %.2f (%d dialogs against owned popups; goal: at most 2.0)\n", ratio, count);
    fflush(stdout);
    if (ratio > 2.0) met = false;
  }
  CoUninitialize();
  return met ? 0 : 1;
}
