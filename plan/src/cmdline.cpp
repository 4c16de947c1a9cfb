// Typed text handed to the interpreter: command names and expressions while
// idle, transparent command words while a command runs.
#include <string.h>

#include "Calc.h"
#include "NumberText.h"
#include "internal.h"

using namespace plan;

namespace {

struct Word {
  const char* text;
  UINT id;
};

// Transparent view commands.
const Word kViewWords[] = {
    {"'za", 31002},      {"'zoomall", 31002}, {"'p", 31003},         {"'pan", 31003},
    {"'zq", 31004},      {"'prev", 31004},    {"'z", 31005},         {"'zoom", 31005},
    {"'r", 31006},       {"'redraw", 31006},  {"'guide", 31007},     {"'home", 31008},
    {"'zoomin", 31009},  {"'zoomout", 31010}, {"'vscale", 31011},    {"'next", 31012},
    {"'ltype", 31014},   {"'color", 31015},   {"'layer", 31016},     {"'potset", 31017},
    {"'objectset", 31018}, {"'textpara", 31019}, {"'dimpara", 31020}, {"'hpat", 31021},
    {"'switch", 31023},  {"'reset", 31024},   {"'hideucs", 31025},
};

// Host commands posted to the main window.
const Word kPostedWords[] = {
    {"'save", 57603},        {"'saveas", 57604},      {"'syscfg", 4002},
    {"'cut", 57635},         {"'copy", 57634},        {"'paste", 57637},
    {"'specialpaste", 57639}, {"'insertobject", 57856}, {"'delobject", 57632},
    {"'objectatt", 57860},   {"'help", 57666},        {"'info", 4000},
    {"'cmdlist", 4001},      {"'about", 57664},       {"'eye", 1021},
    {"'vtoolbar", 38011},    {"'vattribbar", 38010},  {"'vcommonbar", 38001},
    {"'vpulldownbar", 38002}, {"'customize", 4021},   {"'newold", 39834},
    {"'fullview", 38035},    {"'dyntrans", 38037},    {"'dynscale", 38038},
};

template <size_t N>
UINT FindWord(const Word (&words)[N], const CString& text) {
  for (const Word& w : words)
    if (text == w.text) return w.id;
  return 0;
}

// The typed text is done: its echo leaves the prompt line.
void EndTypedText(CUiInfo& ui) {
  size_t prompt = strlen(ui.promptLine);
  size_t typed = strlen(ui.inputBuffer);
  ui.promptLine[prompt >= typed ? prompt - typed : 0] = 0;
  ui.keyInput = 0;
  ui.inputBuffer[0] = 0;
  ui.uiPromptRefresh();
}

// "text = value" with the value in six decimals without trailing zeros.
CString ResultLine(const CString& text, double value) {
  char number[UI_NUMBER_TEXT_SIZE];
  uiFormatReal(value, 6, number);
  uiTrimZeros(number);
  return text + " = " + number;
}

}  // namespace

int CUiInfo::uiExplainCommand(char* textArg) {
  const CString text(textArg);  // textArg is usually inputBuffer
  int id = uiExeCmdUserID(text);
  if (id > 0) {
    keyInput = 0;
    inputBuffer[0] = 0;
    CopyText(promptLine, LoadText(IDS_COMMAND_PROMPT));
    uiPromptRefresh();
    commandID = id;
    uiExeCommand();
    return 1;
  }
  id = uiExeCmdCommandID(text);
  if (id < 0) return 0;
  if (id > 0) {
    PostCommand(id);
    keyInput = 0;
    inputBuffer[0] = 0;
    CopyText(promptLine, LoadText(IDS_COMMAND_PROMPT));
    uiPromptRefresh();
    return 1;
  }
  double value = 0;
  char line[UI_TEXT_SIZE];
  if (calcEvaluate(text, &value)) {
    CopyText(line, ResultLine(text, value));
  } else {
    CopyText2(line, LoadText(IDS_NO_SUCH_COMMAND), text);
    messageShown = 1;
  }
  SetPaneText(0, line);
  keyInput = 0;
  inputBuffer[0] = 0;
  CopyText(promptLine, LoadText(IDS_COMMAND_PROMPT));
  return 0;
}

int CUiInfo::uiExplainTransParentCommand(char* textArg) {
  const CString text(textArg);
  CString lower(text);
  lower.MakeLower();
  if (UINT id = FindWord(kViewWords, lower)) {
    EndTypedText(*this);
    uiOnUserCommand(id);
    return 1;
  }
  if (int id = uiExeRCmdUserID(text)) {
    EndTypedText(*this);
    uiOnUserCommand(static_cast<UINT>(id));
    return 1;
  }
  UINT posted = FindWord(kPostedWords, lower);
  if (!posted) posted = static_cast<UINT>(uiExeRCmdCommandID(text));
  if (!posted) return 0;
  PostCommand(posted);
  EndTypedText(*this);
  return 1;
}
