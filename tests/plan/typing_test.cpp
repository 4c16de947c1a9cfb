// The typed command line: characters posted to the host's view as the
// keyboard would deliver them.
#include <string.h>

#include "plan_fixture.h"

namespace {

using ::testing::ElementsAre;

class PlanTyping : public PlanTest {
 protected:
  void Post(UINT message, const std::string& bytes) {
    for (char c : bytes) host->view->PostMessage(message, static_cast<BYTE>(c), 1);
    host->Pump();
  }
  void Type(const std::string& bytes) { Post(WM_CHAR, bytes); }
  void Enter() { Type("\r"); }
  void Space() { Type(" "); }
  void Esc() { Type("\x1b"); }
  std::string Prompt() const { return uiInfo.promptLine; }
  std::string Input() const { return uiInfo.inputBuffer; }
};

TEST_F(PlanTyping, CharactersAreEchoedAfterThePrompt) {
  Type("1+2");
  EXPECT_EQ(Input(), "1+2");
  EXPECT_EQ(Prompt(), "命令: 1+2");
  EXPECT_EQ(Pane(0), "命令: 1+2");
  Type("\b");
  EXPECT_EQ(Prompt(), "命令: 1+");
  Type("\b\b\b");  // Backspace on empty input does nothing
  EXPECT_EQ(Input(), "");
  EXPECT_EQ(Prompt(), "命令: ");
  Type("\t\x01");  // other codes below 33 are ignored
  EXPECT_EQ(Input(), "");
}

TEST_F(PlanTyping, DoubleByteCharactersArriveAsBytePairsAndGoWhole) {
  Type("a长度");
  EXPECT_EQ(Input(), "a长度");
  EXPECT_EQ(Prompt(), "命令: a长度");
  Type("\b");  // the whole last character
  EXPECT_EQ(Input(), "a长");
  EXPECT_EQ(Prompt(), "命令: a长");
  Type("\b");
  EXPECT_EQ(Input(), "a");
  Type("丄");  // 81 41: a trail byte that looks like A
  EXPECT_EQ(Input(), "a丄");
}

TEST_F(PlanTyping, AFullPromptLineDropsWholeCharacters) {
  const std::string prompt = "命令: ";
  Type(std::string(255 - prompt.size() - 1, 'x'));  // 254 characters in the line
  ASSERT_EQ(Prompt().size(), 254u);
  Register(30005);
  StartAt(30005, 1);  // so that the trail A would be a letter
  uiPrompt(const_cast<char*>(std::string(254, 'p').c_str()));
  uiRegisterPopMenu(163, 0);
  strcpy(uiInfo.inputBuffer, "p");
  Type("丄");  // two bytes do not fit: the lead and its trail go
  EXPECT_EQ(Prompt().size(), 254u);
  EXPECT_EQ(uiPickStatus, 0);
  Type("yz");  // one more fits, then nothing
  EXPECT_EQ(Prompt(), std::string(254, 'p') + "y");
  EXPECT_EQ(Input(), "py");
}

TEST_F(PlanTyping, ExpressionsAndUnknownWordsWhileIdle) {
  const struct {
    const char* typed;
    const char* line;
  } cases[] = {{"1+2", "1+2 = 3"}, {"10/4", "10/4 = 2.5"}, {"1/3", "1/3 = 0.333333"}};
  for (const auto& c : cases) {
    Type(c.typed);
    Enter();
    EXPECT_EQ(Pane(0), c.line);
    EXPECT_EQ(Input(), "");
  }
  Type("abc");
  Enter();
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, Text(41410));
  EXPECT_EQ(Pane(0), "无此命令: abc");
  Type("x");  // the next key brings the prompt back
  EXPECT_EQ(Pane(0), "命令: x");
}

TEST_F(PlanTyping, EnterOnEmptyInputRepeatsSpaceDoesNot) {
  Register(30005, [](const ProcCall& c) {
    if (c.step == 1) uiEndCommand();
  });
  uiInfo.uiOnUserCommand(30005);
  uiInfo.uiOnLButtonDown(0, CPoint(1, 1));
  ASSERT_EQ(uiGetCommandID(), 0);
  ClearCalls();
  Space();
  EXPECT_TRUE(Calls().empty());
  Enter();
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,0,0"));

  uiEndCommand();
  uiMapCommandID = 4321;  // a host command is posted instead
  ClearCalls();
  Enter();
  EXPECT_TRUE(Calls().empty());
  EXPECT_THAT(host->frame->m_recorder.Ids(), ElementsAre(4321u));
  uiMapCommandID = -1;
  Enter();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(host->frame->m_recorder.Ids().size(), 1u);
}

TEST_F(PlanTyping, EnterAndSpaceDeliverToTheRunningCommand) {
  std::vector<std::string> typed;
  Register(30005, [&](const ProcCall&) { typed.push_back(uiInfo.inputBuffer); });
  StartAt(30005, 2);
  typed.clear();
  Enter();
  Type("12");
  Space();
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].step, 3);
  EXPECT_EQ(Calls()[0].kind, 1001);
  EXPECT_EQ(Calls()[0].keyInput, 0);
  EXPECT_EQ(Calls()[1].step, 4);
  EXPECT_EQ(Calls()[1].kind, 1000);
  EXPECT_EQ(Calls()[1].keyInput, 1);
  EXPECT_EQ(typed[1], "12");
  EXPECT_EQ(Input(), "");
  EXPECT_EQ(uiIsKeyInput(), 0);

  Register(31005);
  ClearCalls();
  Type("'ZOOM");
  Enter();
  EXPECT_THAT(Trace(Calls()), ElementsAre("31005,0,0"));
}

