// Storage of the process singletons. The objects themselves are defined in
// one translation unit so that they are built in a fixed order: the
// registry getter's lock, the exit list, the thread manager getter's lock,
// then the module object.
#pragma once
#include "exit_list.h"
#include "qx_sync.h"

extern CQxCriticalSection g_themeRegistryLock;
extern CExitCallbackList g_exitCallbackList;
extern CQxCriticalSection g_threadManagerLock;

// Priority of both singletons' destruction callbacks.
extern int g_singletonExitPriority;
