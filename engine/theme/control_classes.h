// Control type ids and the classes the factory creates for them.
#pragma once
#include "ui_control.h"

enum UIControlType {
  UI_THEME = 0, UI_DIALOG, UI_BUTTON, UI_IMAGEBUTTON, UI_BUTTONEX, UI_LIST, UI_HEADER, UI_TYPE7, UI_EDIT, UI_TEXT,
  UI_COMBOBOX, UI_COMBOITEM, UI_VERTICALLAYOUT, UI_HORIZONTALLAYOUT, UI_SEARCHEDIT, UI_HTMLDIALOG, UI_TAB,
  UI_TABPAGE, UI_DROPDOWNWND, UI_WEBBROWSER, UI_STATE, UI_GIF, UI_GROUP, UI_PROGRESS, UI_PICTUREPANEL,
  UI_3DPROGRESS, UI_CANVAS, UI_TOOLTIPDIALOG, UI_LAYERBOX, UI_LAYER
};

// The element name's type id, ignoring case; -1 for null or no match.
long GetControlTypeByName(const wchar_t* name);

// A new, unaggregated control of the type; E_FAIL for a type without a class.
HRESULT CreateControlOfType(long typeId, IUIControl** out);
