/*
 * Shows cards in a tree control that fills the dialog, either from the card chain or from a
 * library query. OnInitDialog creates the control object and OnDestroy deletes it; outside that
 * span m_pTreeCtrl is null and the public operations do nothing. Items are found by name, packed
 * item data and page number together, so code that inserts must pack the data in the same way as
 * code that searches.
 */
#include "TreeDlg.h"

#include "korbase.h"
#include "library_query.h"

namespace {
// The second key goes in the upper part and the id in the low 16 bits: key 2 and id 5 give 131077.
// An id of 65536 or more would spill into the key.
unsigned long CardItemData(CCard* card) {
  return static_cast<unsigned long>(static_cast<long>(card->m_nSecondKey) * 65536 + card->m_nId);
}

void DrawingOn(CWnd* wnd) {
  wnd->SetRedraw(TRUE);
  wnd->Invalidate();
}

// Climbs from item through its parents; a null item gives false.
bool IsSelfOrBelow(CTreeCtrl* tree, HTREEITEM item, HTREEITEM top) {
  for (; item; item = tree->GetParentItem(item))
    if (item == top) return true;
  return false;
}
}  // namespace

IMPLEMENT_DYNAMIC(CTreeDlg, CDialog)

BEGIN_MESSAGE_MAP(CTreeDlg, CDialog)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CTreeDlg::CTreeDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_pTreeCtrl(nullptr), m_bInitDone(0), m_pTreeWnd(nullptr) {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&icc);
}

CTreeDlg::~CTreeDlg() = default;

void CTreeDlg::DoDataExchange(CDataExchange*) {}

BOOL CTreeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bInitDone = 1;
  m_pTreeCtrl = new CCardTreeCtrl;
  m_pTreeCtrl->SubclassDlgItem(IDC_CARD_TREE, this);
  m_pTreeWnd = GetDlgItem(IDC_CARD_TREE);
  return TRUE;
}

// The base OnOK and OnCancel are not called, so neither Enter nor Escape closes the dialog.
void CTreeDlg::OnOK() {
  if (m_pTreeCtrl) m_pTreeCtrl->EndLabelEdit();
}

void CTreeDlg::OnCancel() {
  if (m_pTreeCtrl) m_pTreeCtrl->SetFocus();
}

