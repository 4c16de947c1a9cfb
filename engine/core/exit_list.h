// Destruction callbacks of the process singletons, run at library unload in
// descending priority (a newcomer goes ahead of entries of equal priority).
#pragma once
#include <vector>

typedef void (*ExitCallback)();

void RegisterExitCallback(ExitCallback callback, int priority);
void RunExitCallbacks();

class CExitCallbackList {
 public:
  struct Entry {
    ExitCallback callback;
    int priority;
  };
  CExitCallbackList() = default;
  ~CExitCallbackList();  // runs the callbacks

  void Register(ExitCallback callback, int priority);
  void Run();

 private:
  std::vector<Entry> entries_;
};

CExitCallbackList& ExitCallbackList();
