// The command interpreter: its state object uiInfo, the command tables, the
// input events, command control, prompts and interpreter services.
#pragma once
#include <mfc/mfc.h>

#include "PlanApi.h"

class CKorDoc;
class CKorView;
class CMainFrame;

enum { UI_TEXT_SIZE = 256 };  // prompt line, input buffer and their copies

// Input kinds (uiMouseKey).
enum {
  UI_KIND_MOVE = 0,
  UI_KIND_VALUE = 1000,    // left click or typed value
  UI_KIND_CONFIRM = 1001,  // right click, Enter or Space on empty input
  UI_KIND_COMMAND = 1002,  // command or Esc
};

// Drag flag values.
enum { UI_DRAG_NONE = 0, UI_DRAG_ON = 1, UI_DRAG_END = 2, UI_DRAG_ABORT = 3 };

// A command procedure: called with the addresses of the step and the drag flag.
typedef void (*UiCommandProc)(int* step, int* dragFlag);

struct f_item {
  int commandID;
  UiCommandProc proc;
};

struct key_item {
  unsigned key;  // the character code as the view passes it
  int commandID;
};

struct cmdd_item {
  char* name;
  int commandID;
};

// The command that a transparent command interrupted.
struct UiSavedCommand {
  int commandID;
  int commandStep;
  int dragFlag;
  int buttonState;
  char promptLine[UI_TEXT_SIZE];
  char inputBuffer[UI_TEXT_SIZE];
  unsigned popMenuID;
  int popMenuSub;
};

class PLAN_API CUiInfo : public CObject {
 public:
  CUiInfo();
  ~CUiInfo() override;

  int commandID;    // running command, 0 none
  int commandStep;
  int dragFlag;     // UI_DRAG_*
  int dragMoved;    // a move was delivered while dragging
  int messageShown; // a message stands in pane 0 in place of the prompt line
  int inputKind;    // UI_KIND_*
  int buttonState;  // bit 0: left button down
  char promptLine[UI_TEXT_SIZE];
  int keyInput;     // a typed value is being delivered
  POINT cursorPoint;
  char inputBuffer[UI_TEXT_SIZE];
  unsigned popMenuID;
  int popMenuSub;
  UiSavedCommand transparentSave;
  int suspendedID, suspendedStep, suspendedDrag;  // interrupted by a modeless sub-command
  int backupID, backupStep, backupDrag;           // uiBackupCommand
  char backupPrompt[UI_TEXT_SIZE];
  char backupInput[UI_TEXT_SIZE];
  int restartID;
  unsigned backupPopMenuID;
  int backupPopMenuSub;
  int lastCommandID;  // last repeatable command that ended
  // Stored by the host once its frame, document and view exist.
  CKorDoc* document;
  CKorView* view;
  CMainFrame* mainFrame;

  // Clean interpreter; the tables stay.
  void Initial();

  // Event handlers, called by the host's view and frame.
  void uiOnLButtonDown(UINT flags, CPoint point);
  void uiOnLButtonUp(UINT flags, CPoint point);
  void uiOnRButtonDown(UINT flags, CPoint point);
  void uiOnRButtonUp(UINT flags, CPoint point);
  void uiOnMouseMove(UINT flags, CPoint point);
  void uiOnUserCommand(UINT id);
  void uiOnPrepareDC(CDC* pDC, CPrintInfo* pInfo);
  void uiOnIdle(long count);
  // Characters and Alt with a key, from the host's view: the typed command
  // line and the input bar's field activation.
  void uiOnChar(UINT ch, UINT repeat, UINT flags);
  void uiOnSysChar(UINT ch, UINT repeat, UINT flags);

  // Typed text while idle / while a command runs; 1 when taken.
  int uiExplainCommand(char* text);
  int uiExplainTransParentCommand(char* text);

  // Table lookups: the first match, or 0.
  void uiExeCommand();
  int uiExeHotCommandID(unsigned key);
  int uiExeHotUserID(unsigned key);
  int uiExeCmdCommandID(const char* name);
  int uiExeCmdUserID(const char* name);
  int uiExeRCmdCommandID(const char* name);
  int uiExeRCmdUserID(const char* name);

