// The process-wide theme registry: host site, engine, current / pending /
// previous theme and a name-to-value store of control state texts.
#pragma once
#include <map>
#include <string>

#include "qx_sync.h"
#include "ui_host.h"
#include "ui_theme.h"

struct IUIEngine;

class CThemeRegistry {
 public:
  CThemeRegistry();
  ~CThemeRegistry();
  CThemeRegistry(const CThemeRegistry&) = delete;
  CThemeRegistry& operator=(const CThemeRegistry&) = delete;

  // The first theme becomes current, later ones pending. 87 for null.
  int SetTheme(IUITheme* theme);
  IUITheme* GetCurrentTheme();  // no reference added
  IUITheme* ApplyPendingTheme();
  IUITheme* GetPendingTheme() const { return pending_; }
  // Releases every theme with its control tree (before GDI+ stops).
  void ReleaseThemes();

  void SetHostSite(IUIHostSite* site);
  void ReleaseHostSite();
  IUIHostSite* GetHostSite() const { return site_; }  // no reference added

  void SetEngine(IUIEngine* engine);
  void ReleaseEngine();
  IUIEngine* GetEngine();  // with a reference

  bool GetValue(const wchar_t* name, BSTR* out) const;
  void SetValue(const wchar_t* name, const wchar_t* value);

 private:
  IUIHostSite* site_ = nullptr;
  IUIEngine* engine_ = nullptr;
  IUITheme* current_ = nullptr;
  IUITheme* previous_ = nullptr;
  IUITheme* pending_ = nullptr;
  std::map<std::wstring, std::wstring> values_;
  CQxCriticalSection lock_;
};

CThemeRegistry* GetThemeRegistry();
void DestroyThemeRegistry();
