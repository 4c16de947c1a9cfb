// The typed command line: characters from the view, and the typed text
// handed to the interpreter: command names and expressions while idle,
// transparent command words while a command runs.
#include <string.h>

#include "Calc.h"
#include "NumberText.h"
#include "UdMenuBar.h"
#include "internal.h"
#include "korvar.h"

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

namespace {

// Letters of the general command menu: modeless sub-commands.
const struct {
  char letter;
  UINT id;
} kGeneralLetters[] = {{'E', 32001}, {'M', 32002}, {'I', 32003}, {'T', 32004}, {'Q', 32005},
                       {'N', 32006}, {'P', 32007}, {'S', 32008}, {'L', 32009}, {'C', 32010}};

// Letters of the pick menu: the outside pick status, and whether the
// procedure is called (else pane 2 shows the text).
const struct {
  char letter;
  int status;
  UINT paneText;  // 0: the procedure is called
} kPickLetters[] = {{'W', 1, 0}, {'A', 2, IDS_PICK_ADD}, {'D', 3, 0}, {'R', 4, IDS_PICK_REMOVE}, {'L', 5, 0}};

// A double-byte character arrives as two character messages: its lead byte
// waits here for the trail. A lead byte that did not fit makes its trail go.
BYTE g_pendingLead = 0;
bool g_dropTrail = false;

char Upper(UINT c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c); }

// Appends bytes to the input and its echo when the prompt line keeps them.
void Append(CUiInfo& ui, const char* bytes, size_t count) {
  const size_t prompt = strlen(ui.promptLine), input = strlen(ui.inputBuffer);
  if (prompt + count > UI_TEXT_SIZE - 1 || input + count > UI_TEXT_SIZE - 1) return;
  memcpy(ui.promptLine + prompt, bytes, count);
  ui.promptLine[prompt + count] = 0;
  memcpy(ui.inputBuffer + input, bytes, count);
  ui.inputBuffer[input + count] = 0;
  ui.uiPromptRefresh();
}

// A letter of the running command's pop menu; true when it was one.
bool MenuLetter(CUiInfo& ui, UINT c) {
  const char letter = Upper(c);
  if (ui.popMenuID == ID_GENERAL_MENU) {
    for (const auto& l : kGeneralLetters)
      if (l.letter == letter) {
        ui.uiOnUserCommand(l.id);
        return true;
      }
  } else if (ui.popMenuID == ID_PICK_MENU) {
    for (const auto& l : kPickLetters)
      if (l.letter == letter) {
        uiPickStatus = l.status;
        if (l.paneText) {
          if (ui.mainFrame) SetPaneText(2, LoadText(l.paneText));
        } else {
          ui.uiDragEnd();
          ui.dragFlag = UI_DRAG_NONE;
          ui.uiExeCommand();
        }
        return true;
      }
  }
  return false;
}

// Enter or Space to the running command: the next step with the kind; a
// typed value is read while keyInput is 1.
void DeliverKey(CUiInfo& ui, int kind) {
  ui.uiDragEnd();
  ui.commandStep += 1;
  ui.dragFlag = UI_DRAG_NONE;
  ui.inputKind = kind;
  ui.keyInput = kind == UI_KIND_VALUE;
  ui.uiExeCommand();
  ui.keyInput = 0;
  ui.inputBuffer[0] = 0;
}

// Enter, and Space with its two differences.
void Confirm(CUiInfo& ui, bool space) {
  const bool typed = ui.inputBuffer[0] != 0;
  if (ui.commandID == 0) {
    if (typed) {
      ui.uiExplainCommand(ui.inputBuffer);
    } else if (!space && (ui.lastCommandID != 0 || uiMapCommandID > 0)) {
      if (uiMapCommandID > 0) {
        PostCommand(uiMapCommandID);
      } else if (uiMapCommandID == 0) {
        ui.uiInit();
        ui.commandID = ui.lastCommandID;
        ui.uiExeCommand();
      }
    }
    return;
  }
  if (!typed) {
    if (space && ui.popMenuID != 0) {
      ui.uiPopMenu(ui.cursorPoint);
      return;
    }
    DeliverKey(ui, UI_KIND_CONFIRM);
    return;
  }
  if (!ui.uiExplainTransParentCommand(ui.inputBuffer)) DeliverKey(ui, UI_KIND_VALUE);
}

void Escape(CUiInfo& ui) {
  if (ui.inputBuffer[0]) {
    EndTypedText(ui);
    return;
  }
  ui.inputKind = UI_KIND_COMMAND;
  ui.keyInput = 0;
  if (uiPickMode) uiRestorePickMode();
  if (ui.commandID == 0) return;
  if (IsModeless(ui.commandID)) {
    ui.uiDeliver();
    ui.commandID = ui.suspendedID;
    ui.commandStep = ui.suspendedStep;
    ui.dragFlag = ui.suspendedDrag;
  }
  if (IsTransparent(ui.commandID)) {
    ui.uiDragEnd();
    uiEndCommand();
  } else if (ui.commandID == ID_RESUME_BACKUP) {
    uiRestoreCommand();
  } else {
    uiAbortCommand();
    if (ui.commandID != 0 && ui.commandID != ID_RESUME_BACKUP) uiEndCommand();
  }
}

}  // namespace

void CUiInfo::uiOnChar(UINT c, UINT, UINT) {
  if (messageShown == 1) {
    messageShown = 0;
    uiPromptRefresh();
  }
  if (c < 33) {  // a control key ends a half-typed character
    g_pendingLead = 0;
    g_dropTrail = false;
  }
  switch (c) {
    case 8: {
      const size_t input = strlen(inputBuffer), prompt = strlen(promptLine);
      if (input == 0) return;
      const size_t cut = input - LastCharacterStart(inputBuffer, input);  // the whole last character
      inputBuffer[input - cut] = 0;
      promptLine[prompt >= cut ? prompt - cut : 0] = 0;
      uiPromptRefresh();
      return;
    }
    case 13:
      Confirm(*this, false);
      return;
    case 27:
      Escape(*this);
      return;
    case 32:
      Confirm(*this, true);
      return;
  }
  if (c < 33 || c > 255) return;
  const BYTE b = static_cast<BYTE>(c);
  if (g_pendingLead) {
    const char pair[2] = {static_cast<char>(g_pendingLead), static_cast<char>(b)};
    g_pendingLead = 0;
    Append(*this, pair, 2);
    return;
  }
  if (g_dropTrail) {
    g_dropTrail = false;
    return;
  }
  if (IsLeadByte(b)) {
    const bool fits = strlen(promptLine) + 2 <= UI_TEXT_SIZE - 1 && strlen(inputBuffer) + 2 <= UI_TEXT_SIZE - 1;
    if (fits)
      g_pendingLead = b;
    else
      g_dropTrail = true;
    return;
  }
  if (commandID != 0 && popMenuID != 0 && inputBuffer[0] == 0) {
    if (MenuLetter(*this, c)) return;
    if (int id = uiExeHotCommandID(c)) {
      SendCommand(static_cast<UINT>(id));
      return;
    }
    if (int id = uiExeHotUserID(c)) {
      uiOnUserCommand(static_cast<UINT>(id));
      return;
    }
  }
  const char one = static_cast<char>(b);
  Append(*this, &one, 1);
}

void CUiInfo::uiOnSysChar(UINT c, UINT, UINT) { uiActiveUnmodeBar(c - 48); }
