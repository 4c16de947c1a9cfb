// An HTML dialog loading a page of 2,000 elements until every element is
// bound to a control, then `child` of the last id, against litehtml's own
// parse and layout of the same page in this run. Goal: ratio at most 2.
// Also shown: the engine layer's own load of the page (parse, styles,
// layout) and a change of one element laid out again, to tell where the
// dialog's time goes.
#include <windows.h>
#include <stdio.h>

#include <string>

#include "atl.h"
#include "gdi_container.h"
#include "htmlayout.h"
#include "ui_html_dialog.h"

namespace {

double Now() {
  static LARGE_INTEGER frequency = {};
  if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency.QuadPart;
}

std::string Page(int elements) {
  std::string html = "<html><head><style>div{height:4px} span{color:#333}</style></head><body>";
  for (int i = 0; i < elements / 2; ++i)
    html += "<div id=\"d" + std::to_string(i) + "\"><span id=\"s" + std::to_string(i) + "\">item</span></div>";
  return html + "</body></html>";
}

class Site : public hl::ContainerSite {
 public:
  bool LoadUrl(const std::string&, UINT, std::string&) override { return false; }
  void Viewport(litehtml::position& viewport) const override { viewport = litehtml::position(0, 0, 600, 400); }
  const std::string& MediaSwap() const override { return none_; }

 private:
  std::string none_;
};

double Litehtml(const std::string& html) {
  Site site;
  hl::GdiContainer container(&site);
  double start = Now();
  auto doc = litehtml::document::createFromString(html, &container);
  doc->render(litehtml::pixel_t(600));
  return Now() - start;
}

// The layer alone: the page loaded into an engine window, then one
// attribute changed (the page is laid out again).
void Layer(const std::string& html, double& load, double& change) {
  HWND hwnd = CreateWindowExW(0, HTMLayoutClassNameW(), L"", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  double start = Now();
  HTMLayoutLoadHtml(hwnd, reinterpret_cast<LPCBYTE>(html.data()), static_cast<UINT>(html.size()));
  load = Now() - start;
  HELEMENT root = nullptr;
  HTMLayoutGetRootElement(hwnd, &root);
  start = Now();
  HTMLayoutSetAttributeByName(root, "class", L"changed");
  change = Now() - start;
  DestroyWindow(hwnd);
}

double Dialog(const std::wstring& path, const wchar_t* lastId, bool& found) {
  atl::CComPtr<IUIControl> control;
  atl::CreateComObject<CUIHtmlDialog, IUIControl>(&control);
  atl::CComQIPtr<IUIHtmlDialog> dialog(control);
  RECT r = {0, 0, 600, 400};
  dialog->CreateHtmlDialog(0, &r, nullptr, WS_POPUP, 0);
  atl::CComQIPtr<IUIWindow> window(control);
  double start = Now();
  SendMessageW(window->GetHWND(), 0x2401, reinterpret_cast<WPARAM>(path.c_str()), 1);
  atl::CComPtr<IUIBaseControl> last;
  dialog->child(atl::CComBSTR(lastId), &last);
  double elapsed = Now() - start;
  found = last != nullptr;
  control->ReleaseTree();
  DestroyWindow(window->GetHWND());
  return elapsed;
}

}  // namespace

int main() {
  CoInitialize(nullptr);
  const int kElements = 2000;
  std::string html = Page(kElements);
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"html_bench.htm";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, html.data(), static_cast<DWORD>(html.size()), &written, nullptr);
  CloseHandle(file);

  const wchar_t* lastId = L"s999";
  bool found = false;
  double ours = 1e9, bare = 1e9, load = 1e9, change = 1e9;
  for (int i = 0; i < 7; ++i) {  // the best of seven runs each: the machine is shared
    double o = Dialog(path, lastId, found);
    double b = Litehtml(html);
    double l = 0, c = 0;
    Layer(html, l, c);
    if (o < ours) ours = o;
    if (b < bare) bare = b;
    if (l < load) load = l;
    if (c < change) change = c;
  }
  DeleteFileW(path.c_str());
  double ratio = ours / bare;
  printf("html dialog: %d elements bound and found in %.1f ms; litehtml parse and layout %.1f ms\n", kElements,
         ours * 1000, bare * 1000);
  printf("engine layer: load %.1f ms (the dialog binds in the rest); one change laid out again %.1f ms\n",
         load * 1000, change * 1000);
  printf("ratio: %.2f (goal: at most 2)\n", ratio);
  CoUninitialize();
  if (!found) {
    printf("the last element was not found\n");
    return 1;
  }
  return ratio <= 2.0 ? 0 : 1;
}
