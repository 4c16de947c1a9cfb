// The "pictures" theme in a shown main window: progress bars, GIFs and
// picture panels, with ways to paint them and to watch the window.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "com_test.h"
#include "dib_surface.h"
#include "theme_session.h"
#include "ui_control.h"

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0), kMagenta = RGB(255, 0, 255), kBlack = RGB(0, 0, 0);
// A colour no picture of the theme has.
const COLORREF kBackground = RGB(1, 2, 3);

class PicturesTest : public testing_support::ComTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Main() { return session_->Hwnd(L"MainDlg"); }
  std::wstring Log() { return session_->Data(session_->Window(L"MainDlg")); }
  atl::CComPtr<IUIControl> ControlOf(const wchar_t* id) { return session_->ControlOf(L"MainDlg", id); }
  template <class Itf>
  atl::CComQIPtr<Itf> As(const wchar_t* id) {
    return atl::CComQIPtr<Itf>(session_->Control(L"MainDlg", id));
  }
  // Script code run in the main window's engine.
  HRESULT Run(const wchar_t* code);
  void ClearLog() { ASSERT_EQ(Run(L"log = []; MainDlg.data = '';"), S_OK); }
  // The controls painted in order into a fresh surface of the window's size.
  void PaintInto(testing_support::DibSurface& dib, std::initializer_list<const wchar_t*> ids);

  // The colours the window shows at a client point while it runs for ms.
  std::set<COLORREF> ColoursSeen(int x, int y, DWORD ms);
  // The threads of this process; with until, the count once it is reached
  // (or the last one seen when it is not within ms).
  static int ThreadCount();
  int ThreadCountAfter(int until, DWORD ms);
  // Paints a square of the window black, straight on its device context.
  void Blacken(int x, int y, int size);

  std::unique_ptr<testing_support::ThemeSession> session_;
};
