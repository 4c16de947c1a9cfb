// The prompt and input bar: a one-line form of up to 15 numbered fields
// (a label and an input control each) in a dialog bar of the host's frame,
// bound to variables of the running command.
#pragma once
#include <mfc/mfc.h>

#include "PlanApi.h"

enum {
  UD_SLOT_COUNT = 32,
  UD_MAX_CONTROLS = 30,  // 15 fields of two slots
  UD_ANCHOR_ID = 34,
  UD_CAPTION_BYTES = 24,
};

// Slot kinds.
enum {
  UD_FREE = 255,
  UD_LABEL = 0,
  UD_INT = 1,
  UD_REAL = 2,
  UD_TEXT = 3,
  UD_CHOICE = 4,
  UD_CHOICE_MENU = 5,  // a change is reported to the host
  UD_CONDITIONED = 5,  // 6 to 10: the five kinds above with a condition
};

struct UdMenuSlot {
  BYTE kind;
  CWnd* control;       // owned
  void* target;        // int, double or a text buffer; none for labels
  int* condition;      // conditioned fields and their labels
  int conditionValue;
  int shown;
  double minimum, maximum;
  int maxLength;       // text fields: the most bytes the target takes
};

class PLAN_API CUdMenuBar : public CDialogBar {
 public:
  CUdMenuBar();
  ~CUdMenuBar() override;

  BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT nID) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void modInz();
  void modInt(const char* caption, int* target, int minimum, int maximum);
  void modReal(const char* caption, double* target, double minimum, double maximum);
  void modString(const char* caption, char* target, int maxLength);
  void modChoice(const char* items, int* target);
  void modChoiceMenu(const char* items, int* target);
  void modIntCondition(const char* caption, int* target, int minimum, int maximum, int* condition, int value);
  void modRealCondition(const char* caption, double* target, double minimum, double maximum, int* condition,
                        int value);
  void modStringCondition(const char* caption, char* target, int maxLength, int* condition, int value);
  void modChoiceCondition(const char* items, int* target, int* condition, int value);
  void modChoiceConditionMenu(const char* items, int* target, int* condition, int value);
  void refreshUnmodeBar();
  void SetNoModMenuTight();
  void activeUnmodeBar(unsigned n);
  void hideUnmodeBar();

  int m_controlCount;
  UdMenuSlot m_slots[UD_SLOT_COUNT];
  CComboBox* m_anchor;
  int m_tight;
  HFONT m_font;

 protected:
  void getPreVisibleCtrlRect(int slot, CRect& rect);
  int IsResetWinRect(int slot, const char* text);
  void modSetWinRect(int slot, const char* text);
  int CtrlNumToCommandNo(int slot);
  int CommandNoToCtrlNum(int n);
  // 0 when the slot's condition variable is the target of a hidden input slot before it.
  int IsConditionUnModeVisible(int slot);

 private:
  struct NewField {
    int kind;
    const char* caption;  // the item list for choices
    void* target;
    double minimum, maximum;
    int maxLength;
    int* condition;
    int conditionValue;
  };
  void AddField(const NewField& field);
  CWnd* MakeInput(const NewField& field, int slot, const CRect& at, bool shown);
  int EditWidth(const char* text) const;
  CString TargetText(int slot) const;
  void OpenDialog(int slot);
  void ChoiceChanged(int slot, int index);
  void ReadBack(int slot);
  void Refuse(int slot);
  // Whether the slot still holds the field it held (the form may be rebuilt
  // while a dialog or a message box runs).
  bool StillHolds(int slot, const CWnd* control, const void* target) const;

  int m_labelCharWidth, m_editCharWidth, m_dropExtra;
  bool m_dialogOpen;  // a field's input dialog runs: its focus changes open nothing
  DECLARE_MESSAGE_MAP()
};

extern "C" {
PLAN_FUNC void uiModInz();
PLAN_FUNC void uiModInt(char* caption, int* target, int minimum, int maximum);
PLAN_FUNC void uiModIntID(int captionId, int* target, int minimum, int maximum);
PLAN_FUNC void uiModReal(char* caption, double* target, double minimum, double maximum);
PLAN_FUNC void uiModRealID(int captionId, double* target, double minimum, double maximum);
PLAN_FUNC void uiModString(char* caption, char* target, int maxLength);
PLAN_FUNC void uiModStringID(int captionId, char* target, int maxLength);
PLAN_FUNC void uiModChoice(char* items, int* target);
PLAN_FUNC void uiModChoiceID(int itemsId, int* target);
PLAN_FUNC void uiModChoiceMenu(char* items, int* target);
PLAN_FUNC void uiModChoiceMenuID(int itemsId, int* target);
PLAN_FUNC void uiModIntCondition(char* caption, int* target, int minimum, int maximum, int* condition, int value);
PLAN_FUNC void uiModIntConditionID(int captionId, int* target, int minimum, int maximum, int* condition,
                                   int value);
PLAN_FUNC void uiModRealCondition(char* caption, double* target, double minimum, double maximum,
                                  int* condition, int value);
PLAN_FUNC void uiModRealConditionID(int captionId, double* target, double minimum, double maximum,
                                    int* condition, int value);
PLAN_FUNC void uiModStringCondition(char* caption, char* target, int maxLength, int* condition, int value);
PLAN_FUNC void uiModStringConditionID(int captionId, char* target, int maxLength, int* condition, int value);
PLAN_FUNC void uiModChoiceCondition(char* items, int* target, int* condition, int value);
PLAN_FUNC void uiModChoiceConditionID(int itemsId, int* target, int* condition, int value);
PLAN_FUNC void uiModChoiceConditionMenu(char* items, int* target, int* condition, int value);
PLAN_FUNC void uiModChoiceConditionMenuID(int itemsId, int* target, int* condition, int value);
PLAN_FUNC void uiActiveUnmodeBar(unsigned n);
PLAN_FUNC void uiRefreshNoModMenu();
PLAN_FUNC void uiSetNoModMenuTight();

// Exported by ordinal only: 16.
PLAN_FUNC int uiGetScreenDpi();
}
