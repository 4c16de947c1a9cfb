// A text kept in ANSI or wide form, the other form made on first request.
#pragma once
#include <windows.h>

class CDualString {
 public:
  CDualString() = default;
  explicit CDualString(const char* text) { SetAnsi(text); }
  explicit CDualString(const wchar_t* text) { SetWide(text); }
  ~CDualString() { Free(); }
  CDualString(const CDualString&) = delete;
  CDualString& operator=(const CDualString&) = delete;

  bool SetAnsi(const char* text);
  bool SetWide(const wchar_t* text);
  const char* GetAnsi(UINT codePage);
  const wchar_t* GetWide(UINT codePage);
  const wchar_t* GetWideAcp() { return GetWide(CP_ACP); }

 private:
  void Free();
  char* ansi_ = nullptr;
  wchar_t* wide_ = nullptr;
};