  // Interpreter internals.
  void uiInit();
  void uiInitFront();
  void uiInitBack();
  void uiPushUiInfo();
  void uiPopUiInfo();
  void uiPromptRefresh();
  void uiPopMenu(CPoint point);
  // The drag end: a move happened while dragging, so the procedure is called
  // once with the drag flag 2.
  void uiDragEnd();
  // Delivery of an event: step + 1, drag flag 0, call.
  void uiDeliver();
  // A running modeless sub-command gets its last call and gives way to its
  // suspended command at the suspended step plus one.
  void uiEndModeless();
  // Before an abort: a transparent command gives way to the command it
  // interrupted, a modeless sub-command to its suspended command, and a
  // backed-up command is put back.
  void uiUnwindForAbort();
};

PLAN_DATA CUiInfo uiInfo;
PLAN_DATA int uiOldSnapMode;  // the snap mode that pick mode replaced

extern "C" {
// Tables.
PLAN_FUNC void uiDefFunc(f_item* item);
PLAN_FUNC void uiDefHotCommandID(key_item* item);
PLAN_FUNC void uiDefHotUserID(key_item* item);
PLAN_FUNC void uiDefCmdCommandID(cmdd_item* item);
PLAN_FUNC void uiDefCmdUserID(cmdd_item* item);
PLAN_FUNC void uiDefRCmdCommandID(cmdd_item* item);
PLAN_FUNC void uiDefRCmdUserID(cmdd_item* item);
PLAN_FUNC void uiDeleteFunc(int commandID);
PLAN_FUNC void uiDeleteHotCommandID(unsigned key);
PLAN_FUNC void uiDeleteHotUserID(unsigned key);
PLAN_FUNC void uiDeleteCmdCommandID(CString name);
PLAN_FUNC void uiDeleteCmdUserID(CString name);
PLAN_FUNC void uiDeleteRCmdCommandID(CString name);
PLAN_FUNC void uiDeleteRCmdUserID(CString name);

// State.
PLAN_FUNC int uiGetCommandID();
PLAN_FUNC int uiGetCommandStep();
PLAN_FUNC int uiGetDragFlag();
PLAN_FUNC void uiSetCommandID(int id);
PLAN_FUNC void uiSetCommandStep(int step);
PLAN_FUNC void uiSetDragFlag(int flag);
PLAN_FUNC int uiMouseKey();
PLAN_FUNC int uiMouseMove();
PLAN_FUNC int uiIsKeyInput();
PLAN_FUNC POINT uiGetSPoint();
PLAN_FUNC void uiGetInputBuffer(char* destination);  // 256 bytes
PLAN_FUNC void uiSetCursor();
PLAN_FUNC CKorDoc* uiGetDocument();
PLAN_FUNC CKorView* uiGetView();
PLAN_FUNC CMainFrame* uiGetMainFrame();
PLAN_FUNC void uiExecuteCommand();
PLAN_FUNC void uiContinueCommand();

// Command control.
PLAN_FUNC void uiEndCommand();
PLAN_FUNC void uiPauseCommand();
PLAN_FUNC void uiAbortCommand();
PLAN_FUNC void uiAbortCurrentCommand();
PLAN_FUNC void uiAbortModCommand();
PLAN_FUNC void uiRestartCommand();
PLAN_FUNC void uiExeLastCommand();
PLAN_FUNC void uiResetCurCommand();

// Prompts in status pane 0; texts longer than the prompt line are cut.
PLAN_FUNC void uiPrompt(char* text);
PLAN_FUNC void uiPromptID(int stringID);
PLAN_FUNC void uiPromptFormat(char* format, ...);
PLAN_FUNC void uiPromptForDrag(char* text);
PLAN_FUNC void uiPromptForDragID(int stringID);
PLAN_FUNC void uiPromptError(char* text);
PLAN_FUNC void uiPromptErrorID(int stringID);

// Pop menus, pick mode, modified flag, backup.
PLAN_FUNC void uiRegisterPopMenu(unsigned menu, int sub);
PLAN_FUNC int uiPopToolMenu(unsigned menu, int sub, CPoint point);
PLAN_FUNC void uiBackupCurPopMenu();
PLAN_FUNC void uiRestoreCurPopMenu();
PLAN_FUNC void uiSetPickMode();
PLAN_FUNC void uiRestorePickMode();
PLAN_FUNC void uiSetModifiedFlag(int flag);
PLAN_FUNC void uiBackupCommand();
PLAN_FUNC void uiRestoreCommand();

// Exported by ordinal only (17 to 22).
PLAN_FUNC int uiGetCodePage();
PLAN_FUNC int uiNotifyModalBegin();
PLAN_FUNC int uiNotifyModalEnd();
PLAN_FUNC int uiPostCmd39829();
PLAN_FUNC int uiPostCmd39833();
PLAN_FUNC void uiInitial();
}
