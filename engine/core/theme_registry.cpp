/*
 * Holds themes in three slots and moves them from pending to current to previous as
 * ApplyPendingTheme is called. Each filled slot owns one reference, and emptying it for good
 * releases the control tree before the theme. Writes to the current slot are made under the member
 * lock, while a separate global lock covers creation of the registry itself.
 */
#include "theme_registry.h"

#include "singletons.h"
#include "ui_control.h"
#include "VireoLib.h"

namespace {
CThemeRegistry* g_registry = nullptr;
// Stays 1 after destruction, so a late GetThemeRegistry returns null instead of building a second
// registry.
int g_registryCreated = 0;

void ReleaseTreeAndTheme(IUITheme*& theme) {
  if (!theme) return;
  IUIControl* control = nullptr;
  if (SUCCEEDED(theme->QueryInterface(__uuidof(IUIControl), reinterpret_cast<void**>(&control))) && control) {
    control->ReleaseTree();
    control->Release();
  }
  IUITheme* t = theme;
  // The slot is cleared before Release, so code reached from there no longer finds the theme in
  // it.
  theme = nullptr;
  t->Release();
}
}  // namespace

CExitCallbackList& ExitCallbackList() { return g_exitCallbackList; }

CThemeRegistry* GetThemeRegistry() {
  CQxAutoLock hold(&g_themeRegistryLock);
  if (!g_registryCreated && !g_registry) {
    g_registry = new CThemeRegistry();
    RegisterExitCallback(DestroyThemeRegistry, g_singletonExitPriority);
    g_registryCreated = 1;
  }
  return g_registry;
}

void DestroyThemeRegistry() {
  if (g_registryCreated && g_registry) {
    delete g_registry;
    g_registry = nullptr;
  }
}

CThemeRegistry::CThemeRegistry() { CoInitialize(nullptr); }

// The COM references go before CoUninitialize, since objects must not be released after COM has
// shut down on the thread.
CThemeRegistry::~CThemeRegistry() {
  values_.clear();
  ReleaseEngine();
  ReleaseHostSite();
  ReleaseThemes();
  CoUninitialize();
}

void CThemeRegistry::ReleaseThemes() {
  ReleaseTreeAndTheme(previous_);
  IUITheme* current;
  {
    CQxAutoLock hold(&lock_);
    // Only the pointer is taken under the lock; the tree is released after the lock is left.
    current = current_;
    current_ = nullptr;
  }
  ReleaseTreeAndTheme(current);
  // A pending theme built its tree too; it goes the same way.
  ReleaseTreeAndTheme(pending_);
}

int CThemeRegistry::SetTheme(IUITheme* theme) {
  if (!theme) return ERROR_INVALID_PARAMETER;
  theme->AddRef();
  if (!current_) {
    CQxAutoLock hold(&lock_);
    current_ = theme;
  } else {
    // With A current and B pending, setting C releases B and leaves A in place.
    ReleaseTreeAndTheme(pending_);
    pending_ = theme;
  }
  return 1;
}

IUITheme* CThemeRegistry::GetCurrentTheme() {
  CQxAutoLock hold(&lock_);
  return current_;
}

IUITheme* CThemeRegistry::ApplyPendingTheme() {
  IUITheme* current;
  {
    CQxAutoLock hold(&lock_);
    current = current_;
    current_ = nullptr;
  }
  // With A current and B pending, this call makes B current and A previous; the next call releases
  // A.
  ReleaseTreeAndTheme(previous_);
  previous_ = current;
  if (!pending_) return nullptr;
  CQxAutoLock hold(&lock_);
  current_ = pending_;
  pending_ = nullptr;
  return current_;
}

void CThemeRegistry::SetHostSite(IUIHostSite* site) {
  // The new reference is taken before the old one is dropped, so setting the same site again
  // cannot destroy it.
  if (site) site->AddRef();
  ReleaseHostSite();
  site_ = site;
}

void CThemeRegistry::ReleaseHostSite() {
  if (IUIHostSite* s = site_) {
    site_ = nullptr;
    s->Release();
  }
}

void CThemeRegistry::SetEngine(IUIEngine* engine) {
  if (engine) engine->AddRef();
  ReleaseEngine();
  engine_ = engine;
}

void CThemeRegistry::ReleaseEngine() {
  if (IUIEngine* e = engine_) {
    engine_ = nullptr;
    e->Release();
  }
}

IUIEngine* CThemeRegistry::GetEngine() {
  if (engine_) engine_->AddRef();
  return engine_;
}

// The caller owns the returned string and frees it with SysFreeString.
bool CThemeRegistry::GetValue(const wchar_t* name, BSTR* out) const {
  if (!name || !out) return false;
  *out = nullptr;
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  *out = SysAllocStringLen(it->second.data(), static_cast<UINT>(it->second.size()));
  return true;
}

void CThemeRegistry::SetValue(const wchar_t* name, const wchar_t* value) {
  if (!name || !value) return;
  values_[name] = value;
}
