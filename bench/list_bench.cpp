// The list on a shown dialog (four headers, rows area 300 pixels):
// bindxml of 10,000 rows against MSXML loading the same text and walking
// every row and attribute; painting and 100 line-down steps at 10,000 rows
// against 100 rows; and the module's live objects around 20 bind /
// RemoveAll cycles.
#include <windows.h>
#include <msxml2.h>
#include <stdio.h>

#include <string>

#include "atl.h"
#include "bench_clock.h"
#include "start_window.h"
#include "theme_registry.h"
#include "ui_engine.h"
#include "ui_message.h"

namespace {

// The same generated text goes to BareWalk and to the list, so both sides of the bind ratio read
// identical data. Bench holds the engine, the window and three interface pointers to one list;
// Open must succeed before its other measuring methods are used, and Close must come before
// CoUninitialize. After the bind rounds, painting and scrolling are timed on large and small data
// in turn, and last the live object count is compared around repeated binds.
std::wstring RowsXml(int rows) {
  std::wstring xml = L"<rows>";
  for (int i = 0; i < rows; ++i) {
    const std::wstring n = std::to_wstring(i);
    xml += L"<r title=\"file " + n + L"\" size=\"" + n + L" KB\" kind=\"text\" date=\"2026-12-19\" id=\"" + n +
           L"\"/>";
  }
  return xml + L"</rows>";
}

// What any reader of the data set does: load it and visit every row by
// next sibling, reading each attribute's name and value.
long BareWalk(const std::wstring& text) {
  // Returns the number of attributes visited, or -1 when there is no document or no root element.
  // RowsXml gives a row five attributes, so 10,000 rows make 50,000 visits.
  CLSID clsid;
  CLSIDFromProgID(L"Microsoft.XMLDOM", &clsid);
  atl::CComPtr<IXMLDOMDocument> doc;
  CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, reinterpret_cast<void**>(&doc));
  if (!doc) return -1;
  // With async off, the tree is complete before the walk begins.
  doc->put_async(VARIANT_FALSE);
  VARIANT_BOOL ok = VARIANT_FALSE;
  atl::CComBSTR xml(text.c_str());
  doc->loadXML(xml, &ok);
  atl::CComPtr<IXMLDOMElement> root;
  doc->get_documentElement(&root);
  if (!root) return -1;
  long visited = 0;
  atl::CComPtr<IXMLDOMNode> node;
  root->get_firstChild(&node);
  while (node) {
    atl::CComPtr<IXMLDOMNamedNodeMap> attributes;
    node->get_attributes(&attributes);
    long n = 0;
    // A node that cannot have attributes, such as text, yields a null map; n then stays 0 and the
    // inner loop is skipped.
    if (attributes) attributes->get_length(&n);
    for (long a = 0; a < n; ++a) {
      atl::CComPtr<IXMLDOMNode> attribute;
      attributes->get_item(a, &attribute);
      atl::CComBSTR name;
      VARIANT value;
      VariantInit(&value);
      attribute->get_nodeName(&name);
      attribute->get_nodeValue(&value);
      VariantClear(&value);
      ++visited;
    }
    // After the last row there is no sibling, so next stays null and ends the outer loop.
    atl::CComPtr<IXMLDOMNode> next;
    node->get_nextSibling(&next);
    node = next;
  }
  return visited;
}

struct Bench {
  atl::CComObject<CUIEngine>* engine = nullptr;
  atl::CComPtr<IUIControl> list;
  atl::CComQIPtr<IUIList> items;
  atl::CComQIPtr<IUIMessage> messages;
  HWND window = nullptr;

