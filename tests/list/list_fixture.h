// The "list" theme built by an engine with the sample host's site, its
// main window shown, and short ways to drive its lists.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "atl_ptr.h"
#include "com_test.h"
#include "theme_session.h"
#include "ui_control.h"
#include "ui_message.h"

class ListTest : public testing_support::ComTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::wstring Log() { return session_->Data(session_->Window(L"MainDlg")); }
  HWND Main() { return session_->Hwnd(L"MainDlg"); }
  atl::CComQIPtr<IUIList> List(const wchar_t* id, const wchar_t* window = L"MainDlg");
  atl::CComPtr<IUIControl> ControlOf(const wchar_t* id) { return session_->ControlOf(L"MainDlg", id); }
  atl::CComQIPtr<IUIMessage> MessagesOf(const wchar_t* id) { return atl::CComQIPtr<IUIMessage>(ControlOf(id)); }
  // A function of list.js called with text arguments; its result as text.
  std::wstring Call(const wchar_t* function, std::initializer_list<std::wstring> args);
  unsigned Count(const wchar_t* id);
  // Posted to the main window, then dispatched.
  void Post(UINT message, WPARAM wParam, int x, int y, HWND window = nullptr);
  void Click(int x, int y, HWND window = nullptr);
  // The "rect" a control or row reports.
  static RECT RectOf(IUIControl* c);
  // The row objects of a list, through the hit test at a point.
  atl::CComPtr<IUIControl> ControlAt(const wchar_t* listId, int x, int y);
  // Rows of the given values, "<rows><r a="v0" .../>...</rows>".
  static std::wstring Rows(int count, const wchar_t* attribute = L"title");

  std::unique_ptr<testing_support::ThemeSession> session_;
};
