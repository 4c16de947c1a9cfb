// Pop menus, pick mode, the modified flag, the command backup and the
// notifications of the main window.
#include <string.h>

#include "KorDoc.h"
#include "KorView.h"
#include "MainFrm.h"
#include "internal.h"
#include "korvar.h"

using namespace plan;

namespace {

// The snap-mode box of the status bar shows entry `mode`, enabled or not.
void ShowSnapMode(int mode, BOOL enable) {
  // Without a status bar or the box in it, this returns quietly; the callers still change their
  // mode variables.
  CStatusBar* bar = StatusBar();
  if (!bar) return;
  HWND box = ::GetDlgItem(bar->m_hWnd, IDC_SNAP_MODE);
  if (!box) return;
  ::SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(mode), 0);
  ::EnableWindow(box, enable);
}

}  // namespace

void CUiInfo::uiPopMenu(CPoint point) {
  if (popMenuID != 0) uiPopToolMenu(popMenuID, popMenuSub, point);
}

// Menu 0 and ID_GENERAL_MENU both select the general menu, and sub is then dropped in favour of 0.
void uiRegisterPopMenu(unsigned menu, int sub) {
  if (menu == 0 || menu == ID_GENERAL_MENU) {
    uiInfo.popMenuID = ID_GENERAL_MENU;
    uiInfo.popMenuSub = 0;
  } else {
    uiInfo.popMenuID = menu;
    uiInfo.popMenuSub = sub;
  }
}

// The message is built by hand and given straight to the view's PreTranslateMessage, so it never
// passes through the queue. lParam carries the menu and time carries the submenu index instead of
// a clock value. The result 1 says only that a view received it.
int uiPopToolMenu(unsigned menu, int sub, CPoint point) {
  if (menu == 0 || !uiInfo.view) return 0;
  MSG msg = {};
  msg.hwnd = uiInfo.view->m_hWnd;
  msg.message = WM_COMMAND;
  msg.wParam = plan::ID_POP_TOOL_MENU;
  msg.lParam = static_cast<LPARAM>(menu);
  msg.time = static_cast<DWORD>(sub);
  msg.pt = point;
  uiInfo.view->PreTranslateMessage(&msg);
  return 1;
}

// There is one backup slot, so a second backup before a restore replaces the first.
void uiBackupCurPopMenu() {
  uiInfo.backupPopMenuID = uiInfo.popMenuID;
  uiInfo.backupPopMenuSub = uiInfo.popMenuSub;
}

void uiRestoreCurPopMenu() {
  uiInfo.popMenuID = uiInfo.backupPopMenuID;
  uiInfo.popMenuSub = uiInfo.backupPopMenuSub;
  uiPickStatus = 0;
}

void uiSetPickMode() {
  // A second call must stop here: it would save the already cleared snap mode 0 as the old one,
  // and uiRestorePickMode could no longer bring back the user's choice.
  if (uiPickMode == 1) return;
  SendCommand(ID_NOTIFY_MODAL_BEGIN);
  SendCommand(ID_NOTIFY_PICK_MODE);
  uiOldSnapMode = uiSnapMode;
  uiSnapMode = 0;
  ShowSnapMode(uiSnapMode, FALSE);
  uiPickMode = 1;
  SendCommand(ID_NOTIFY_MODAL_END);
}

void uiRestorePickMode() {
  if (uiPickMode == 0) return;
  uiSnapMode = uiOldSnapMode;
  ShowSnapMode(uiSnapMode, TRUE);
  uiPickMode = 0;
}

void uiSetModifiedFlag(int flag) {
  if (uiInfo.document) uiInfo.document->SetModifiedFlag(flag);
  if (IsTemplateStatus != 0) {
    TemIsModified = flag;
  } else {
    CardIsModified = flag;
    // Only a flag of exactly 1 counts up, so 3 becomes 4; other values reset the counter to 0.
    // While IsTemplateStatus is set, the counter is left alone.
    AdmCardSaveTime = flag == 1 ? AdmCardSaveTime + 1 : 0;
  }
}

// commandID and commandStep are saved but keep their values, while the drag state, prompt and
// input are reset for the interruption.
void uiBackupCommand() {
  CUiInfo& ui = uiInfo;
  ui.backupID = ui.commandID;
  ui.backupStep = ui.commandStep;
  ui.backupDrag = ui.dragFlag;
  memcpy(ui.backupPrompt, ui.promptLine, UI_TEXT_SIZE);
  memcpy(ui.backupInput, ui.inputBuffer, UI_TEXT_SIZE);
  ui.dragFlag = UI_DRAG_NONE;
  CopyText(ui.promptLine, LoadText(IDS_COMMAND_PROMPT));
  ui.inputBuffer[0] = 0;
  ui.uiPromptRefresh();
}

void uiRestoreCommand() {
  CUiInfo& ui = uiInfo;
  ui.commandID = ui.backupID;
  ui.commandStep = ui.backupStep;
  ui.dragFlag = ui.backupDrag;
  memcpy(ui.promptLine, ui.backupPrompt, UI_TEXT_SIZE);
  memcpy(ui.inputBuffer, ui.backupInput, UI_TEXT_SIZE);
  // The backup is used up here; another restore without a new backup would set command, step and
  // drag state to 0.
  ui.backupID = ui.backupStep = ui.backupDrag = 0;
  ui.uiPromptRefresh();
  if (IsModeless(ui.commandID)) {
    // The kind is set before the call so that the resumed modeless command runs as if for a move.
    ui.inputKind = UI_KIND_MOVE;
    ui.uiExeCommand();
  }
}

int uiGetCodePage() {
  // 936 needs two agreeing sources, the active ANSI code page and the registry's ACP text; a
  // failure on either side gives 1252.
  if (GetACP() != 936) return 1252;
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\control\\Nls\\Codepage", 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return 1252;
  char value[16] = {};
  DWORD type = 0, size = sizeof(value) - 1;
  LONG rc = RegQueryValueExA(key, "ACP", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS && type == REG_SZ && strcmp(value, "936") == 0 ? 936 : 1252;
}

int uiNotifyModalBegin() { return static_cast<int>(SendCommand(ID_NOTIFY_MODAL_BEGIN)); }
int uiNotifyModalEnd() { return PostCommand(ID_NOTIFY_MODAL_END); }
int uiPostCmd39829() { return PostCommand(39829); }
int uiPostCmd39833() { return PostCommand(39833); }
