// The input bar: fields added by the running command, laid out left to
// right after the anchor, shown by their conditions, edited through the
// input dialogs or directly.
#include "UdMenuBar.h"

#include <string.h>

#include <vector>

#include "InputDlg.h"
#include "KorView.h"
#include "NumberText.h"
#include "internal.h"
#include "korvar.h"

using namespace plan;

namespace {

const int kDroppedHeight = 460;

// UD_CONDITIONED + UD_INT becomes UD_INT, so one test covers both forms; UD_FREE passes unchanged,
// so a free slot is not taken for a field.
int BaseKind(int kind) { return kind > UD_CONDITIONED && kind != UD_FREE ? kind - UD_CONDITIONED : kind; }
bool IsEditKind(int kind) {
  const int base = BaseKind(kind);
  return base == UD_INT || base == UD_REAL || base == UD_TEXT;
}
bool IsChoiceKind(int kind) {
  const int base = BaseKind(kind);
  return base == UD_CHOICE || base == UD_CHOICE_MENU;
}

CString RealText(double value) {
  char text[UI_NUMBER_TEXT_SIZE];
  uiFormatReal(value, 5, text);
  uiTrimZeros(text);
  return text;
}

CString BoundedText(const char* text, int maxBytes) {
  std::vector<char> copy(static_cast<size_t>(maxBytes) + 1);
  CopyBounded(copy.data(), text, static_cast<size_t>(maxBytes));
  return copy.data();
}

// The items of a list separated by "@", whole.
std::vector<CString> SplitItems(const char* items) {
  std::vector<CString> out;
  CString all(items ? items : "");
  // Each "@" closes an item, and the rest after the last one is an item too: "A@B@" gives A, B and
  // an empty item, and null or empty input gives one empty item.
  int start = 0;
  for (int at = all.Find('@'); at >= 0; at = all.Find('@', start)) {
    out.push_back(all.Mid(start, at - start));
    start = at + 1;
  }
  out.push_back(all.Mid(start));
  return out;
}

void FocusView() {
  if (uiInfo.view && uiInfo.view->m_hWnd) ::SetFocus(uiInfo.view->m_hWnd);
}

CRect PlacedIn(CWnd* parent, CWnd* child) {
  CRect r;
  child->GetWindowRect(&r);
  parent->ScreenToClient(&r);
  return r;
}

}  // namespace

BEGIN_MESSAGE_MAP(CUdMenuBar, CDialogBar)
END_MESSAGE_MAP()

CUdMenuBar::CUdMenuBar()
    : m_controlCount(0), m_slots(), m_anchor(nullptr), m_tight(0), m_font(nullptr), m_dialogOpen(false) {
  for (UdMenuSlot& s : m_slots) s.kind = UD_FREE;
  // Layout uses fixed pixel widths per character instead of measuring text: one set for 120 DPI,
  // one for every other resolution.
  const bool high = uiGetScreenDpi() == 120;
  m_labelCharWidth = high ? 8 : 6;
  m_editCharWidth = high ? 9 : 7;
  m_dropExtra = high ? 34 : 27;
}

CUdMenuBar::~CUdMenuBar() {
  for (UdMenuSlot& s : m_slots) delete s.control;
  delete m_anchor;
}

BOOL CUdMenuBar::Create(CWnd* parent, UINT templateId, UINT style, UINT nID) {
  if (!CDialogBar::Create(parent, templateId, style, nID)) return 0;
  CRect client;
  GetClientRect(&client);
  m_anchor = new CComboBox;
  // The anchor is created zero pixels wide. It marks where the first field starts and how high the
  // row is.
  m_anchor->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 0, client.Height()), this,
                   UD_ANCHOR_ID);
  m_font = GetFont();
  m_anchor->SetFont(m_font);
  return 1;
}

