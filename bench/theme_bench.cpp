// BuildTheme of a theme of 2,000 controls against the bare work it cannot
// avoid (reading the package entry, parsing the XML, walking every element
// and attribute), and 100 build / release cycles against the module's live
// object count, the process's handle count and the thread's windows.
#include <windows.h>
#include <msxml2.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "bench_util.h"
#include "theme_registry.h"
#include "control_classes.h"
#include "ui_control.h"
#include "unzip.h"

namespace {

std::string PackagePath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  return s.substr(0, s.find_last_of('\\') + 1) + "bench\\bench.zip";
}

// What any reader of the theme has to do: the entry's bytes, a parsed
// document, and a visit of every element and attribute.
long BareWork() {
  unzFile zip = unzOpen(PackagePath().c_str());
  if (!zip || unzLocateFile(zip, "bench.xml", 2) != UNZ_OK) return -1;
  unz_file_info info;
  unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
  std::string bytes(info.uncompressed_size, '\0');
  unzOpenCurrentFile(zip);
  unzReadCurrentFile(zip, &bytes[0], info.uncompressed_size);
  unzCloseCurrentFile(zip);
  unzClose(zip);
  int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], n);

  CLSID clsid;
  CLSIDFromProgID(L"Microsoft.XMLDOM", &clsid);
  IXMLDOMDocument* doc = nullptr;
  CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, reinterpret_cast<void**>(&doc));
  VARIANT_BOOL ok = VARIANT_FALSE;
  BSTR xml = SysAllocString(text.c_str());
  doc->loadXML(xml, &ok);
  SysFreeString(xml);
  long visited = 0;
  IXMLDOMNodeList* all = nullptr;
  BSTR query = SysAllocString(L"//*");
  doc->selectNodes(query, &all);
  SysFreeString(query);
  long count = 0;
  all->get_length(&count);
  for (long i = 0; i < count; ++i) {
    IXMLDOMNode* node = nullptr;
    all->get_item(i, &node);
    BSTR name = nullptr;
    node->get_nodeName(&name);
    SysFreeString(name);
    IXMLDOMNamedNodeMap* attributes = nullptr;
    node->get_attributes(&attributes);
    long n = 0;
    if (attributes) attributes->get_length(&n);
    for (long a = 0; a < n; ++a) {
      IXMLDOMNode* attribute = nullptr;
      attributes->get_item(a, &attribute);
      BSTR attributeName = nullptr;
      VARIANT value;
      VariantInit(&value);
      attribute->get_nodeName(&attributeName);
      attribute->get_nodeValue(&value);
      SysFreeString(attributeName);
      VariantClear(&value);
      attribute->Release();
      ++visited;
    }
    if (attributes) attributes->Release();
    node->Release();
    ++visited;
  }
  all->Release();
  doc->Release();
  return visited;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// The top-level windows of this thread.
int ThreadWindowCount() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// The process's open handles. Where the system does not count them (it
// answers 0), they are found one by one: handle values are small multiples of
// 4, reused from the lowest free one, so the scan stops after a long gap.
DWORD HandleCount() {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0) return count;
  DWORD flags = 0;
  for (UINT_PTR value = 4, gap = 0; gap < 4096; value += 4) {
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
      ++count;
      gap = 0;
    } else {
      ++gap;
    }
  }
  return count;
}

double BuildBench(HRESULT* result) { return BuildOnce(L"bench\\bench.zip", L"bench.xml", result); }

}  // namespace

// The attribute setters alone: 2,000 buttons given the bench theme's seven
// attributes each. Nothing here waits on the system, so the fastest of many
// rounds is a steady measure of the setters' own work.
double SetterWork() {
  std::vector<IUIControl*> controls(2000, nullptr);
  for (auto& c : controls) CreateControlOfType(2, &c);
  wchar_t number[16];
  const double start = Now();
  for (size_t i = 0; i < controls.size(); ++i) {
    IUIControl* c = controls[i];
    if (!c) continue;
    swprintf(number, 16, L"%u", static_cast<unsigned>(i));
    c->SetAttribute(L"id", number);
    c->SetAttribute(L"left", L"4");
    c->SetAttribute(L"top", L"18");
    c->SetAttribute(L"Width", L"22");
    c->SetAttribute(L"Height", L"12");
    c->SetAttribute(L"text", number);
    c->SetAttribute(L"tooltip", L"control 12");
  }
  const double seconds = Now() - start;
  for (IUIControl* c : controls)
    if (c) {
      c->ReleaseTree();
      c->Release();
    }
  return seconds;
}

int main() {
  CoInitialize(nullptr);

  BareWork();  // warm up MSXML and the package's pages
  HRESULT hr = S_OK;
  BuildBench(&hr);

  const int rounds = 5;
  std::vector<double> builds, bares;
  for (int i = 0; i < rounds; ++i) {
    const double start = Now();
    BareWork();
    bares.push_back(Now() - start);
    builds.push_back(BuildBench(&hr));
  }
  const double build = Median(builds), bare = Median(bares);
  printf("BuildTheme of 2000 controls: %.1f ms (result 0x%08lX)\n", build * 1000, hr);
  printf("bare work (entry, MSXML load, every element and attribute): %.1f ms (medians of %d rounds)\n", bare * 1000,
         rounds);
  printf("ratio: %.2f (BuildTheme against the bare work; goal: at most 1.25)\n", build / bare);
  // The fastest rounds, less moved by the machine's load, for comparison.
  const double bestBuild = *std::min_element(builds.begin(), builds.end());
  const double bestBare = *std::min_element(bares.begin(), bares.end());
  printf("fastest rounds: BuildTheme %.1f ms, bare work %.1f ms, %.2f times\n", bestBuild * 1000, bestBare * 1000,
         bestBuild / bestBare);
  fflush(stdout);

  std::vector<double> setters;
  for (int i = 0; i < 15; ++i) setters.push_back(SetterWork());
  printf("attribute setters of 2000 buttons, 7 attributes each: %.2f ms (fastest of 15 rounds)\n",
         *std::min_element(setters.begin(), setters.end()) * 1000);

  const LONG baseline = atl::ModuleLockCount();
  const DWORD handles = HandleCount();
  const int windows = ThreadWindowCount();
  for (int i = 0; i < 100; ++i) BuildBench(&hr);
  const LONG after = atl::ModuleLockCount();
  const DWORD handlesAfter = HandleCount();
  const int windowsAfter = ThreadWindowCount();
  const bool back = after == baseline && handlesAfter == handles && windowsAfter == windows;
  printf("100 build / release cycles: live objects %ld before, %ld after; handles %lu, %lu; thread windows %d, %d%s\n",
         baseline, after, handles, handlesAfter, windows, windowsAfter,
         back ? " (back to the baseline)" : " (LEAK)");
  CoUninitialize();
  return back && build / bare <= 1.25 ? 0 : 1;
}
