// The "inputs" theme (a combo box, an edit, a search edit and a button)
// built by an engine with the sample host's site, in real windows.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com_test.h"
#include "dib_surface.h"
#include "theme_session.h"
#include "ui_control.h"
#include "ui_theme.h"
#include "ui_window.h"

class InputsTest : public testing_support::ComTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The log of the theme's event scripts ("|" between entries).
  std::wstring Log() { return session_->Data(session_->Window(L"MainDlg")); }
  HWND Main() { return session_->Hwnd(L"MainDlg"); }
  atl::CComPtr<IUIControl> ControlOf(const wchar_t* id) { return session_->ControlOf(L"MainDlg", id); }
  // Runs script code in the main window's engine.
  HRESULT Run(const std::wstring& code);
  // A script expression's value as text, or "error <hex code>" when it throws.
  std::wstring Eval(const std::wstring& expression);
  // A press and release posted at client points of the main window.
  void Click(int x, int y);
  void Pump() { session_->Pump(); }
  // The current theme's colour by index.
  COLORREF Color(UINT index);
  // What the control paints into a surface of the main window's size.
  void PaintControl(const wchar_t* id, testing_support::DibSurface& dib);
  // What a window shows on the screen, its client area into the surface.
  static void Capture(HWND hwnd, testing_support::DibSurface& dib);

  std::unique_ptr<testing_support::ThemeSession> session_;
};
