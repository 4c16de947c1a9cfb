// Records the worker threads the library starts.
#pragma once
#include <windows.h>
#include <map>

typedef unsigned(__stdcall* ThreadProc)(void*);

class CThreadManager {
 public:
  CThreadManager() = default;
  virtual ~CThreadManager();
  CThreadManager(const CThreadManager&) = delete;
  CThreadManager& operator=(const CThreadManager&) = delete;

  // Starts a thread; the handle stays owned by the manager. Null for a null
  // procedure, a null thread-id pointer or a thread that cannot start.
  HANDLE StartThread(ThreadProc proc, void* arg, unsigned initFlag, unsigned* threadId);
  size_t RecordedCount() const { return threads_.size(); }

 private:
  std::map<unsigned, HANDLE> threads_;
};

CThreadManager* GetThreadManager();
void DestroyThreadManager();
