/*
 * Starts threads through the C runtime and keeps their handles in a map keyed by thread id. Each
 * successful start also closes the handles of threads that have ended, so the map does not grow
 * with finished work.
 */
#include "thread_manager.h"

#include <process.h>

#include "singletons.h"

namespace {
CThreadManager* g_threadManager = nullptr;
int g_threadManagerCreated = 0;
}  // namespace

CThreadManager* GetThreadManager() {
  CQxAutoLock hold(&g_threadManagerLock);
  if (!g_threadManagerCreated && !g_threadManager) {
    g_threadManager = new CThreadManager();
    RegisterExitCallback(DestroyThreadManager, g_singletonExitPriority);
    g_threadManagerCreated = 1;
  }
  return g_threadManager;
}

void DestroyThreadManager() {
  if (g_threadManagerCreated && g_threadManager) {
    delete g_threadManager;
    g_threadManager = nullptr;
  }
}

CThreadManager::~CThreadManager() {
  // Closing a handle neither stops its thread nor waits for it.
  for (auto& t : threads_) CloseHandle(t.second);
  threads_.clear();
}

HANDLE CThreadManager::StartThread(ThreadProc proc, void* arg, unsigned initFlag, unsigned* threadId) {
  if (!proc || !threadId) return nullptr;
  auto handle = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, proc, arg, initFlag, threadId));
  if (!handle) return nullptr;
  // A handle returned earlier is therefore valid only until a later start finds its thread ended.
  // A thread that exits with 259, the value of STILL_ACTIVE, counts as running.
  for (auto it = threads_.begin(); it != threads_.end();) {
    DWORD code = 0;
    if (GetExitCodeThread(it->second, &code) && code != STILL_ACTIVE) {
      CloseHandle(it->second);
      it = threads_.erase(it);
    } else {
      ++it;
    }
  }
  threads_[*threadId] = handle;
  return handle;
}
