// The "format" of text controls: "%s" placeholders (either case) filled
// from the right, every other character taken as it is.
#pragma once
#include <string>
#include <vector>

// Longest pattern and text a text control keeps.
const size_t kFormatLimit = 512;

// The pattern with its last placeholder filled by items[0], the one
// before by items[1], and so on; placeholders without an item stay, items
// without a placeholder are not used. Both pattern and result are cut at
// kFormatLimit characters.
std::wstring FillPlaceholdersFromRight(const std::wstring& pattern, const std::vector<std::wstring>& items);
