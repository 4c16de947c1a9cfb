// The process-planning host as a program: its frame with the input bar, the
// status bar and the view, one sample command ("line", 30010) that is started
// at once and shows its fields in the input bar, and the card and library
// panel over the database that the ODBC connection string on the command
// line names: a regulation of two cards and the tool library opened one
// level deep.
#include <stdio.h>
#include <string.h>

#include "PlanHost.h"
#include "VireoPlan.h"
#include "korbase.h"

namespace {

const int kLineCommand = 30010;
int g_length = 120;
double g_angle = 45;
int g_style = 0;
char g_name[32] = "轴线";

void LineCommand(int* step, int* drag) {
  if (*drag == 3) {  // aborted
    uiModInz();
    uiEndCommand();
    return;
  }
  if (*step == 0) {
    uiModInz();
    uiModInt(const_cast<char*>("长度"), &g_length, 1, 10000);
    uiModReal(const_cast<char*>("角度"), &g_angle, -360, 360);
    uiModChoice(const_cast<char*>("实线@虚线@点划线"), &g_style);
    uiModString(const_cast<char*>("名称"), g_name, 30);
    uiRefreshNoModMenu();
    uiPrompt(const_cast<char*>("指定直线起点 (Alt+数字 编辑参数): "));
  }
}

// The panel shows the tools of the database, with a regulation behind it.
void ShowSampleLibrary(CPlanHost& host) {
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
}

}  // namespace

int main(int argc, char** argv) {
  CPlanHost host;
  if (argc > 1) {
    if (host.document.OpenDatabase(argv[1]))
      ShowSampleLibrary(host);
    else
      fprintf(stderr, "plan-host: the database does not open\n");
  }
  f_item line = {kLineCommand, LineCommand};
  uiDefFunc(&line);
  cmdd_item name = {const_cast<char*>("line"), kLineCommand};
  uiDefCmdUserID(&name);
  host.frame->ShowWindow(SW_SHOW);
  host.frame->UpdateWindow();
  uiInfo.uiOnUserCommand(kLineCommand);
  host.view->SetFocus();
  int result = host.app.Run();
  korClearCards();
  return result;
}
