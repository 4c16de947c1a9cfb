// The "road" theme built by an engine with the sample host's site.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "com_test.h"
#include "theme_session.h"
#include "ui_control.h"
#include "ui_window.h"

class RoadTest : public testing_support::ComTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The main window's log of script events ("|" between entries).
  std::wstring Log() { return session_->Data(session_->Window(L"MainDlg")); }
  HWND Main() { return session_->Hwnd(L"MainDlg"); }
  atl::CComPtr<IUIControl> ControlOf(const wchar_t* id);
  // A press and release posted at client points of the main window.
  void Click(int x, int y, int upX, int upY);
  void Click(int x, int y) { Click(x, y, x, y); }
  // A device path on the process heap, as the host hands it over.
  static LPARAM HeapPath(const wchar_t* path);

  std::unique_ptr<testing_support::ThemeSession> session_;
};
