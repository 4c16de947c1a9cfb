// A hook that a message loop calls before translating each message.
#pragma once
#include <windows.h>

class CMessageFilter {
 public:
  virtual BOOL PreTranslateMessage(MSG* msg) = 0;
};
