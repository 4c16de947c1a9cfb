// The interpreter object, its seven tables and the plain accessors.
#include <string.h>

#include "internal.h"
#include "korvar.h"

using namespace plan;

namespace {

// One registered name with its command number. The CString keeps the name in the record, so an
// entry does not depend on the cmdd_item it was made from.
struct NameEntry {
  CString name;
  int commandID;
};

// Defined before uiInfo, so that they outlive it: its destructor frees the records.
CTypedPtrList<CPtrList, f_item*> funcTable(10);
// The 10 is the list's block size, the number of nodes it allocates at a time, not a limit on
// entries. The lists store bare pointers: a record belongs to its table from AddTail on, and
// whoever unlinks it must delete it.
CTypedPtrList<CPtrList, key_item*> hotCommandTable(10);
CTypedPtrList<CPtrList, key_item*> hotUserTable(10);
CTypedPtrList<CPtrList, NameEntry*> cmdCommandTable(10);
CTypedPtrList<CPtrList, NameEntry*> cmdUserTable(10);
CTypedPtrList<CPtrList, NameEntry*> rcmdCommandTable(10);
CTypedPtrList<CPtrList, NameEntry*> rcmdUserTable(10);

// RemoveHead only unlinks and returns the pointer, so the delete here is what frees the record.
// The table is left empty and can be filled again.
template <class T>
void FreeAll(CTypedPtrList<CPtrList, T*>& table) {
  while (!table.IsEmpty()) delete table.RemoveHead();
}

// The first record that matches, unlinked and freed.
template <class T, class Match>
void RemoveFirst(CTypedPtrList<CPtrList, T*>& table, Match match) {
  for (POSITION pos = table.GetHeadPosition(); pos;) {
    // GetNext moves pos on to the following node, so the current position is kept here for
    // RemoveAt.
    POSITION at = pos;
    T* record = table.GetNext(pos);
    if (match(*record)) {
      // Unlinked before the delete, so that the table never holds a pointer to a freed record.
      table.RemoveAt(at);
      delete record;
      // Later duplicates stay. If key 65 was added for command 100 and then for 200, lookups give
      // 100; after one removal they give 200.
      return;
    }
  }
}

// The first record that matches, or null.
template <class T, class Match>
T* FindFirst(CTypedPtrList<CPtrList, T*>& table, Match match) {
  for (POSITION pos = table.GetHeadPosition(); pos;) {
    T* record = table.GetNext(pos);
    if (match(*record)) return record;
  }
  return nullptr;
}

// Answers 0 when the key is not registered, so a record whose commandID is 0 looks the same as no
// record.
int FindKey(CTypedPtrList<CPtrList, key_item*>& table, unsigned key) {
  key_item* r = FindFirst(table, [key](const key_item& k) { return k.key == key; });
  return r ? r->commandID : 0;
}

int FindName(CTypedPtrList<CPtrList, NameEntry*>& table, const char* name) {
  if (!name) return 0;
  // Case is ignored, so "Line" finds an entry stored as "LINE". Among equal names the one added
  // first wins.
  NameEntry* r = FindFirst(table, [name](const NameEntry& e) { return e.name.CompareNoCase(name) == 0; });
  return r ? r->commandID : 0;
}

// Stores a copy, so the caller keeps its item and may reuse it. Nothing checks for an existing
// key: a second entry for it stays hidden behind the first until that one is removed.
void AddKey(CTypedPtrList<CPtrList, key_item*>& table, const key_item* item) {
  if (item) table.AddTail(new key_item(*item));
}

void AddName(CTypedPtrList<CPtrList, NameEntry*>& table, const cmdd_item* item) {
  if (item) table.AddTail(new NameEntry{CString(item->name), item->commandID});
}

void RemoveKey(CTypedPtrList<CPtrList, key_item*>& table, unsigned key) {
  RemoveFirst(table, [key](const key_item& k) { return k.key == key; });
}

// Compares as FindName does, so a name can be removed in any case in which it can be found.
void RemoveName(CTypedPtrList<CPtrList, NameEntry*>& table, const CString& name) {
  RemoveFirst(table, [&name](const NameEntry& e) { return e.name.CompareNoCase(name) == 0; });
}

}  // namespace

CUiInfo uiInfo;
int uiOldSnapMode = 0;

CUiInfo::CUiInfo()
    : commandID(0), commandStep(0), dragFlag(0), dragMoved(0), messageShown(0), inputKind(0),
      buttonState(0), promptLine(), keyInput(0), cursorPoint(), inputBuffer(), popMenuID(0),
      popMenuSub(0), transparentSave(), suspendedID(0), suspendedStep(0), suspendedDrag(0),
      backupID(0), backupStep(0), backupDrag(0), backupPrompt(), backupInput(), restartID(0),
      backupPopMenuID(0), backupPopMenuSub(0), lastCommandID(0), document(nullptr), view(nullptr),
      mainFrame(nullptr) {}

// Frees the records only. The document, view and main frame pointers are not owned and are left
// alone.
CUiInfo::~CUiInfo() {
  FreeAll(funcTable);
  FreeAll(hotCommandTable);
  FreeAll(hotUserTable);
  FreeAll(cmdCommandTable);
  FreeAll(cmdUserTable);
  FreeAll(rcmdCommandTable);
  FreeAll(rcmdUserTable);
}

