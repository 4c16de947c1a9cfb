// Command XML: a "root" element with the command type in "CmdTye" and one
// "item" element per entry with "name" and "value".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "xml_util.h"

typedef std::pair<std::wstring, std::wstring> CmdItem;

// The text every written command and data list starts from.
extern const wchar_t kCommandXmlStart[];

// Parses text into document (released first; kept only when it parses) and
// reads its items in document order; items without a name are skipped.
HRESULT ReadCommandItems(const wchar_t* text, IXMLDOMDocument** document, std::vector<CmdItem>* items);

// Writes type and items as command XML.
HRESULT WriteCommandXml(const std::wstring& type, const std::vector<CmdItem>& items, BSTR* out);