void CUdMenuBar::modInz() {
  // Ends the form: pointers to its controls are invalid from here on, which is why code that lets
  // host commands run checks StillHolds afterwards.
  for (UdMenuSlot& s : m_slots) {
    delete s.control;
    s = UdMenuSlot();
    s.kind = UD_FREE;
  }
  m_controlCount = 0;
  m_tight = 0;
  if (m_hWnd) m_font = GetFont();
}

void CUdMenuBar::SetNoModMenuTight() { m_tight = 1; }

int CUdMenuBar::EditWidth(const char* text) const {
  const int length = static_cast<int>(strlen(text));
  // Short texts share a minimum width. At 7 pixels per character, 5 characters get 60 pixels and
  // 10 get 70; in tight mode 3 get 32 and 10 get 70.
  if (length < (m_tight ? 4 : 8)) return m_tight ? 32 : 60;
  return length * m_editCharWidth;
}

void CUdMenuBar::getPreVisibleCtrlRect(int slot, CRect& rect) {
  // Callers place a control at the right edge of this rectangle. Hidden slots are passed over by
  // their shown flag, so the flags and positions of earlier slots must be settled first. Without a
  // shown predecessor the result is a zero-width rectangle at the anchor.
  for (int i = slot - 1; i >= 0; --i) {
    if (m_slots[i].kind != UD_FREE && m_slots[i].shown && m_slots[i].control) {
      rect = PlacedIn(this, m_slots[i].control);
      rect.OffsetRect(0, -rect.top);
      return;
    }
  }
  CRect anchor = m_anchor ? PlacedIn(this, m_anchor) : CRect();
  rect.SetRect(anchor.left, 0, anchor.left, anchor.Height());
}

int CUdMenuBar::CtrlNumToCommandNo(int slot) {
  int shown = 0;
  for (int i = 0; i < slot && i < UD_SLOT_COUNT; ++i)
    if (m_slots[i].kind != UD_FREE && m_slots[i].shown) ++shown;
  // A field takes two slots, label and input, and both get the same number: with everything shown,
  // slots 4 and 5 give 4 / 2 + 1 and 5 / 2 + 1, both 3. Hidden fields are not counted, so the
  // numbers have no gaps.
  return shown / 2 + 1;
}

int CUdMenuBar::CommandNoToCtrlNum(int n) {
  int shown = 0;
  for (int i = 0; i < m_controlCount; ++i) {
    if (m_slots[i].shown) ++shown;
    // A pair is complete at its input, so the input's slot is returned: for n = 2 with all shown,
    // the fourth slot brings the count to 4 and gives 3.
    if (shown / 2 == n) return i;
  }
  return -1;
}

int CUdMenuBar::IsConditionUnModeVisible(int slot) {
  const int* condition = m_slots[slot].condition;
  if (!condition) return 1;
  // A field depends on an earlier one when its condition points to that field's target. If that
  // field is hidden, this one is hidden too, even when the value matches.
  for (int i = 0; i < slot; ++i) {
    const UdMenuSlot& s = m_slots[i];
    if (s.kind != UD_LABEL && s.kind != UD_FREE && s.target && !s.shown && s.target == condition) return 0;
  }
  return 1;
}

CString CUdMenuBar::TargetText(int slot) const {
  const UdMenuSlot& s = m_slots[slot];
  CString text;
  switch (BaseKind(s.kind)) {
    case UD_INT:
      text.Format("%d", *static_cast<int*>(s.target));
      break;
    case UD_REAL:
      text = RealText(*static_cast<double*>(s.target));
      break;
    case UD_TEXT:
      text = BoundedText(static_cast<char*>(s.target), s.maxLength);
      break;
  }
  return text;
}

