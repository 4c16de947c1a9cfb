// The process-planning host as a program: its frame with the input bar, the
// status bar and the view, and one sample command ("line", 30010) that is
// started at once and shows its fields in the input bar.
#include <string.h>

#include "PlanHost.h"
#include "VireoPlan.h"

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

}  // namespace

int main() {
  CPlanHost host;
  f_item line = {kLineCommand, LineCommand};
  uiDefFunc(&line);
  cmdd_item name = {const_cast<char*>("line"), kLineCommand};
  uiDefCmdUserID(&name);
  host.frame->ShowWindow(SW_SHOW);
  host.frame->UpdateWindow();
  uiInfo.uiOnUserCommand(kLineCommand);
  host.view->SetFocus();
  return host.app.Run();
}
