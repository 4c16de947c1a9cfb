/*
 * Answers the engine's data requests from resources in a module. The scheme and the requesting
 * page decide first whether resources apply; after that the address is split into module path,
 * resource name and type. The result tells the window whether data was delivered, the request is
 * dropped or the engine is left to it.
 */
#include "html_window_impl.h"

#include "atl_module.h"

bool FrameShowsWebPage(HWND frame) {
  // A name combined with the frame's document takes that document's scheme.
  wchar_t probe[2048] = L"x";
  if (!HTMLayoutCombineURL(frame, probe, 2048)) return false;
  return wcsncmp(probe, L"http:", 5) == 0 || wcsncmp(probe, L"https:", 6) == 0;
}

ResourceAnswer ServeFromResources(HWND hwnd, LPCWSTR uri, bool fromWebPage) {
  if (!uri || !*uri) return ResourceAnswer::kDiscard;
  std::wstring url = uri;
  for (const wchar_t* scheme : {L"file:", L"http:", L"https:"})
    if (url.compare(0, wcslen(scheme), scheme) == 0) return ResourceAnswer::kLeave;
  // A web page is served nothing from modules.
  if (fromWebPage) return ResourceAnswer::kDiscard;
  // For "res:C:/a/b.dll/logo.min.png" the path is "C:/a/b.dll", the name "logo.min" and the type
  // "png".
  if (url.compare(0, 4, L"res:") == 0) url = url.substr(4);
  if (url.size() > 259) url.resize(259);

  HMODULE module = atl::ModuleInstance();
  HMODULE loaded = nullptr;
  std::wstring name = url;
  size_t slash = url.find_last_of(L'/');
  if (slash != std::wstring::npos) {
    std::wstring path = url.substr(0, slash);
    name = url.substr(slash + 1);
    DWORD attributes = GetFileAttributesW(path.c_str());
    // If the path is no existing file, the name is still looked up in this library's own module.
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      // Mapped as data, so the module's code does not run.
      loaded = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
      if (loaded) module = loaded;
    }
  }
  std::wstring type;
  size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) {
    type = name.substr(dot + 1);
    name = name.substr(0, dot);
  }
  LPCWSTR resourceType = (type.empty() || _wcsicmp(type.c_str(), L"html") == 0) ? MAKEINTRESOURCEW(23) : type.c_str();

  ResourceAnswer answer = ResourceAnswer::kLeave;
  if (HRSRC found = FindResourceW(module, name.c_str(), resourceType)) {
    // From here a resource exists; one that turns out empty drops the request.
    answer = ResourceAnswer::kDiscard;
    HGLOBAL data = LoadResource(module, found);
    const void* bytes = data ? LockResource(data) : nullptr;
    DWORD size = SizeofResource(module, found);
    if (bytes && size) {
      HTMLayoutDataReady(hwnd, uri, static_cast<LPCBYTE>(bytes), size);
      answer = ResourceAnswer::kServed;
    }
  }
  // The bytes lie inside the mapped module, so it is freed after they have been handed over.
  if (loaded) FreeLibrary(loaded);
  return answer;
}
