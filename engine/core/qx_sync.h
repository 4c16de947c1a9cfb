// Locks: the lock interface, its critical-section form and a scoped holder.
#pragma once
#include <windows.h>

class CQxSyncObject {
 public:
  // Virtual, so deleting through the interface also runs the derived destructor.
  virtual ~CQxSyncObject() = default;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

class CQxCriticalSection : public CQxSyncObject {
 public:
  CQxCriticalSection() { InitializeCriticalSection(&cs_); }
  ~CQxCriticalSection() override { DeleteCriticalSection(&cs_); }
  // A CRITICAL_SECTION must not be copied or moved once initialized.
  CQxCriticalSection(const CQxCriticalSection&) = delete;
  CQxCriticalSection& operator=(const CQxCriticalSection&) = delete;
  // The owning thread may enter again; each Lock then needs its own Unlock.
  void Lock() override { EnterCriticalSection(&cs_); }
  void Unlock() override { LeaveCriticalSection(&cs_); }

 private:
  CRITICAL_SECTION cs_;
};

class CQxAutoLock {
 public:
  // The lock must not be null and must outlive the holder, which keeps only the pointer.
  explicit CQxAutoLock(CQxSyncObject* lock) : lock_(lock) { lock_->Lock(); }
  ~CQxAutoLock() { lock_->Unlock(); }
  CQxAutoLock(const CQxAutoLock&) = delete;
  CQxAutoLock& operator=(const CQxAutoLock&) = delete;

 private:
  CQxSyncObject* lock_;
};
