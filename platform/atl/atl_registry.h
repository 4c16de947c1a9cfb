// Registration of creatable classes and of the application identifier.
#pragma once
#include <windows.h>

namespace atl {

// One class as the registry shows it. clsidText is written as given (its
// letter case included); typeLib is the TypeLib value; threadingModel null
// writes no ThreadingModel value.
struct ClassRegistration {
  const wchar_t* coclass;
  const wchar_t* clsidText;
  const wchar_t* typeLib;
  const wchar_t* threadingModel;
};

// HKCR\<prefix>.<coclass>.1, HKCR\<prefix>.<coclass> and HKCR\CLSID\{...}.
HRESULT RegisterClassKeys(const ClassRegistration& c, const wchar_t* progIdPrefix, const wchar_t* modulePath,
                          const wchar_t* appId);
HRESULT UnregisterClassKeys(const ClassRegistration& c, const wchar_t* progIdPrefix);

// HKCR\AppID\<appId> and HKCR\AppID\<moduleName>.
HRESULT RegisterAppId(const wchar_t* appId, const wchar_t* name, const wchar_t* moduleName);
HRESULT UnregisterAppId(const wchar_t* appId, const wchar_t* moduleName);

// Sets the thread locale for the life of the object and restores it after.
class ScopedThreadLocale {
 public:
  explicit ScopedThreadLocale(LCID lcid) : saved_(GetThreadLocale()) { SetThreadLocale(lcid); }
  ~ScopedThreadLocale() { SetThreadLocale(saved_); }
  ScopedThreadLocale(const ScopedThreadLocale&) = delete;
  ScopedThreadLocale& operator=(const ScopedThreadLocale&) = delete;

 private:
  LCID saved_;
};

}  // namespace atl
