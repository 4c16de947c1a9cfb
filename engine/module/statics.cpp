// The library's static objects, built in this order and destroyed in reverse.
#include "singletons.h"
#include "vireo_module.h"

CQxCriticalSection g_themeRegistryLock;
CExitCallbackList g_exitCallbackList;
CQxCriticalSection g_threadManagerLock;
CVireoModule _AtlModule;

int g_singletonExitPriority = 2;
