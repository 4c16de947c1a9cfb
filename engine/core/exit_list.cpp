/*
 * Keeps the callbacks sorted as they are inserted, so running them is a plain walk.
 */
#include "exit_list.h"

CExitCallbackList::~CExitCallbackList() { Run(); }

void CExitCallbackList::Register(ExitCallback callback, int priority) {
  auto it = entries_.begin();
  while (it != entries_.end() && it->priority > priority) ++it;
  entries_.insert(it, Entry{callback, priority});
}

void CExitCallbackList::Run() {
  std::vector<Entry> entries;
  // Emptying the list first keeps a second Run, such as the destructor's, from repeating
  // callbacks.
  entries.swap(entries_);
  for (const Entry& e : entries) e.callback();
}

void RegisterExitCallback(ExitCallback callback, int priority) { ExitCallbackList().Register(callback, priority); }
void RunExitCallbacks() { ExitCallbackList().Run(); }
