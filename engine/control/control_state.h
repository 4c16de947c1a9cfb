// The property record of a control, kept twice (current and last).
#pragma once
#include <windows.h>
#include <string>

struct CUIControlState {
  std::wstring id;
  std::wstring tooltip;
  RECT rect = {0, 0, 0, 0};
  long type = -1;
  long visible = 1;
  long lockpos = 0;
  long enabled = 1;
  long draw = 1;
  std::wstring width;
  std::wstring height;
  std::wstring bmpimage;
  std::wstring top;
  std::wstring bottom;
  std::wstring left;
  std::wstring right;
  std::wstring data;
  std::wstring tag;
};
