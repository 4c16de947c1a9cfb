// BuildTheme of a theme of 2,000 controls against the bare work it cannot
// avoid (reading the package entry, parsing the XML, walking every element
// and attribute), and 100 build / release cycles against the module's live
// object count.
#include <windows.h>
#include <msxml2.h>
#include <stdio.h>

#include <string>

#include "atl.h"
#include "bench_clock.h"
#include "theme_registry.h"
#include "ui_engine.h"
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

// One engine, one build of the package, everything released again.
double BuildOnce(HRESULT* result) {
  atl::CComObject<CUIEngine>* engine = nullptr;
  atl::CComObject<CUIEngine>::CreateInstance(&engine);
  engine->AddRef();
  engine->InitUIEngine(nullptr, nullptr);
  atl::CComBSTR path(L"bench\\bench.zip"), name(L"bench.xml");
  const double start = Now();
  *result = engine->BuildTheme(path, name, nullptr);
  const double seconds = Now() - start;
  engine->UnitUIEngine();
  engine->Release();  // the last engine releases the themes
  return seconds;
}

}  // namespace

int main() {
  CoInitialize(nullptr);
  BareWork();  // warm up MSXML and the package's pages
  HRESULT hr = S_OK;
  BuildOnce(&hr);

  const int rounds = 5;
  double build = 0, bare = 0;
  for (int i = 0; i < rounds; ++i) {
    const double start = Now();
    BareWork();
    bare += Now() - start;
    build += BuildOnce(&hr);
  }
  build /= rounds;
  bare /= rounds;
  printf("BuildTheme of 2000 controls: %.1f ms (result 0x%08lX)\n", build * 1000, hr);
  printf("bare work (entry, MSXML load, every element and attribute): %.1f ms\n", bare * 1000);
  printf("ratio: %.2f (goal: at most 2.0)\n", build / bare);

  const LONG baseline = atl::ModuleLockCount();
  for (int i = 0; i < 100; ++i) BuildOnce(&hr);
  const LONG after = atl::ModuleLockCount();
  printf("100 build / release cycles: live objects %ld before, %ld after%s\n", baseline, after,
         after == baseline ? " (back to the baseline)" : " (LEAK)");
  CoUninitialize();
  return after == baseline ? 0 : 1;
}
