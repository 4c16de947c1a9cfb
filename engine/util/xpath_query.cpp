/*
 * Builds a query around an id, refusing null, quotes that could end a literal early, and results
 * over 254 characters.
 */
#include "xpath_query.h"

#include <wchar.h>

HRESULT BuildIdQuery(const wchar_t* prefix, const wchar_t* id, const wchar_t* suffix, std::wstring& out) {
  if (!id || wcschr(id, L'\'') || wcschr(id, L'"')) return E_INVALIDARG;
  std::wstring path = std::wstring(prefix) + id + suffix;
  if (path.size() > 254) return E_INVALIDARG;
  out = path;
  return S_OK;
}
