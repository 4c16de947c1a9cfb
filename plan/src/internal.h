// Shared helpers of the interpreter's source files.
#pragma once
#include "UiInfo.h"

class CStatusBar;

namespace plan {

// String resources of VireoPlan (40450 to 40457).
enum {
  IDS_RANGE_FROM = 40450,
  IDS_RANGE_TO = 40451,
  IDS_INVALID_INPUT = 40452,
  IDS_UNREASONABLE_VALUE = 40453,
  IDS_COMMAND_PROMPT = 40454,  // the idle prompt
  IDS_PICK_ADD = 40455,
  IDS_PICK_REMOVE = 40456,
  IDS_NO_SUCH_COMMAND = 40457,
};

// Command ids with a fixed role.
enum {
  ID_CLICK_COMMAND = 30701,   // started by a left click while idle
  ID_RESUME_BACKUP = 1022,    // started by uiResetCurCommand over a backed-up sub-command
  ID_SUBCOMMAND_S = 32008,
  ID_POP_TOOL_MENU = 4022,
  ID_GENERAL_MENU = 135,
  ID_NOTIFY_MODAL_BEGIN = 39826,
  ID_NOTIFY_MODAL_END = 39827,
  ID_NOTIFY_PICK_MODE = 39828,
  ID_MENU_CHOICE = 39825,
  ID_PICK_MENU = 163,
};

// Command-id classes.
inline bool IsAborting(int id) { return (id >= 30000 && id <= 30999) || id > 33000; }
inline bool IsTransparent(int id) { return id >= 31000 && id <= 31999; }
inline bool IsModeless(int id) { return id >= 32000 && id <= 32199; }
inline bool IsRepeatable(int id) { return (id >= 30000 && id <= 30500) || id > 33000; }

const UINT kPlanCodePage = 936;
bool IsLeadByte(BYTE b);
// The length of the longest prefix of text of at most limit bytes that does
// not end inside a double-byte character (reads no further than limit + 1
// bytes).
size_t FittingLength(const char* text, size_t limit);
// At most maxBytes bytes of text, cut on a character boundary, and a NUL.
void CopyBounded(char* destination, const char* text, size_t maxBytes);
// Where the last character of text[0, length) starts.
size_t LastCharacterStart(const char* text, size_t length);
// The whole text (spaces around it aside) as an int that fits, or as a
// finite double.
bool ParseWholeInt(const char* text, int* value);
bool ParseWholeReal(const char* text, double* value);

// Copies text into a UI_TEXT_SIZE buffer; a longer text is cut on a character
// boundary of code page 936.
void CopyText(char* destination, const char* text);
// The same for two texts one after the other.
void CopyText2(char* destination, const char* first, const char* second);

CString LoadText(UINT id);

// The host's status bar and its panes; nothing without a main frame.
CStatusBar* StatusBar();
void SetPaneText(int pane, const char* text);

// WM_COMMAND (lParam 0) to the application's main window.
LRESULT SendCommand(UINT id);
BOOL PostCommand(UINT id);

}  // namespace plan
