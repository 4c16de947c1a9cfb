// Input events and the interpreter's state changes.
#include <string.h>

#include "KorView.h"
#include "internal.h"
#include "korvar.h"

using namespace plan;

namespace {
// A click or confirmation at point: the next step with the event's kind.
void DeliverPoint(CUiInfo& ui, CPoint point, int kind) {
  // The step moves on before the procedure runs, so a command at step 2 handles this point as step
  // 3; keyInput 0 tells the point from typed text.
  ui.commandStep += 1;
  ui.dragFlag = UI_DRAG_NONE;
  ui.cursorPoint = point;
  ui.inputKind = kind;
  ui.keyInput = 0;
  ui.uiExeCommand();
  ui.inputBuffer[0] = 0;
}
}  // namespace

void CUiInfo::uiDragEnd() {
  // Only a drag that has moved gets the closing UI_DRAG_END call; the flags change first, so a
  // second call does nothing.
  if (dragFlag != UI_DRAG_ON || dragMoved != 1) return;
  dragMoved = 0;
  dragFlag = UI_DRAG_END;
  uiExeCommand();
  uiDragPrompt = 0;
}

void CUiInfo::uiDeliver() {
  commandStep += 1;
  dragFlag = UI_DRAG_NONE;
  uiExeCommand();
}

void CUiInfo::uiEndModeless() {
  // The sub-command gets one last call, then the suspended command resumes one step on: suspended
  // at step 3, it continues at 4.
  if (!IsModeless(commandID)) return;
  uiDeliver();
  commandID = suspendedID;
  commandStep = suspendedStep + 1;
  suspendedID = suspendedStep = suspendedDrag = 0;
}

void CUiInfo::uiUnwindForAbort() {
  // A transparent command is dropped first, to uncover the one it was laid over. If that is a
  // modeless sub-command, it goes too, without the last call that uiEndModeless gives to one
  // running directly. A backed-up command, if there is one, takes over at the end.
  if (IsTransparent(commandID)) {
    uiPopUiInfo();
    if (IsModeless(commandID)) {
      commandID = suspendedID;
      commandStep = suspendedStep + 1;
      suspendedID = suspendedStep = suspendedDrag = 0;
    }
  }
  dragFlag = UI_DRAG_NONE;
  uiEndModeless();
  if (backupID != 0) {
    commandID = backupID;
    commandStep = backupStep;
    backupID = backupStep = backupDrag = 0;
  }
}

void CUiInfo::uiOnLButtonDown(UINT, CPoint point) {
  buttonState |= 1;
  uiDragEnd();
  dragFlag = UI_DRAG_NONE;
  if (commandID != 0) {
    DeliverPoint(*this, point, UI_KIND_VALUE);
    return;
  }
  commandID = ID_CLICK_COMMAND;
  commandStep = 0;
  dragFlag = UI_DRAG_NONE;
  uiExeCommand();
  if (commandID == 0) return;  // no procedure, or it ended at once
  commandStep = 1;
  uiExeCommand();
}

void CUiInfo::uiOnLButtonUp(UINT, CPoint) { buttonState &= ~1; }

void CUiInfo::uiOnRButtonDown(UINT, CPoint) {}

void CUiInfo::uiOnRButtonUp(UINT flags, CPoint point) {
  if (commandID == 0) {
    // When idle, typed text wins over a mapped command; a mapping of 0 repeats lastCommandID, and
    // a negative one does nothing.
    if (inputBuffer[0]) {
      uiExplainCommand(inputBuffer);
    } else if (uiMapCommandID > 0) {
      PostCommand(uiMapCommandID);
    } else if (uiMapCommandID == 0) {
      // uiInit zeroes commandID, so the id must be set after it.
      uiInit();
      commandID = lastCommandID;
      uiExeCommand();
    }
  } else if (flags & MK_CONTROL) {
    uiPopMenu(point);
  } else if (inputBuffer[0]) {
    // Only when this returns zero is the text delivered to the running procedure, with keyInput 1
    // to tell it from a point.
    if (!uiExplainTransParentCommand(inputBuffer)) {
      uiDragEnd();
      commandStep += 1;
      dragFlag = UI_DRAG_NONE;
      keyInput = 1;
      uiExeCommand();
      inputBuffer[0] = 0;
    }
  } else {
    inputKind = UI_KIND_CONFIRM;
    if (IsModeless(commandID)) {
      uiDeliver();
      commandID = suspendedID;
      // No + 1 here, unlike in uiEndModeless, because DeliverPoint below adds it; the drag state
      // comes back so that uiDragEnd can close the drag.
      commandStep = suspendedStep;
      dragFlag = suspendedDrag;
    }
    uiDragEnd();
    DeliverPoint(*this, point, UI_KIND_CONFIRM);
  }
  buttonState &= 1;
}