CWnd* CUdMenuBar::MakeInput(const NewField& field, int slot, const CRect& at, bool shown) {
  const DWORD visible = shown ? WS_VISIBLE : 0;
  if (IsChoiceKind(field.kind)) {
    std::vector<CString> items = SplitItems(field.caption);
    // At least four characters wide, so 27 + 6 * 4 = 51 pixels when the screen is not at 120 DPI.
    int longest = 4;
    for (const CString& item : items) longest = item.GetLength() > longest ? item.GetLength() : longest;
    CComboBox* box = new CComboBox;
    const int width = m_dropExtra + m_labelCharWidth * longest;
    // The slot number doubles as the control id, by which OnCommand finds the slot again.
    box->Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | visible,
                CRect(at.left, 0, at.left + width, kDroppedHeight), this, slot);
    for (const CString& item : items) box->AddString(item);
    box->SetCurSel(*static_cast<int*>(field.target));
    return box;
  }
  CEdit* edit = new CEdit;
  // Reads the slot, so AddField must have stored kind, target and maxLength before.
  CString text = TargetText(slot);
  edit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | visible,
               CRect(at.left, 0, at.left + EditWidth(text), at.Height()), this, slot);
  if (BaseKind(field.kind) == UD_TEXT) edit->LimitText(field.maxLength);
  edit->SetWindowText(text);
  return edit;
}

void CUdMenuBar::AddField(const NewField& field) {
  // A field that lacks room for both slots, a target, its condition or a text length is dropped
  // without notice. The target and condition pointers are kept and read again at a refresh, so
  // they must outlive the form.
  if (!m_hWnd || m_controlCount + 2 > UD_MAX_CONTROLS || !field.target) return;
  if (field.kind > UD_CONDITIONED && !field.condition) return;
  if (BaseKind(field.kind) == UD_TEXT && field.maxLength < 1) return;
  const int label = m_controlCount, input = label + 1;
  int shown = field.condition ? *field.condition == field.conditionValue : 1;

  UdMenuSlot& l = m_slots[label];
  l = UdMenuSlot();
  l.kind = UD_LABEL;
  l.condition = field.condition;
  l.conditionValue = field.conditionValue;
  l.shown = shown;
  if (l.shown && !IsConditionUnModeVisible(label)) l.shown = 0;
  shown = l.shown;

  CString text;
  if (IsChoiceKind(field.kind)) {
    // For a choice the caption holds the items, so the label is only the number.
    text.Format("%d:", CtrlNumToCommandNo(label));
  } else {
    CString caption = BoundedText(field.caption ? field.caption : "", UD_CAPTION_BYTES);
    text.Format("%d:%s", CtrlNumToCommandNo(label), static_cast<LPCSTR>(caption));
  }
  CRect at;
  getPreVisibleCtrlRect(label, at);
  CStatic* caption = new CStatic;
  const DWORD align = field.kind == UD_INT ? SS_CENTER : SS_LEFT;
  // Width goes by bytes, and a double-byte character counts twice: 2:长度 has 6 bytes, 36 pixels at
  // 6 each.
  caption->Create(text, WS_CHILD | align | (shown ? WS_VISIBLE : 0),
                  CRect(at.right, 0, at.right + text.GetLength() * m_labelCharWidth, at.Height()), this,
                  label);
  caption->SetFont(m_font);
  l.control = caption;

  UdMenuSlot& f = m_slots[input];
  f = UdMenuSlot();
  f.kind = static_cast<BYTE>(field.kind);
  f.target = field.target;
  f.condition = field.condition;
  f.conditionValue = field.conditionValue;
  f.shown = shown;
  f.minimum = field.minimum;
  f.maximum = field.maximum;
  f.maxLength = field.maxLength;
  // Taken from the caption itself, as getPreVisibleCtrlRect would skip it when the field is
  // hidden.
  CRect next = PlacedIn(this, caption);
  next.OffsetRect(next.Width(), 0);
  f.control = MakeInput(field, input, next, shown != 0);
  f.control->SetFont(m_font);
  // Counted last: until then OnCommand leaves messages from the new controls to the base class.
  m_controlCount += 2;
}

