// A window of the engine's class with a page loaded from memory, painted
// into a DIB for reading pixels back.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dib_surface.h"
#include "htmlayout.h"

namespace layer_test {

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Load(const std::string& html);
  // The client area as the window paints it.
  void Paint(testing_support::DibSurface& surface);
  COLORREF PixelAt(int x, int y);

  HELEMENT Root();
  HELEMENT ById(const char* id);
  std::string Html(HELEMENT he, bool outer = true);
  std::wstring Text(HELEMENT he);
  RECT Box(HELEMENT he, UINT areas = ROOT_RELATIVE | BORDER_BOX);
  std::vector<std::string> Select(HELEMENT he, const char* selector);  // ids of the matches

  HWND hwnd_ = nullptr;
  int width_ = 200, height_ = 150;
};

std::string TagOf(HELEMENT he);
std::string AttributeOf(HELEMENT he, const char* name);

}  // namespace layer_test
