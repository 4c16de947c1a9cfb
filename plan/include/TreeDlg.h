// The card and library panel: a child dialog (template 2) around the card
// tree control, filled with the regulation's cards or with one library.
#pragma once
#include <mfc/mfc.h>

#include "CardTreeCtrl.h"
#include "PlanApi.h"

class CCard;

enum { IDC_CARD_TREE = 1006 };

class PLAN_API CTreeDlg : public CDialog {
  DECLARE_DYNAMIC(CTreeDlg)

 public:
  enum { IDD = 2 };
  explicit CTreeDlg(CWnd* pParent = nullptr);
  ~CTreeDlg() override;

  int ShowRegulationTree();
  HTREEITEM GetCardItem(const char* name, unsigned long itemData, unsigned long page);
  HTREEITEM InsertCardItem(const char* name, unsigned long cardId, unsigned long secondKey, CCard* parentCard,
                           CCard* afterCard);
  int DeleteCardItem(const char* name, unsigned long itemData, unsigned long page);
  void RemoveAllTreeItem();
  int QueryMachineTool();
  int QueryClamp();
  int QueryMeasure();
  int QueryKnife();
  int QueryWorkingProcedure();
  int QueryMachining();
  int QueryUserKnowledgeLib();

  // Enter and Esc typed in the tree's label edit box end the edit here: the
  // box takes every key for itself, so the dialog manager would not.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CCardTreeCtrl* m_pTreeCtrl;
  int m_bInitDone;
  CWnd* m_pTreeWnd;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;      // ends a label edit; the panel stays
  void OnCancel() override;  // drops a label edit; the panel stays
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // The whole tree from a library statement, drawing of the panel off; 1.
  int FillTree(const CCardTreeCtrl::Query& query);
};