// Returns the state to its start without touching the seven tables, so registered handlers, keys
// and names survive the call.
void CUiInfo::Initial() {
  uiInit();
  document = nullptr;
  view = nullptr;
  mainFrame = nullptr;
  suspendedID = suspendedStep = suspendedDrag = 0;
  backupID = backupStep = backupDrag = 0;
  lastCommandID = 0;
  dragMoved = 0;
}

// Runs one step of the current command. The handler gets the addresses of commandStep and
// dragFlag, so what it writes there is what the next call passes in again; this is how a command
// proceeds over several inputs.
void CUiInfo::uiExeCommand() {
  // Number 0 means that no command is running.
  if (commandID == 0) return;
  // A local copy, because the lambda can capture a local by value but reaches a member only
  // through this.
  const int id = commandID;
  f_item* item = FindFirst(funcTable, [id](const f_item& f) { return f.commandID == id; });
  // A number without a record, or a record with a null proc, goes to uiInit instead of a handler.
  if (item && item->proc)
    item->proc(&commandStep, &dragFlag);
  else
    uiInit();
}

// Command and user entries live in separate tables and neither lookup falls back to the other. A
// caller that wants both must ask twice and choose the order itself.
int CUiInfo::uiExeHotCommandID(unsigned key) { return FindKey(hotCommandTable, key); }
int CUiInfo::uiExeHotUserID(unsigned key) { return FindKey(hotUserTable, key); }
int CUiInfo::uiExeCmdCommandID(const char* name) { return FindName(cmdCommandTable, name); }
int CUiInfo::uiExeCmdUserID(const char* name) { return FindName(cmdUserTable, name); }
int CUiInfo::uiExeRCmdCommandID(const char* name) { return FindName(rcmdCommandTable, name); }
int CUiInfo::uiExeRCmdUserID(const char* name) { return FindName(rcmdUserTable, name); }

// Appends a copy. A second handler for the same commandID does not replace the first, which
// uiExeCommand goes on finding until it is deleted.
void uiDefFunc(f_item* item) {
  if (item) funcTable.AddTail(new f_item(*item));
}
void uiDefHotCommandID(key_item* item) { AddKey(hotCommandTable, item); }
void uiDefHotUserID(key_item* item) { AddKey(hotUserTable, item); }
void uiDefCmdCommandID(cmdd_item* item) { AddName(cmdCommandTable, item); }
void uiDefCmdUserID(cmdd_item* item) { AddName(cmdUserTable, item); }
void uiDefRCmdCommandID(cmdd_item* item) { AddName(rcmdCommandTable, item); }
void uiDefRCmdUserID(cmdd_item* item) { AddName(rcmdUserTable, item); }

void uiDeleteFunc(int id) {
  // The limit is inclusive: 32999 is ignored, while 33000 is looked up and removed. Deleting keys
  // and names has no such limit.
  if (id < 33000) return;  // never removed
  RemoveFirst(funcTable, [id](const f_item& f) { return f.commandID == id; });
}
void uiDeleteHotCommandID(unsigned key) { RemoveKey(hotCommandTable, key); }
void uiDeleteHotUserID(unsigned key) { RemoveKey(hotUserTable, key); }
void uiDeleteCmdCommandID(CString name) { RemoveName(cmdCommandTable, name); }
void uiDeleteCmdUserID(CString name) { RemoveName(cmdUserTable, name); }
void uiDeleteRCmdCommandID(CString name) { RemoveName(rcmdCommandTable, name); }
void uiDeleteRCmdUserID(CString name) { RemoveName(rcmdUserTable, name); }

int uiGetCommandID() { return uiInfo.commandID; }
int uiGetCommandStep() { return uiInfo.commandStep; }
int uiGetDragFlag() { return uiInfo.dragFlag; }
// Only stores the number. The step and drag flag keep their values, so set them too when starting
// afresh, and nothing runs before uiExeCommand is called.
void uiSetCommandID(int id) { uiInfo.commandID = id; }
void uiSetCommandStep(int step) { uiInfo.commandStep = step; }
void uiSetDragFlag(int flag) { uiInfo.dragFlag = flag; }
// Answers inputKind, not buttonState.
int uiMouseKey() { return uiInfo.inputKind; }
int uiMouseMove() { return uiInfo.dragMoved; }
int uiIsKeyInput() { return uiInfo.keyInput; }
POINT uiGetSPoint() { return uiInfo.cursorPoint; }
void uiGetInputBuffer(char* destination) {
  // The count includes the terminating zero: five typed characters need six bytes at the
  // destination.
  if (destination) memcpy(destination, uiInfo.inputBuffer, strlen(uiInfo.inputBuffer) + 1);
}
void uiSetCursor() {}
// Null after Initial, so callers must be ready for that. The same holds for the view and the main
// frame.
CKorDoc* uiGetDocument() { return uiInfo.document; }
CKorView* uiGetView() { return uiInfo.view; }
CMainFrame* uiGetMainFrame() { return uiInfo.mainFrame; }
void uiExecuteCommand() { uiInfo.uiExeCommand(); }
// Takes the same path as uiExecuteCommand; whether a command starts or continues depends only on
// the commandStep held in uiInfo.
void uiContinueCommand() { uiInfo.uiExeCommand(); }
void uiInitial() { uiInfo.Initial(); }
