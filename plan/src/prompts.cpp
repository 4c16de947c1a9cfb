// Prompts in status pane 0 and the idle refresh.
#include "internal.h"

using namespace plan;

void CUiInfo::uiPromptRefresh() {
  if (mainFrame) SetPaneText(0, promptLine);
}

// The stored prompt is put back only when pane 0 reads exactly "Ready"; other text there stays
// untouched.
void CUiInfo::uiOnIdle(long) {
  CStatusBar* bar = StatusBar();
  if (bar && bar->GetPaneText(0) == "Ready") uiPromptRefresh();
}

void uiPrompt(char* text) {
  CopyText(uiInfo.promptLine, text);
  uiInfo.uiPromptRefresh();
}

void uiPromptID(int stringID) {
  CString text = LoadText(stringID);
  CopyText(uiInfo.promptLine, text);
  uiInfo.uiPromptRefresh();
}

void uiPromptFormat(char* format, ...) {
  if (!format) format = const_cast<char*>("");
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);  // whole, then cut on a character boundary
  va_end(args);
  CopyText(uiInfo.promptLine, text);
  uiInfo.uiPromptRefresh();
}

// The input typed so far is appended to the text: "Length: " with "12" in inputBuffer shows
// "Length: 12". The joined text is cut to what promptLine holds, so a long prompt can push the
// input out of sight.
void uiPromptForDrag(char* text) {
  CopyText2(uiInfo.promptLine, text, uiInfo.inputBuffer);
  uiInfo.uiPromptRefresh();
}

void uiPromptForDragID(int stringID) {
  CString text = LoadText(stringID);
  uiPromptForDrag(const_cast<char*>(static_cast<const char*>(text)));
}

void uiPromptError(char* text) {
  // Set before the prompt is stored and shown.
  uiInfo.messageShown = 1;
  uiPrompt(text);
}

void uiPromptErrorID(int stringID) {
  uiInfo.messageShown = 1;
  uiPromptID(stringID);
}