void CUiInfo::uiOnMouseMove(UINT, CPoint point) {
  cursorPoint = point;
  keyInput = 0;
  if (messageShown == 1) {
    messageShown = 0;
    uiPromptRefresh();
  }
  inputKind = UI_KIND_MOVE;
  if (commandID != 0 && dragFlag == UI_DRAG_ON) {
    dragMoved = 1;
    uiExeCommand();
  }
}

void CUiInfo::uiOnUserCommand(UINT idArg) {
  const int id = static_cast<int>(idArg);
  inputKind = UI_KIND_COMMAND;
  if (uiPickMode) uiRestorePickMode();

  if (IsAborting(id)) {
    uiDragEnd();
    uiUnwindForAbort();
    uiAbortCommand();
  } else if (IsTransparent(id)) {
    uiPauseCommand();
  }

  if (IsModeless(commandID) && !IsTransparent(id)) {  // the sub-command's last call
    uiDeliver();
    // uiDeliver cleared dragFlag, so the suspended command's drag state is put back.
    if (backupID == 0) dragFlag = suspendedDrag;
  }

  if (IsAborting(id)) {
    uiInit();
    commandID = id;
  } else if (IsTransparent(id)) {
    // There is one save slot: a transparent command started over another must not overwrite the
    // command saved below.
    if (!IsTransparent(commandID)) uiPushUiInfo();
    uiInitFront();
    commandID = id;
  } else if (IsModeless(id)) {
    // A sub-command replacing another leaves the saved values alone, so they still describe the
    // command below both.
    if (commandID < 31000 || commandID > 33000) {
      suspendedID = commandID;
      suspendedStep = commandStep;
      suspendedDrag = dragFlag;
    }
    commandID = id;
  } else {
    commandID = id;
  }
  uiExeCommand();
}

void CUiInfo::uiOnPrepareDC(CDC* pDC, CPrintInfo*) {
  if (!pDC) return;
  // The mapping mode comes first, and the window extent before the viewport extent, as isotropic
  // mapping requires. The negative height makes y grow upwards. In a client area of 594 by 420
  // pixels a unit is 2 pixels and the origin lies at (294, 212).
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(297, -210);
  pDC->SetWindowOrg(-147, 106);
  if (!view) return;
  CRect client;
  view->GetClientRect(&client);
  pDC->SetViewportExt(client.Width(), client.Height());
}

void CUiInfo::uiInit() {
  commandID = commandStep = dragFlag = buttonState = 0;
  popMenuID = 0;
  popMenuSub = 0;
  transparentSave.commandID = transparentSave.commandStep = 0;
  transparentSave.dragFlag = transparentSave.buttonState = 0;
  transparentSave.popMenuID = 0;
  transparentSave.popMenuSub = 0;
  CString prompt = LoadText(IDS_COMMAND_PROMPT);
  CopyText(promptLine, prompt);
  CopyText(transparentSave.promptLine, prompt);
  inputBuffer[0] = 0;
  transparentSave.inputBuffer[0] = 0;
  inputKind = 0;
  dragMoved = 0;
  uiDragPrompt = 0;
  // A message on show stays until the next mouse move, which clears it and refreshes the prompt.
  if (messageShown == 0) uiPromptRefresh();
}

void CUiInfo::uiInitFront() {
  commandID = commandStep = dragFlag = buttonState = 0;
  popMenuID = 0;
  popMenuSub = 0;
  CopyText(promptLine, LoadText(IDS_COMMAND_PROMPT));
  inputBuffer[0] = 0;
  uiPromptRefresh();
}

void CUiInfo::uiInitBack() {
  UiSavedCommand& s = transparentSave;
  s.commandID = s.commandStep = s.dragFlag = s.buttonState = 0;
  s.popMenuID = 0;
  s.popMenuSub = 0;
  CopyText(s.promptLine, LoadText(IDS_COMMAND_PROMPT));
  s.inputBuffer[0] = 0;
}

void CUiInfo::uiPushUiInfo() {
  UiSavedCommand& s = transparentSave;
  s.commandID = commandID;
  s.commandStep = commandStep;
  s.dragFlag = dragFlag;
  s.buttonState = buttonState;
  s.popMenuID = popMenuID;
  s.popMenuSub = popMenuSub;
  memcpy(s.promptLine, promptLine, UI_TEXT_SIZE);
  memcpy(s.inputBuffer, inputBuffer, UI_TEXT_SIZE);
  uiInitFront();
}

void CUiInfo::uiPopUiInfo() {
  const UiSavedCommand& s = transparentSave;
  commandID = s.commandID;
  commandStep = s.commandStep;
  dragFlag = s.dragFlag;
  buttonState = s.buttonState;
  popMenuID = s.popMenuID;
  popMenuSub = s.popMenuSub;
  memcpy(promptLine, s.promptLine, UI_TEXT_SIZE);
  memcpy(inputBuffer, s.inputBuffer, UI_TEXT_SIZE);
  uiPromptRefresh();
  // Empties the slot, so the same state cannot be restored twice.
  uiInitBack();
}
