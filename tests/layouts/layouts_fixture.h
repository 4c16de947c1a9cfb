// The "layouts" theme built by an engine with the sample host's site and
// shown, so that its main window has laid out and painted its controls.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com_test.h"
#include "dib_surface.h"
#include "theme_session.h"
#include "ui_control.h"

class LayoutsTest : public testing_support::ComTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Main() { return session_->Hwnd(L"MainDlg"); }
  atl::CComPtr<IUIControl> ControlOf(const wchar_t* id) { return session_->ControlOf(L"MainDlg", id); }
  atl::CComPtr<IUIBaseControl> Control(const wchar_t* id) { return session_->Control(L"MainDlg", id); }
  // The control's "rect", as "l, t, r, b" relative to the top-left corner of
  // another control's; "<none>" when it has none.
  std::wstring RectIn(const wchar_t* id, const wchar_t* originId);
  // Dispatches what is posted, at most a few hundred messages, so that a
  // window that keeps asking to be repainted cannot hold a test forever.
  void Pump();
  // Runs script code in the main window's engine.
  HRESULT Run(const wchar_t* code);
  // The control painted by itself on a surface of the window's size
  // filled with kBlank; null paints the whole control.
  void PaintInto(const wchar_t* id, testing_support::DibSurface* dib, const RECT* area = nullptr);
  static constexpr COLORREF kBlank = RGB(1, 2, 3);
  // The main window's log of script events ("|" between entries).
  std::wstring Log() { return session_->Data(session_->Window(L"MainDlg")); }

  std::unique_ptr<testing_support::ThemeSession> session_;
};