  // The steps depend on each other: the theme must be built before it can be activated, and the
  // start window comes from the current theme. The first failure returns false.
  bool Open() {
    atl::CComObject<CUIEngine>::CreateInstance(&engine);
    engine->AddRef();
    engine->InitUIEngine(nullptr, nullptr);
    atl::CComBSTR path(L"bench\\list_bench.zip"), name(L"list_bench.xml");
    if (FAILED(engine->BuildTheme(path, name, nullptr)) || FAILED(engine->Active(SW_SHOW))) return false;
    // Handles the messages that showing the window has queued, so they do not fall into a later
    // measurement.
    Pump();
    atl::CComPtr<IUIWindow> start;
    if (FAILED(GetStartWindow(GetThemeRegistry()->GetCurrentTheme(), &start))) return false;
    window = start->GetHWND();
    atl::CComQIPtr<IUIControl> dialog(start);
    if (!dialog || FAILED(dialog->FindChild(L"list", &list))) return false;
    // Both assignments query the list for another interface and leave null if it lacks it, which
    // the return value reports.
    items = list;
    messages = list;
    return items && messages;
  }
  // The list's pointers go first, so that none of them holds the list while the engine shuts down.
  void Close() {
    list.Release();
    items.Release();
    messages.Release();
    engine->UnitUIEngine();
    engine->Release();
  }
  // PeekMessageW returns at once on an empty queue, so this drains what is waiting and never
  // blocks.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  HRESULT Bind(const std::wstring& text) {
    atl::CComBSTR xml(text.c_str());
    return items->bindxml(xml, 0);
  }
  HWND ScrollBar() { return FindWindowExW(window, nullptr, L"ScrollBar", nullptr); }

  // Calls the list's OnPaint directly into a memory bitmap, so neither window messages nor the
  // visible screen take part in the time.
  double Paints(int count) {
    HDC screen = GetDC(window);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made from the window's DC, because a new memory DC holds a monochrome bitmap
    // and would give another one like it.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 600, 400);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 600, 400};
    const double start = Now();
    for (int i = 0; i < count; ++i) messages->OnPaint(dc, &all);
    const double seconds = Now() - start;
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(window, screen);
    return seconds;
  }
  double LineDowns(int steps) {
    HWND bar = ScrollBar();
    // SetScrollPos moves the bar without telling its parent, so the message after it passes
    // position 0 on. Each call thus starts from the same place, and the reset is not timed.
    SetScrollPos(bar, SB_CTL, 0, FALSE);
    SendMessageW(window, WM_VSCROLL, SB_THUMBPOSITION, reinterpret_cast<LPARAM>(bar));
    const double start = Now();
    // SendMessageW returns after the window has handled the step, so the handling is inside the
    // time.
    for (int i = 0; i < steps; ++i) SendMessageW(window, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
    return Now() - start;
  }
};

// A ratio equal to the goal passes: 30 ms against 20 ms is 1.50 and meets a goal of 1.5.
bool Report(const char* what, double measured, double base, double goal) {
  const double ratio = measured / base;
  printf("%s: %.2f ms against %.2f ms\n", what, measured * 1000, base * 1000);
  printf("ratio: %.2f (goal: at most %.1f)\n", ratio, goal);
  return ratio <= goal;
}

}  // namespace

int main() {
  CoInitialize(nullptr);
  Bench bench;
  if (!bench.Open()) {
    printf("the benchmark theme did not build\n");
    return 2;
  }
  const std::wstring big = RowsXml(10000), small = RowsXml(100);
  BareWalk(big);  // warm up MSXML
  bench.Bind(big);
  bench.items->RemoveAll();

  const int rounds = 5;
  double bind = 0, bare = 0;
  HRESULT hr = S_OK;
  for (int i = 0; i < rounds; ++i) {
    double start = Now();
    BareWalk(big);
    bare += Now() - start;
    // Emptying the list before the clock starts keeps the removal of the previous rows out of the
    // bind time.
    bench.items->RemoveAll();
    start = Now();
    hr = bench.Bind(big);
    bind += Now() - start;
  }
  unsigned count = 0;
  bench.items->get_ItemCount(&count);
  printf("bindxml of 10000 rows: %u rows bound (result 0x%08lX)\n", count, hr);
  // The row count is checked as well, so a bind that is fast because it dropped rows does not
  // pass.
  bool met = Report("bindxml against the MSXML walk, 5 rounds", bind, bare, 2.0) && count == 10000;

  const int paints = 100, steps = 100, stepRounds = 2;
  double paintBig = 0, paintSmall = 0, scrollBig = 0, scrollSmall = 0;
  // Large and small data alternate within a round, so a drift in load spreads over both sums. Each
  // sum covers 500 paints or, with two passes of 100 steps in five rounds, 1,000 steps.
  for (int i = 0; i < rounds; ++i) {
    bench.Bind(big);
    paintBig += bench.Paints(paints);
    for (int k = 0; k < stepRounds; ++k) scrollBig += bench.LineDowns(steps);
    bench.Bind(small);
    paintSmall += bench.Paints(paints);
    for (int k = 0; k < stepRounds; ++k) scrollSmall += bench.LineDowns(steps);
  }
  // Report stands left of && so that its lines are printed even when an earlier goal was missed.
  met = Report("100 paints at 10000 rows against 100 rows", paintBig, paintSmall, 1.5) && met;
  met = Report("100 line-down steps at 10000 rows against 100 rows", scrollBig, scrollSmall, 1.5) && met;

  bench.items->RemoveAll();
  // Taken with the list emptied, the same state in which a cycle ends, so any difference
  // afterwards comes from objects the cycles left behind or released.
  const LONG baseline = atl::ModuleLockCount();
  for (int i = 0; i < 20; ++i) {
    bench.Bind(small);
    bench.items->RemoveAll();
  }
  const LONG after = atl::ModuleLockCount();
  printf("20 bind / RemoveAll cycles: live objects %ld before, %ld after%s\n", baseline, after,
         after == baseline ? " (back to the baseline)" : " (LEAK)");
  bench.Close();
  CoUninitialize();
  // Exit code 0 needs the three goals met and an unchanged object count, 1 means one of these
  // failed, and 2 above means the theme did not open.
  return met && after == baseline ? 0 : 1;
}
