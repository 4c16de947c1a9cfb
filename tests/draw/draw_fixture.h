// Common ground of the drawing tests: a theme with real resources, a hidden
// start window for its text metrics, a host site whose resources are this
// executable's (it carries the library's icon strips) and a white DIB.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "dib_surface.h"
#include "resource_theme.h"
#include "test_host_site.h"
#include "theme_registry.h"

namespace testing_support {

class DrawTest : public ::testing::Test {
 protected:
  static constexpr COLORREF kWhite = RGB(255, 255, 255);

  void SetUp() override {
    startWindow_ = CreateWindowExW(0, L"STATIC", L"start", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                   nullptr);
    ASSERT_NE(startWindow_, nullptr);
    theme_.startWindow = startWindow_;
    GetThemeRegistry()->SetHostSite(&site_);
  }
  void TearDown() override {
    GetThemeRegistry()->ReleaseHostSite();
    DestroyWindow(startWindow_);
  }

  // Width of text in a theme font, measured on the surface's DC.
  int Width(const std::wstring& text, int fontIndex = 1) {
    HGDIOBJ old = SelectObject(dib_.dc(), theme_.GetFont(fontIndex));
    SIZE size = {};
    GetTextExtentPoint32W(dib_.dc(), text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dib_.dc(), old);
    return size.cx;
  }
  TEXTMETRICW Metrics(int fontIndex = 1) {
    TEXTMETRICW tm = {};
    EXPECT_EQ(theme_.GetTextMetrics(fontIndex, &tm), S_OK);
    return tm;
  }
  int LineHeight(int fontIndex = 1) {
    TEXTMETRICW tm = Metrics(fontIndex);
    return tm.tmHeight + tm.tmExternalLeading;
  }

  ResourceTheme theme_;
  TestHostSite site_;
  HWND startWindow_ = nullptr;
  DibSurface dib_{320, 120};
};

}  // namespace testing_support