void CUdMenuBar::modInt(const char* caption, int* target, int minimum, int maximum) {
  AddField({UD_INT, caption, target, double(minimum), double(maximum), 0, nullptr, 0});
}
void CUdMenuBar::modReal(const char* caption, double* target, double minimum, double maximum) {
  AddField({UD_REAL, caption, target, minimum, maximum, 0, nullptr, 0});
}
void CUdMenuBar::modString(const char* caption, char* target, int maxLength) {
  AddField({UD_TEXT, caption, target, 0, 0, maxLength, nullptr, 0});
}
void CUdMenuBar::modChoice(const char* items, int* target) {
  AddField({UD_CHOICE, items, target, 0, 0, 0, nullptr, 0});
}
void CUdMenuBar::modChoiceMenu(const char* items, int* target) {
  AddField({UD_CHOICE_MENU, items, target, 0, 0, 0, nullptr, 0});
}
void CUdMenuBar::modIntCondition(const char* caption, int* target, int minimum, int maximum, int* condition,
                                 int value) {
  AddField({UD_CONDITIONED + UD_INT, caption, target, double(minimum), double(maximum), 0, condition, value});
}
void CUdMenuBar::modRealCondition(const char* caption, double* target, double minimum, double maximum,
                                  int* condition, int value) {
  AddField({UD_CONDITIONED + UD_REAL, caption, target, minimum, maximum, 0, condition, value});
}
void CUdMenuBar::modStringCondition(const char* caption, char* target, int maxLength, int* condition,
                                    int value) {
  AddField({UD_CONDITIONED + UD_TEXT, caption, target, 0, 0, maxLength, condition, value});
}
void CUdMenuBar::modChoiceCondition(const char* items, int* target, int* condition, int value) {
  AddField({UD_CONDITIONED + UD_CHOICE, items, target, 0, 0, 0, condition, value});
}
void CUdMenuBar::modChoiceConditionMenu(const char* items, int* target, int* condition, int value) {
  AddField({UD_CONDITIONED + UD_CHOICE_MENU, items, target, 0, 0, 0, condition, value});
}

void CUdMenuBar::hideUnmodeBar() {
  for (int i = 0; i < m_controlCount; ++i)
    if (m_slots[i].shown && m_slots[i].control) m_slots[i].control->ShowWindow(SW_HIDE);
}