BOOL CTreeDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) && m_pTreeCtrl &&
      m_pTreeCtrl->m_hWnd) {
    HWND edit = reinterpret_cast<HWND>(m_pTreeCtrl->SendMessage(TVM_GETEDITCONTROL));
    // Only keys aimed at the label's edit control are taken over. Returning TRUE consumes them, so
    // the base class does not handle them as well.
    if (edit && pMsg->hwnd == edit) {
      if (pMsg->wParam == VK_RETURN)
        OnOK();
      else
        OnCancel();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CTreeDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // Size messages can arrive while the dialog is still being created, before its setup has run.
  if (!m_bInitDone) return;
  CRect rect;
  GetClientRect(&rect);
  ::InflateRect(&rect, -5, -5);
  m_pTreeWnd = GetDlgItem(IDC_CARD_TREE);
  if (m_pTreeWnd) m_pTreeWnd->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

void CTreeDlg::OnDestroy() {
  CDialog::OnDestroy();
  delete m_pTreeCtrl;
  // The null pointer makes later calls fall into the guards instead of using the deleted object.
  m_pTreeCtrl = nullptr;
  m_pTreeWnd = nullptr;
}

int CTreeDlg::ShowRegulationTree() {
  if (!m_pTreeCtrl) return 1;
  // Drawing is off while the items are rebuilt; each way out after this point must pass DrawingOn,
  // or the dialog stays unpainted.
  SetRedraw(FALSE);
  m_pTreeCtrl->RemoveAll();
  for (POSITION pos = DmCardChain.GetHeadPosition(); pos;) {
    CCard* card = DmCardChain.GetNext(pos);
    HTREEITEM item = m_pTreeCtrl->InsertItem(card->m_strName, TVI_ROOT, TVI_LAST);
    m_pTreeCtrl->SetItemData(item, CardItemData(card));
    CBaseList* pages = card->GetChildlist();
    // A card without a child list gets no page items. Only these two levels are inserted; children
    // of a page are not visited.
    for (POSITION at = pages ? pages->GetHeadPosition() : nullptr; at;) {
      CCard* page = static_cast<CCard*>(pages->GetNext(at));
      HTREEITEM child = m_pTreeCtrl->InsertItem(page->m_strName, item, TVI_LAST);
      m_pTreeCtrl->SetItemData(child, CardItemData(page));
    }
  }
  DrawingOn(this);
  m_pTreeCtrl->MarkCurrentCard();
  return 1;
}

HTREEITEM CTreeDlg::GetCardItem(const char* name, unsigned long itemData, unsigned long page) {
  if (!name || !m_pTreeCtrl) return nullptr;
  return m_pTreeCtrl->FindCardItem(name, itemData, page);
}

HTREEITEM CTreeDlg::InsertCardItem(const char* name, unsigned long cardId, unsigned long secondKey,
                                   CCard* parentCard, CCard* afterCard) {
  if (!name || !m_pTreeCtrl) return nullptr;
  HTREEITEM parent = TVI_ROOT, after = TVI_LAST;
  if (parentCard) parent = GetCardItem(parentCard->m_strName, CardItemData(parentCard), korCardPageNum(parentCard));
  if (afterCard) after = GetCardItem(afterCard->m_strName, CardItemData(afterCard), korCardPageNum(afterCard));
  // A parent or predecessor that was named but not found cancels the insertion, rather than
  // letting the item land at the root or the end.
  if (!parent || !after) return nullptr;
  HTREEITEM item = m_pTreeCtrl->InsertItem(name, parent, after);
  // This must match CardItemData, or GetCardItem could not find the item again.
  m_pTreeCtrl->SetItemData(item, secondKey * 65536 + cardId);
  m_pTreeCtrl->EnsureVisible(item);
  return item;
}

int CTreeDlg::DeleteCardItem(const char* name, unsigned long itemData, unsigned long page) {
  HTREEITEM item = GetCardItem(name, itemData, page);
  if (!item) return 0;
  // Deleting an item removes its whole subtree, so the current and marked handles are cleared
  // first if they lie anywhere in it. Afterwards their parents could no longer be followed.
  if (IsSelfOrBelow(m_pTreeCtrl, m_pTreeCtrl->m_hCurItem, item)) m_pTreeCtrl->m_hCurItem = nullptr;
  if (IsSelfOrBelow(m_pTreeCtrl, m_pTreeCtrl->m_hMarkedItem, item)) m_pTreeCtrl->m_hMarkedItem = nullptr;
  m_pTreeCtrl->DeleteItem(item);
  Invalidate(TRUE);
  return 1;
}

void CTreeDlg::RemoveAllTreeItem() {
  if (!m_pTreeCtrl) return;
  SetRedraw(FALSE);
  m_pTreeCtrl->RemoveAll();
  DrawingOn(this);
}

int CTreeDlg::QueryMachineTool() { return FillTree(plan::CategoryQuery("机床")); }

int CTreeDlg::QueryClamp() { return FillTree(plan::CategoryQuery("夹具")); }

int CTreeDlg::QueryMeasure() { return FillTree(plan::CategoryQuery("量具")); }

int CTreeDlg::QueryKnife() { return FillTree(plan::CategoryQuery("刀具")); }

int CTreeDlg::QueryWorkingProcedure() { return FillTree(plan::OperationQuery()); }

int CTreeDlg::QueryMachining() { return FillTree(plan::MachiningQuery()); }

// The result is 1 even when the query could not be built; the error is reported here, and the tree
// keeps its content.
int CTreeDlg::QueryUserKnowledgeLib() {
  if (!m_pTreeCtrl) return 1;
  CCardTreeCtrl::Query query;
  if (!plan::KnowledgeQuery(DmTableName, DmFieldName, query)) {
    plan::ReportDatabaseError();  // a name that cannot be delimited is not run
    return 1;
  }
  return FillTree(query);
}

int CTreeDlg::FillTree(const CCardTreeCtrl::Query& query) {
  if (m_pTreeCtrl) m_pTreeCtrl->Fill(query, nullptr, this);
  return 1;
}
