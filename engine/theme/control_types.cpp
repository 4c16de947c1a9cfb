/*
 * Turns an element name into a control type id by a linear search. The id is the position in the
 * name table, so the table must keep the order of UIControlType: "tabpage" matches entry 17, which
 * is UI_TABPAGE.
 */
#include "control_classes.h"

#include <wchar.h>

namespace {
// Element names by type id; null where no element leads to the id.
const wchar_t* const kElementNames[] = {
    L"THEME", L"Dialog", L"button", L"ImageButton", L"ButtonEx", L"List", L"header", nullptr, L"Edit", L"Text",
    L"ComboBox", L"ComboItem", L"VerticalLayout", L"HorizontalLayout", L"SearchEdit", L"HTMLDialog", L"Tab",
    L"TabPage", nullptr, L"WebBrowser", L"State", L"Gif", nullptr, L"Progress", L"PicturePanel", L"ThreeDProgress",
    L"Canvas", L"TooltipDialog", L"LayerBox", L"Layer",
};
}  // namespace

long GetControlTypeByName(const wchar_t* name) {
  if (!name) return -1;
  const size_t len = wcslen(name);
  for (long id = 0; id < static_cast<long>(sizeof(kElementNames) / sizeof(kElementNames[0])); ++id) {
    const wchar_t* n = kElementNames[id];
    // Null entries (7, 18 and 22) must be skipped before wcslen sees them.
    if (n && wcslen(n) == len && _wcsicmp(n, name) == 0) return id;
  }
  return -1;
}