void CUdMenuBar::refreshUnmodeBar() {
  if (!m_hWnd) return;
  // Must come first, as it finds the windows to hide by the old shown flags.
  hideUnmodeBar();
  for (int i = 0; i < m_controlCount; ++i) {
    UdMenuSlot& s = m_slots[i];
    s.shown = s.condition ? *s.condition == s.conditionValue : 1;
  }
  // Passes hiding on to dependent fields. Slots are taken in order, so a field hidden here goes on
  // to hide those that depend on it: A hides B, then B hides C.
  for (int i = 0; i < m_controlCount; ++i) {
    const UdMenuSlot& hidden = m_slots[i];
    if (hidden.shown || !hidden.target || hidden.kind == UD_LABEL) continue;
    for (int j = i + 1; j < m_controlCount; ++j)
      if (m_slots[j].condition && m_slots[j].condition == hidden.target) m_slots[j].shown = 0;
  }
  // Left to right, because each position comes from the shown control before it.
  for (int i = 0; i < m_controlCount; ++i) {
    UdMenuSlot& s = m_slots[i];
    if (!s.shown || !s.control) continue;
    CRect at;
    getPreVisibleCtrlRect(i, at);
    s.control->SetWindowPos(nullptr, at.right, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (s.kind == UD_LABEL) {
      CString text;
      s.control->GetWindowText(text);
      CString number;
      number.Format("%d", CtrlNumToCommandNo(i));
      // Only the number before the first colon is replaced, so 3:宽度 becomes 2:宽度 when a field
      // before it disappears.
      const int colon = text.Find(':');
      s.control->SetWindowText(number + (colon >= 0 ? text.Mid(colon) : CString(":")));
    } else if (IsEditKind(s.kind)) {
      // Text typed but not yet read back is replaced by the target's value.
      s.control->SetWindowText(TargetText(i));
    }
    s.control->ShowWindow(SW_SHOWNA);
  }
}

int CUdMenuBar::IsResetWinRect(int slot, const char* text) {
  CWnd* control = m_slots[slot].control;
  // Sets the text in any case; the result says whether the width must change. In normal mode,
  // going from 3 to 6 characters stays within the minimum width and gives 0, while 6 to 10 gives
  // 1.
  CString old;
  control->GetWindowText(old);
  control->SetWindowText(text);
  const int threshold = m_tight ? 4 : 8;
  const int before = old.GetLength(), after = static_cast<int>(strlen(text));
  return before != after && (before >= threshold || after >= threshold);
}

void CUdMenuBar::modSetWinRect(int slot, const char* text) {
  CWnd* control = m_slots[slot].control;
  CRect r = PlacedIn(this, control);
  control->SetWindowPos(nullptr, 0, 0, EditWidth(text), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CUdMenuBar::StillHolds(int slot, const CWnd* control, const void* target) const {
  // Both must match, since a new form may have put another control or target in the slot.
  return m_slots[slot].control == control && m_slots[slot].target == target;
}

void CUdMenuBar::OpenDialog(int slot) {
  // A copy: while the dialog runs, the host's commands may build a new form.
  UdMenuSlot s = m_slots[slot];
  // Set while the dialog takes the focus, so that OnCommand neither reads the edit back nor opens
  // a second dialog.
  m_dialogOpen = true;
  bool accepted = false;
  CString text;
  switch (BaseKind(s.kind)) {
    case UD_INT: {
      int value = *static_cast<int*>(s.target);
      // The answer goes to a local first and is stored only if the slot is unchanged, because the
      // target may belong to a form that is gone.
      accepted = uiDlgInt(&value, static_cast<int>(s.minimum), static_cast<int>(s.maximum)) == 1000 &&
                 StillHolds(slot, s.control, s.target);
      if (accepted) *static_cast<int*>(s.target) = value;
      break;
    }
    case UD_REAL: {
      double value = *static_cast<double*>(s.target);
      accepted = uiDlgReal(&value, s.minimum, s.maximum) == 1000 && StillHolds(slot, s.control, s.target);
      if (accepted) *static_cast<double*>(s.target) = value;
      break;
    }
    case UD_TEXT: {
      std::vector<char> copy(static_cast<size_t>(s.maxLength) + 1);
      CopyBounded(copy.data(), static_cast<char*>(s.target), static_cast<size_t>(s.maxLength));
      accepted = uiDlgString(copy.data(), s.maxLength) == 1000 && StillHolds(slot, s.control, s.target);
      if (accepted) CopyBounded(static_cast<char*>(s.target), copy.data(), static_cast<size_t>(s.maxLength));
      break;
    }
  }
  // IsResetWinRect also puts the new text in the edit. A changed width moves everything to its
  // right, hence the refresh.
  if (accepted && IsResetWinRect(slot, TargetText(slot))) {
    modSetWinRect(slot, TargetText(slot));
    refreshUnmodeBar();
  }
  // The focus moves while m_dialogOpen is still set, so the edit's loss of focus is ignored.
  FocusView();
  m_dialogOpen = false;
}

void CUdMenuBar::ChoiceChanged(int slot, int index) {
  UdMenuSlot& s = m_slots[slot];
  if (BaseKind(s.kind) == UD_CHOICE_MENU) {
    // The target is not written here. Both globals are set before the message is posted, for the
    // handler that runs later.
    MenuChoice = index;
    pMenuChoice = static_cast<int*>(s.target);
    FocusView();
    PostCommand(ID_MENU_CHOICE);
    return;
  }
  *static_cast<int*>(s.target) = index;
  refreshUnmodeBar();
  FocusView();
}

void CUdMenuBar::Refuse(int slot) {
  // Noted before the command runs again, to compare with the slot afterwards.
  const CWnd* control = m_slots[slot].control;
  const void* target = m_slots[slot].target;
  uiPauseCommand();
  HWND owner = uiInfo.view ? uiInfo.view->m_hWnd : nullptr;
  ::MessageBoxA(owner, LoadText(IDS_UNREASONABLE_VALUE), "WARNING", MB_OK);
  uiExecuteCommand();  // the procedure may build a new form
  if (StillHolds(slot, control, target)) m_slots[slot].control->SetWindowText(TargetText(slot));
}

void CUdMenuBar::ReadBack(int slot) {
  UdMenuSlot& s = m_slots[slot];
  CString text;
  s.control->GetWindowText(text);
  switch (BaseKind(s.kind)) {
    case UD_INT: {
      int value = 0;
      // Leaves at once after Refuse, as the slot may have been reused by then; the rejected value
      // is not stored.
      if (!ParseWholeInt(text, &value) || value < s.minimum || value > s.maximum) return Refuse(slot);
      *static_cast<int*>(s.target) = value;
      break;
    }
    case UD_REAL: {
      double value = 0;
      if (!ParseWholeReal(text, &value) || value < s.minimum || value > s.maximum) return Refuse(slot);
      *static_cast<double*>(s.target) = value;
      break;
    }
    case UD_TEXT:
      CopyBounded(static_cast<char*>(s.target), text, static_cast<size_t>(s.maxLength));
      break;
  }
}

void CUdMenuBar::activeUnmodeBar(unsigned n) {
  if (!m_hWnd || n > static_cast<unsigned>(UD_SLOT_COUNT)) return;
  const int slot = CommandNoToCtrlNum(static_cast<int>(n));
  if (slot < 0 || !m_slots[slot].shown || !m_slots[slot].control) return;
  UdMenuSlot& s = m_slots[slot];
  CWnd* control = s.control;
  if (IsEditKind(s.kind)) {
    OpenDialog(slot);
    return;
  }
  CRect r;
  control->GetWindowRect(&r);
  if (IsChoiceKind(s.kind)) {
    CComboBox* box = static_cast<CComboBox*>(control);
    if (box->GetCount() == 2) {
      // With two items the choice flips between 0 and 1. SetCurSel sends no CBN_SELCHANGE, so
      // ChoiceChanged is called directly.
      box->SetCurSel(1 - box->GetCurSel());
      ChoiceChanged(slot, box->GetCurSel());
      return;
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    SetCursorPos(r.CenterPoint().x, r.CenterPoint().y);
    CRect client;
    box->GetClientRect(&client);
    // Posting a left press to its middle opens the list as a user's click would.
    box->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.Width() / 2, client.Height() / 2));
    return;
  }
  SetCursorPos(r.CenterPoint().x, r.CenterPoint().y);
  control->SetFocus();
}

BOOL CUdMenuBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int slot = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // Slot numbers are small and may equal other command ids, so the sender's window handle must
  // match too.
  if (slot >= m_controlCount || !m_slots[slot].control ||
      reinterpret_cast<HWND>(lParam) != m_slots[slot].control->m_hWnd)
    return CDialogBar::OnCommand(wParam, lParam);
  UdMenuSlot& s = m_slots[slot];
  if (IsChoiceKind(s.kind)) {
    CComboBox* box = static_cast<CComboBox*>(s.control);
    switch (code) {
      case CBN_CLOSEUP:
        FocusView();
        return 1;
      case CBN_SELCHANGE:
        ChoiceChanged(slot, box->GetCurSel());
        return 1;
      case CBN_SETFOCUS:
        // A two-item box flips as soon as it gets the focus; ChoiceChanged then hands the focus
        // back to the view.
        if (box->GetCount() == 2) {
          box->SetCurSel(1 - box->GetCurSel());
          ChoiceChanged(slot, box->GetCurSel());
        }
        return 1;
    }
  } else if (IsEditKind(s.kind)) {
    switch (code) {
      case EN_SETFOCUS:
        // Closing the dialog can give the focus back to the edit, which must not open it again.
        if (!m_dialogOpen) OpenDialog(slot);
        return 1;
      case EN_KILLFOCUS:
        if (!m_dialogOpen) ReadBack(slot);
        return 1;
    }
  }
  return CDialogBar::OnCommand(wParam, lParam);
}
