// The shared bodies behind IUIControlImpl and IUIMessageImpl, written over
// the interfaces so that any control class can use them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "ui_control.h"
#include "ui_buffer.h"
#include "ui_script.h"
#include "ui_theme_node.h"
#include "ui_theme_reader.h"
#include "ui_window.h"
#include "VireoLib.h"

namespace control_logic {

// What the attribute setter and painting share.
struct CommonState {
  IUIImage* image = nullptr;   // one reference, from the "image" attribute
  std::wstring formattedText;  // "format" with "%s" replaced by "text"
  UINT textFormatFlags = 0;    // "DrawTextFlag"
  int stateCount = 4;          // images in the control's image strip
  RECT drawRect = {0, 0, 0, 0};
};

// Applies every attribute of a theme node through the control's setter.
void ApplyNodeAttributes(IUIControl* self, IUIThemeNode* node);
// The default attribute setter after the pair has been stored; base is the
// control's own IUIBaseControl.
HRESULT ApplyCommonAttribute(IUIControl* self, IUIBaseControl* base, CommonState& state, LPCWSTR name, LPCWSTR value);

// The package reader of the control's root theme (one reference); E_FAIL
// without the theme or its reader.
HRESULT RootThemeReader(IUIControl* self, IUIThemeReader** out);
// Loads *image (made when still null) from the package of the control's
// root theme, else from value as a file path. E_FAIL without the theme or
// its reader; a failed file load is returned.
HRESULT LoadThemeImage(IUIControl* self, IUIImage** image, LPCWSTR value);

// The `rect` property read back as a rectangle (zeros without IUIBaseControl).
RECT BaseRect(IUIControl* self);
HRESULT RectAttribute(IUIControl* self, RECT* out);

HRESULT Root(IUIControl* self, IUIControl** out);
HRESULT FindChildById(const std::vector<IUIControl*>& children, LPCWSTR id, IUIControl** out);
// The control itself or its nearest ancestor that is a window.
void FindWindowUpwards(IUIControl* self, IUIWindow** out);
HWND AncestorWindowHandle(IUIControl* parent);
HDC StartWindowDC();
HRESULT WindowScriptEngine(IUIWindow* window, IUIScriptEngine** out);

HRESULT HitTest(IUIControl* self, const POINT* pt, IUIControl** out);
HRESULT ResolveSize(IUIControl* self, SIZE* out, long availWidth, long availHeight);
HRESULT CalcRect(IUIControl* self, RECT* out, long left, long top, long right, long bottom);
BOOL DefaultLayout(IUIControl* self, DWORD flags, const RECT* parent);

HRESULT SaveStateDeep(IUIControl* self);
HRESULT LoadStateDeep(IUIControl* self);
HRESULT ResetVisibleDeep(IUIControl* self);
HRESULT CopyFromTemplate(IUIControl* self, IUIControl* tmpl, BOOL attach);

// Runs script code in the engine of the control's window; the result and
// any failure are dropped.
void RunScriptText(IUIControl* self, const wchar_t* code);
// Runs an attribute's value as script code in the control's engine.
void RunAttributeScript(IUIControl* self, LPCWSTR attributeName);
void RunTimerScript(IUIControl* self, UINT id, const std::wstring& func, const std::wstring& param);

HRESULT Paint(IUIControl* self, CommonState& state, HDC hdc, long stateIndex, BSTR text);

// `text` with its "%s" placeholders replaced by plain text (no conversions).
std::wstring FormatText(const std::wstring& pattern, const std::wstring& text);

}  // namespace control_logic