TEST_F(PlanTyping, SpaceShowsThePopMenuOfARunningCommand) {
  Register(30005);
  StartAt(30005, 1);
  uiRegisterPopMenu(135, 0);
  uiInfo.uiOnMouseMove(0, CPoint(40, 50));
  Space();
  EXPECT_TRUE(Calls().empty());
  ASSERT_EQ(host->view->m_popMenuRequests.size(), 1u);
  EXPECT_EQ(host->view->m_popMenuRequests[0].menu, 135u);
  EXPECT_EQ(host->view->m_popMenuRequests[0].point.x, 40);
}

TEST_F(PlanTyping, MenuLettersAndHotKeys) {
  Register(30005);
  Register(32008);
  Register(32009);
  Register(30300);
  key_item hotCommand = {'k', 4711};
  key_item hotUser = {'u', 30300};
  uiDefHotCommandID(&hotCommand);
  uiDefHotUserID(&hotUser);

  auto start = [&](unsigned menu) {
    uiInitial();
    uiInfo.view = host->view;
    uiInfo.mainFrame = host->frame;
    StartAt(30005, 2);
    uiRegisterPopMenu(menu, 0);
  };
  start(135);
  Type("s");
  EXPECT_THAT(Trace(Calls()), ElementsAre("32008,2,0"));  // the sub-command runs at the step it found
  EXPECT_EQ(uiInfo.suspendedID, 30005);

  start(135);
  Type("1s");  // with typed text, letters are text
  EXPECT_EQ(Input(), "1s");
  EXPECT_TRUE(Calls().empty());
  Esc();
  EXPECT_EQ(Input(), "");
  Type("L");
  EXPECT_THAT(Trace(Calls()), ElementsAre("32009,2,0"));

  start(163);
  ClearCalls();
  const int step = uiGetCommandStep();
  Type("l");
  EXPECT_EQ(uiPickStatus, 5);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].step, step);
  ClearCalls();
  Type("A");
  EXPECT_EQ(uiPickStatus, 2);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Pane(2), "拾取添加");
  Type("r");
  EXPECT_EQ(uiPickStatus, 4);
  EXPECT_EQ(Pane(2), "拾取取消");

  Type("k");  // a hot key: sent
  EXPECT_THAT(host->frame->m_recorder.Ids(), ElementsAre(4711u));
  EXPECT_FALSE(host->frame->m_recorder.Commands()[0].posted);
  Type("u");  // a hot user command: 30300 aborts what runs
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,3,3", "30300,0,0"));

  uiInfo.popMenuID = 0;  // no pop menu: keys are text
  Type("k");
  EXPECT_EQ(Input(), "k");
  EXPECT_EQ(host->frame->m_recorder.Ids().size(), 1u);
}

TEST_F(PlanTyping, EscapeEndsWhatRuns) {
  Register(30005, [](const ProcCall& c) {
    if (c.drag == 3) uiEndCommand();
  });
  Register(31005);
  Register(32008);
  StartAt(30005, 2);
  Type("12");
  Esc();  // the typed text goes first
  EXPECT_EQ(Input(), "");
  EXPECT_EQ(Prompt(), "命令: ");
  EXPECT_EQ(uiGetCommandID(), 30005);

  uiInfo.uiOnUserCommand(31005);  // transparent: Esc brings 30005 back
  ClearCalls();
  Esc();
  EXPECT_EQ(uiGetCommandID(), 30005);
  EXPECT_EQ(uiGetCommandStep(), 2);
  EXPECT_EQ(uiMouseKey(), 1002);

  ClearCalls();
  Esc();  // plain: aborted with drag 3, its procedure ends it
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,3,3"));
  EXPECT_EQ(uiGetCommandID(), 0);

  StartAt(30005, 2);
  uiInfo.uiOnUserCommand(32008);  // modeless: its last call, then the suspended command's abort
  ClearCalls();
  Esc();
  EXPECT_THAT(Trace(Calls()), ElementsAre("32008,3,0", "30005,3,3"));
  EXPECT_EQ(uiGetCommandID(), 0);
  Register(1022);
  StartAt(30005, 2);
  uiBackupCommand();
  uiSetCommandID(1022);  // resuming the backed-up command: Esc puts it back
  ClearCalls();
  Esc();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(uiGetCommandID(), 30005);
  EXPECT_EQ(uiGetCommandStep(), 2);
  EXPECT_EQ(uiInfo.backupID, 0);
  uiEndCommand();

  ClearCalls();
  Esc();  // nothing runs
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(uiMouseKey(), 1002);
}

TEST_F(PlanTyping, AltWithADigitActivatesNothingWithoutFields) {
  Post(WM_SYSCHAR, "3a");
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(host->frame->m_recorder.Ids().size(), 0u);
}

}  // namespace
