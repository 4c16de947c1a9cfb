// Selection paths built around an id taken from a theme or a script.
#pragma once
#include <windows.h>
#include <string>

// prefix + id + suffix, e.g. "/THEME/Dialog[@id='" id "']". E_INVALIDARG for
// a null id, an id holding a quote (it would change the query) or a path
// longer than 254 characters.
HRESULT BuildIdQuery(const wchar_t* prefix, const wchar_t* id, const wchar_t* suffix, std::wstring& out);
