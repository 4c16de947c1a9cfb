// The DLL module: instance handle, lock count, object map and the four
// in-process server entry points.
#pragma once
#include <windows.h>
#include <unknwn.h>
#include <oaidl.h>

namespace atl {

typedef HRESULT (*CreatorFunc)(void* outer, REFIID iid, void** out);

// One creatable class of the module.
struct ObjectMapEntry {
  const CLSID* clsid;
  CreatorFunc create;                 // the class object's creator
  void (*objectMain)(bool starting);  // per-class start-up and shut-down hook
};

// The lock count: live objects, class-object locks and server locks.
void ModuleLock();
void ModuleUnlock();
LONG ModuleLockCount();

// The module instance (set by DllMain; the executable's when not set).
HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);
// Full path of the module file.
bool ModulePath(wchar_t* out, DWORD size);
// The type library in the module file (its TYPELIB resource 1).
HRESULT LoadModuleTypeLibFile(ITypeLib** out, wchar_t* path = nullptr);

// The DLL module object; one per library.
class CAtlDllModule {
 public:
  CAtlDllModule(const ObjectMapEntry* objectMap, const GUID& libid);
  virtual ~CAtlDllModule();

  const GUID& LibId() const { return libid_; }
  const ObjectMapEntry* ObjectMap() const { return map_; }

  HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out);
  HRESULT DllCanUnloadNow() const { return ModuleLockCount() == 0 ? S_OK : S_FALSE; }

  // Type library of the module file (resource TYPELIB 1).
  HRESULT RegisterTypeLib();
  HRESULT UnregisterTypeLib();

 private:
  const ObjectMapEntry* map_;
  GUID libid_;
};

}  // namespace atl

#define BEGIN_OBJECT_MAP(name) const ::atl::ObjectMapEntry name[] = {
#define OBJECT_ENTRY(clsid, cls) {&clsid, &cls::_CreatorClass::CreateInstance, &cls::ObjectMain},
#define END_OBJECT_MAP() {nullptr, nullptr, nullptr}};
