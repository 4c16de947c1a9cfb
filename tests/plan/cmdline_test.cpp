// Typed text taken by a right click: names and expressions while idle,
// transparent words while a command runs.
#include <string.h>

#include "plan_fixture.h"

namespace {

using ::testing::ElementsAre;

// Feeds text to the command line as if it had been typed, then ends it with a right click and
// checks where it went. While no command runs, the text is an expression or a command name; while
// one runs, it is a transparent word or a value for the procedure. The results show up in pane 0,
// in the recorded message boxes, in the procedure calls and in the commands that reach the host.
class PlanCommandLine : public PlanTest {
 protected:
  // Text as if typed (the typed echo follows the prompt), then a right click.
  void TypeAndRightClick(const char* text) {
    strcpy(uiInfo.inputBuffer, text);
    strcat(uiInfo.promptLine, text);
    uiInfo.uiOnRButtonUp(0, CPoint(2, 2));
  }
  void DefineName(void (*define)(cmdd_item*), const char* name, int id) {
    // The item ends with this helper, while the names the tests pass are string literals and live
    // on.
    cmdd_item item = {const_cast<char*>(name), id};
    define(&item);
  }
};

TEST_F(PlanCommandLine, ExpressionsShowTheirValue) {
  // The minus sign binds tighter than the power, so -2^2 is (-2)^2 = 4. 2^100 is a power of two
  // and exact in a double, so its 31 digits are all right.
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"1+2", "1+2 = 3"},
      {"10/4", "10/4 = 2.5"},
      {"1/3", "1/3 = 0.333333"},
      {"-2^2", "-2^2 = 4"},
      {"2^100", "2^100 = 1267650600228229401496703205376"},
  };
  for (auto& c : cases) {
    TypeAndRightClick(c.text);
    EXPECT_EQ(Pane(0), c.line);
    EXPECT_STREQ(uiInfo.inputBuffer, "");
    EXPECT_STREQ(uiInfo.promptLine, "命令: ");
  }
  EXPECT_EQ(boxes->Count(), 0u);
}

TEST_F(PlanCommandLine, ValuesTooLongForTheLineKeepTheLineBounded) {
  TypeAndRightClick("2^1000");
  std::string pane = Pane(0);
  // rfind with position 0 matches nowhere but at the start, so this is a prefix test.
  EXPECT_EQ(pane.rfind("2^1000 = 1.071509e+301", 0), 0u) << pane;
  std::string sum = "1e200";
  // The typed text is 5 + 9 * 6 = 59 characters and " = " makes 62, so some 200 digits must be cut
  // to end at 255. The rounded sum lies just below 1e201, hence the nines.
  for (int i = 0; i < 9; ++i) sum += "+1e200";  // 1e201: 209 characters in six decimals
  TypeAndRightClick(sum.c_str());
  pane = Pane(0);
  EXPECT_EQ(pane.size(), 255u);
  EXPECT_EQ(pane.rfind(sum + " = 99999999999999", 0), 0u) << pane;
}

TEST_F(PlanCommandLine, AnUnknownWordIsReportedTwice) {
  TypeAndRightClick("abc");
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, Text(41410));
  EXPECT_EQ(boxes->Boxes()[0].caption, "PlanHost");
  EXPECT_EQ(Pane(0), "无此命令: abc");
  EXPECT_EQ(uiInfo.messageShown, 1);
  uiInfo.uiOnMouseMove(0, CPoint(3, 3));
  EXPECT_EQ(Pane(0), "命令: ");
}

TEST_F(PlanCommandLine, UserCommandNamesStartDirectly) {
  Register(30010);
  DefineName(uiDefCmdUserID, "Line", 30010);
  TypeAndRightClick("LINE");
  EXPECT_THAT(Trace(Calls()), ElementsAre("30010,0,0"));
  EXPECT_EQ(uiGetCommandID(), 30010);
  EXPECT_EQ(Pane(0), "命令: ");
  EXPECT_EQ(boxes->Count(), 0u);
}

TEST_F(PlanCommandLine, SystemCommandNamesArePosted) {
  DefineName(uiDefCmdCommandID, "open", 57601);
  TypeAndRightClick("Open");
  host->Pump();
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].id, 57601u);
  EXPECT_TRUE(Commands()[0].posted);
  EXPECT_EQ(uiGetCommandID(), 0);
}

TEST_F(PlanCommandLine, TransparentWordsWhileACommandRuns) {
  Register(30005);
  Register(31005);
  const struct {
    const char* typed;
    int started;
  } cases[] = {{"'ZOOM", 31005}, {"'z", 31005}};
  for (auto& c : cases) {
    // 31005 from the first pass has not ended, so 30005 has to be put back at step 2 before the
    // second word.
    StartAt(30005, 2);
    TypeAndRightClick(c.typed);
    EXPECT_THAT(Trace(Calls()), ElementsAre("31005,0,0")) << c.typed;
    EXPECT_EQ(uiInfo.transparentSave.commandID, 30005);
    EXPECT_STREQ(uiInfo.transparentSave.inputBuffer, "");
  }
}

TEST_F(PlanCommandLine, WordWithoutApostropheIsATypedValue) {
  Register(30005);
  StartAt(30005, 2);
  TypeAndRightClick("zoom");
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].step, 3);
  EXPECT_EQ(Calls()[0].keyInput, 1);
  EXPECT_STREQ(uiInfo.inputBuffer, "");
}

TEST_F(PlanCommandLine, PostedWordsAndTransparentNames) {
  Register(30005);
  Register(31040);
  DefineName(uiDefRCmdUserID, "'grid", 31040);
  DefineName(uiDefRCmdCommandID, "'snap", 4100);
  StartAt(30005, 2);
  uiPrompt(const_cast<char*>("指定点"));
  TypeAndRightClick("'Save");
  EXPECT_STREQ(uiInfo.promptLine, "指定点");  // the echo is gone
  TypeAndRightClick("'SNAP");
  // Both posted words wait in the queue until here, so the ids also prove their order; 'GRID below
  // starts its command directly and needs no pump.
  host->Pump();
  EXPECT_THAT(host->frame->m_recorder.Ids(), ElementsAre(57603u, 4100u));
  EXPECT_TRUE(Calls().empty());
  TypeAndRightClick("'GRID");
  EXPECT_THAT(Trace(Calls()), ElementsAre("31040,0,0"));
}

}  // namespace
