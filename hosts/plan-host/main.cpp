// Sample process-planning host: its frame with the card and library panel
// over the database named by the connection string on the command line, a
// regulation of two cards, and the tool library opened one level deep.
#include <stdio.h>

#include "PlanHost.h"
#include "VireoPlan.h"
#include "korbase.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: plan-host <ODBC connection string>\n");
    return 2;
  }
  CPlanHost host;
  if (!host.document.OpenDatabase(argv[1])) {
    fprintf(stderr, "plan-host: the database does not open\n");
    return 1;
  }
  CCard* card = new CCard("机械加工工艺过程卡", 1, 1);
  card->AddPage("工艺过程卡续页", 2, 1);
  DmCardChain.AddTail(card);
  DmCardChain.AddTail(new CCard("机械加工工序卡", 3, 1));
  DmCurCard = card;

  cardShowCardControlBar("车刀", "");
  CTreeCtrl* tree = host.frame->m_wndTreeDlg.m_pTreeCtrl;
  HTREEITEM category = tree->GetRootItem();
  tree->Expand(category, TVE_EXPAND);
  tree->Expand(tree->GetChildItem(category), TVE_EXPAND);
  tree->SelectItem(tree->GetChildItem(tree->GetChildItem(category)));

  host.frame->ShowWindow(SW_SHOW);
  host.frame->UpdateWindow();
  host.app.Run();
  korClearCards();
  return 0;
}
