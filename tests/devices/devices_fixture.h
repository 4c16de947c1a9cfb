// The "devices" theme (layer boxes and tab controls) built by an engine with
// the sample host's site and shown.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com_test.h"
#include "theme_session.h"
#include "ui_control.h"

class DevicesTest : public testing_support::ComTest {
 public:
  // Command XML naming a device, as the main window reports one.
  static std::wstring Device(const wchar_t* deviceId, const wchar_t* serial);
  // The same, quoted as a script string.
  static std::wstring Quoted(const std::wstring& text);

 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Main() { return session_->Hwnd(L"MainDlg"); }
  atl::CComPtr<IUIControl> ControlOf(const wchar_t* id) { return session_->ControlOf(L"MainDlg", id); }
  // The main window's log of script events ("|" between entries).
  std::wstring Log() { return session_->Data(session_->Window(L"MainDlg")); }
  // Runs script statements in the main window's engine.
  HRESULT Run(const std::wstring& code);
  // The value of a script expression as text; "<error>" when it throws.
  std::wstring Eval(const std::wstring& expression);
  // A press and release posted at a client point of the main window.
  void Click(int x, int y);
  // Child `index` of a control, and the id of a control.
  static atl::CComPtr<IUIControl> ChildOf(IUIControl* c, UINT index);
  static std::wstring IdOf(IUIControl* c);

  std::unique_ptr<testing_support::ThemeSession> session_;
};
