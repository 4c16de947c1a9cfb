// Command control for the procedures: end, pause, abort, restart, resume.
#include "internal.h"
#include "korvar.h"

using namespace plan;

namespace {

void RememberLast(CUiInfo& ui) {
  // Enter on an idle prompt prefers uiMapCommandID to the last command, so it is cleared to let
  // this one be repeated.
  uiMapCommandID = 0;
  ui.lastCommandID = ui.commandID;
}

// Shared by the two abort functions; keepRestart stores the aborted id.
void AbortRunning(bool keepRestart) {
  CUiInfo& ui = uiInfo;
  ui.inputKind = UI_KIND_COMMAND;
  ui.keyInput = 0;
  uiRestorePickMode();
  ui.uiDragEnd();
  ui.uiUnwindForAbort();
  // The id is taken before the abort and uiInit run; uiRestartCommand starts from it later.
  if (keepRestart) ui.restartID = ui.commandID;
  uiAbortCommand();
  ui.uiInit();
}

}  // namespace

void uiEndCommand() {
  CUiInfo& ui = uiInfo;
  if (IsRepeatable(ui.commandID)) RememberLast(ui);
  if (IsTransparent(ui.commandID)) {
    // A transparent command that interrupted an ordinary one returns to the saved state here and
    // skips the full reset below.
    const int saved = ui.transparentSave.commandID;
    if (saved != 0 && !IsTransparent(saved)) {
      ui.uiPopUiInfo();
      uiFirstFlag = 1;
      // Tested after the pop, so it concerns the command that is then current.
      if (IsModeless(ui.commandID)) ui.uiExeCommand();
      return;
    }
    RememberLast(ui);
  }
  ui.uiInit();
}

void uiPauseCommand() {
  CUiInfo& ui = uiInfo;
  const int drag = ui.dragFlag;
  if (drag == UI_DRAG_ON && uiFirstFlag == 0 && ui.dragMoved == 1) ui.uiDragEnd();
  // The drag flag is put back whatever uiDragEnd did to it, so the pause does not lose the drag
  // state.
  ui.dragFlag = drag;
}

void uiAbortCommand() {
  CUiInfo& ui = uiInfo;
  if (ui.commandID == 0) return;
  ui.inputKind = UI_KIND_COMMAND;
  ui.keyInput = 0;
  ui.uiDragEnd();
  // The procedure runs one more time, one step on, and can tell the abort by this flag. It must be
  // set after uiDragEnd and is cleared once the procedure returns.
  ui.dragFlag = UI_DRAG_ABORT;
  ui.commandStep += 1;
  ui.uiExeCommand();
  ui.dragFlag = UI_DRAG_NONE;
}

void uiAbortCurrentCommand() { AbortRunning(false); }
void uiAbortModCommand() { AbortRunning(true); }

void uiRestartCommand() {
  CUiInfo& ui = uiInfo;
  ui.uiInit();
  ui.commandID = ui.restartID;
  ui.uiExeCommand();
}

void uiExeLastCommand() {
  CUiInfo& ui = uiInfo;
  const int running = ui.commandID;
  // Only the id is lent to the suspended command; step and drag state stay those of the running
  // one.
  ui.commandID = ui.suspendedID;
  ui.uiExeCommand();
  ui.commandID = running;
}

void uiResetCurCommand() {
  CUiInfo& ui = uiInfo;
  // This case only restores id and step; the procedure is not called.
  if (ui.commandID == ID_SUBCOMMAND_S) {
    ui.commandStep = ui.suspendedStep;
    ui.commandID = ui.suspendedID;
    return;
  }
  if (IsModeless(ui.backupID)) {
    ui.commandID = ID_RESUME_BACKUP;
    ui.commandStep = -1;
  } else {
    ui.commandID = ui.suspendedID;
    // A command suspended at step 3 resumes at step 4, and the suspended fields are then cleared.
    ui.commandStep = ui.suspendedStep + 1;
    ui.suspendedID = ui.suspendedStep = ui.suspendedDrag = 0;
  }
  ui.uiExeCommand();
}
