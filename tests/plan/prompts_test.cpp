// Prompts in status pane 0, the idle refresh and the view's mapping.
#include <string.h>

#include "plan_fixture.h"

namespace {

class PlanPrompts : public PlanTest {};

TEST_F(PlanPrompts, PromptFunctionsWritePaneZero) {
  uiPrompt(const_cast<char*>("指定起点"));
  EXPECT_EQ(Pane(0), "指定起点");
  EXPECT_STREQ(uiInfo.promptLine, "指定起点");

  uiPromptID(40454);  // VireoPlan's own string
  EXPECT_EQ(Pane(0), "命令: ");
  uiPromptID(41416);  // one of the host's
  EXPECT_EQ(Pane(0), "除数为0");

  uiPromptFormat(const_cast<char*>("%s %d 次"), "长度", 5);
  EXPECT_EQ(Pane(0), "长度 5 次");
}

TEST_F(PlanPrompts, PromptForDragKeepsTheTypedText) {
  // Stands in for typing: the drag prompt appends the input buffer to its text.
  strcpy(uiInfo.inputBuffer, "12");
  uiPromptForDrag(const_cast<char*>("输入长度: "));
  EXPECT_EQ(Pane(0), "输入长度: 12");
  uiPromptForDragID(40454);
  EXPECT_EQ(Pane(0), "命令: 12");
}

TEST_F(PlanPrompts, ErrorStaysUntilTheNextMouseMove) {
  uiPrompt(const_cast<char*>("指定圆心"));
  uiPromptError(const_cast<char*>("无效点"));
  EXPECT_EQ(Pane(0), "无效点");
  EXPECT_EQ(uiInfo.messageShown, 1);
  // messageShown protects the pane: while it is 1 the reset leaves the text alone. The mouse move
  // sets it to 0 and brings the command prompt back.
  uiEndCommand();  // the reset does not overwrite the message
  EXPECT_EQ(Pane(0), "无效点");
  uiInfo.uiOnMouseMove(0, CPoint(1, 1));
  EXPECT_EQ(uiInfo.messageShown, 0);
  EXPECT_EQ(Pane(0), "命令: ");

  uiPromptErrorID(41414);
  EXPECT_EQ(Pane(0), "负数不能开平方");
  EXPECT_EQ(uiInfo.messageShown, 1);
}

struct LongCase {
  const char* name;
  std::string text;
  size_t expectedLength;
};

// Texts longer than the 256-byte prompt line are cut, never in the middle of
// a double-byte character, and nothing beyond the line is written.
TEST_F(PlanPrompts, LongTextsAreCutOnACharacterBoundary) {
  std::string han;
  // In code page 936 the character takes two bytes, so 150 of them exceed the line.
  for (int i = 0; i < 150; ++i) han += "汉";  // 300 bytes
  // The line holds 255 bytes and a terminator. 127 double-byte characters make 254, and one more
  // would be split at 255, so the cut falls at 254. With a leading "a" the sum is 1 + 254 = 255
  // and the line is filled.
  const LongCase cases[] = {
      {"ascii", std::string(300, 'x'), 255},
      {"double-byte", han, 254},
      {"odd start", "a" + han, 255},
      {"exactly full", std::string(255, 'y'), 255},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Serves as a guard value: a write past the end of the prompt line would change it.
    uiInfo.keyInput = 0x5A5A5A5A;  // the member after the prompt line
    uiPrompt(const_cast<char*>(c.text.c_str()));
    EXPECT_EQ(strlen(uiInfo.promptLine), c.expectedLength);
    EXPECT_EQ(std::string(uiInfo.promptLine), c.text.substr(0, c.expectedLength));
    EXPECT_EQ(uiInfo.keyInput, 0x5A5A5A5A);
    EXPECT_EQ(Pane(0), c.text.substr(0, c.expectedLength));
  }
}

TEST_F(PlanPrompts, LongFormattedAndDragPromptsAreCutToo) {
  std::string han;
  for (int i = 0; i < 100; ++i) han += "汉";  // 200 bytes
  uiInfo.keyInput = 0x5A5A5A5A;
  uiPromptFormat(const_cast<char*>("%s%s"), han.c_str(), han.c_str());
  // The formatted text has 400 bytes of double-byte characters, so it too is cut at 254.
  EXPECT_EQ(strlen(uiInfo.promptLine), 254u);
  EXPECT_EQ(uiInfo.keyInput, 0x5A5A5A5A);

  strcpy(uiInfo.inputBuffer, "1234");
  // 200 + 53 = 253 bytes leave room for two typed characters, "12".
  uiPromptForDrag(const_cast<char*>((han + std::string(53, 'z')).c_str()));
  EXPECT_EQ(std::string(uiInfo.promptLine), han + std::string(53, 'z') + "12");
  // 200 + 54 = 254 bytes leave one byte, too little for the last character. It is dropped whole,
  // and the free byte goes to the typed "1".
  uiPromptForDrag(const_cast<char*>((han + std::string(54, 'z') + "汉").c_str()));
  EXPECT_EQ(std::string(uiInfo.promptLine), han + std::string(54, 'z') + "1");
}

TEST_F(PlanPrompts, IdleBringsThePromptBackOverReady) {
  host->frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
  EXPECT_EQ(Pane(0), "Ready");
  host->app.OnIdle(0);
  EXPECT_EQ(Pane(0), "命令: ");

  // Two things differ from the case above: the text is not the idle message, and the idle count is
  // 1.
  host->frame->SetMessageText("正在保存");
  host->app.OnIdle(1);
  EXPECT_EQ(Pane(0), "正在保存");
}

TEST_F(PlanPrompts, NothingIsShownWithoutAMainFrame) {
  // Only the interpreter's pointer is cleared. Pane reads through the host's own frame, so it can
  // still show that the pane kept its old text while promptLine took the new one.
  uiInfo.mainFrame = nullptr;
  uiPrompt(const_cast<char*>("指定终点"));
  EXPECT_STREQ(uiInfo.promptLine, "指定终点");
  EXPECT_EQ(Pane(0), "命令: ");
  host->frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
  uiInfo.uiOnIdle(0);
  EXPECT_EQ(Pane(0), "Ready");
}

// The view shows 297 by 210 logical units, y up, top-left at (-147, 106).
TEST(PlanPrepareDC, MapsTheDrawingAreaOntoTheClientRectangle) {
  CPlanHost host;
  // 594 by 420 pixels is twice 297 by 210, so one unit is two pixels and the isotropic mode leaves
  // no margin. The origin lands at (0 + 147) * 2 = 294 and (106 - 0) * 2 = 212.
  host.view->MoveWindow(0, 0, 594, 420);
  CClientDC dc(host.view);
  host.view->OnPrepareDC(&dc);
  EXPECT_EQ(dc.GetMapMode(), MM_ISOTROPIC);
  struct {
    POINT logical, device;
  } cases[] = {
      {{-147, 106}, {0, 0}},
      {{150, -104}, {594, 420}},
      {{0, 0}, {294, 212}},
      {{-147, -104}, {0, 420}},
  };
  for (auto& c : cases) {
    POINT p = c.logical;
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, c.device.x) << c.logical.x << "," << c.logical.y;
    EXPECT_EQ(p.y, c.device.y) << c.logical.x << "," << c.logical.y;
  }
}

}  // namespace
