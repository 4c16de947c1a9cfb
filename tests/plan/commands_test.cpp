// Command-id classes, the step and drag protocol, transparent and modeless
// commands, aborts.
#include "plan_fixture.h"

namespace {

using ::testing::ElementsAre;

// Runs commands whose procedures record their calls and compares those calls with the expected
// order. A test brings a command to a step with StartAt, then sends a mouse event, a second
// command id or an abort. A trace entry reads id, step, drag flag, so "30005,2,3" is an abort call
// at step 2. An interrupted command is kept in transparentSave and a suspended one in suspendedID,
// and many tests check that these are filled and emptied at the right moment.
const int kRunning = 30005;  // an ordinary, repeatable command

class PlanCommands : public PlanTest {};

// How a new id treats the command it meets. Aborting gives the old command an abort call and
// starts at step 0. Transparent saves the old command with its step and also starts at step 0.
// Modeless suspends the old command and takes over its step. Plain takes over the step too, but
// neither saves nor tells the old command.
enum class IdClass { Aborting, Transparent, Modeless, Plain };

struct ClassCase {
  int id;
  IdClass kind;
};

class PlanCommandClasses : public PlanTest, public ::testing::WithParamInterface<ClassCase> {};

// A command at step 2 meets a command id of each class.
TEST_P(PlanCommandClasses, EffectOnTheRunningCommand) {
  const ClassCase c = GetParam();
  Register(kRunning);
  Register(c.id);
  StartAt(kRunning, 2);
  uiInfo.uiOnUserCommand(c.id);

  // Split by id, because the order between the two commands is checked by the traces of the tests
  // further down.
  std::vector<ProcCall> old = CallsOf(kRunning), started = CallsOf(c.id);
  ASSERT_EQ(started.size(), 1u);
  // After an abort the new command's first call comes with the move kind, not the command kind.
  EXPECT_EQ(started[0].kind, c.kind == IdClass::Aborting ? UI_KIND_MOVE : UI_KIND_COMMAND);
  EXPECT_EQ(uiGetCommandID(), c.id);
  switch (c.kind) {
    case IdClass::Aborting:
      ASSERT_EQ(old.size(), 1u);
      EXPECT_EQ(old[0].drag, UI_DRAG_ABORT);
      // The abort call counts as a further step: 2 becomes 3.
      EXPECT_EQ(old[0].step, 3);
      EXPECT_EQ(started[0].step, 0);
      EXPECT_EQ(uiInfo.transparentSave.commandID, 0);
      break;
    case IdClass::Transparent:
      EXPECT_TRUE(old.empty());
      EXPECT_EQ(started[0].step, 0);
      EXPECT_EQ(uiInfo.transparentSave.commandID, kRunning);
      EXPECT_EQ(uiInfo.transparentSave.commandStep, 2);
      break;
    case IdClass::Modeless:
      EXPECT_TRUE(old.empty());
      // The sub-command goes on at the step of the command it suspends, so its procedure must not
      // expect a call at step 0 here.
      EXPECT_EQ(started[0].step, 2);
      EXPECT_EQ(uiInfo.suspendedID, kRunning);
      EXPECT_EQ(uiInfo.suspendedStep, 2);
      break;
    case IdClass::Plain:
      EXPECT_TRUE(old.empty());
      EXPECT_EQ(started[0].step, 2);
      EXPECT_EQ(uiInfo.suspendedID, 0);
      EXPECT_EQ(uiInfo.transparentSave.commandID, 0);
      break;
  }
}

// The ids sit on the edges of the ranges: 30000 to 30999 abort, 31000 to 31999 are transparent,
// 32000 to 32199 are modeless. 33000 is plain while its neighbour 33001 aborts, so the upper group
// must not begin one too early.
INSTANTIATE_TEST_SUITE_P(Ids, PlanCommandClasses,
                         ::testing::Values(ClassCase{30000, IdClass::Aborting},
                                           ClassCase{30999, IdClass::Aborting},
                                           ClassCase{33001, IdClass::Aborting},
                                           ClassCase{45000, IdClass::Aborting},
                                           ClassCase{31000, IdClass::Transparent},
                                           ClassCase{31999, IdClass::Transparent},
                                           ClassCase{32000, IdClass::Modeless},
                                           ClassCase{32199, IdClass::Modeless},
                                           ClassCase{29999, IdClass::Plain},
                                           ClassCase{32200, IdClass::Plain},
                                           ClassCase{33000, IdClass::Plain}),
                         [](const ::testing::TestParamInfo<ClassCase>& info) {
                           // The id becomes the test's name suffix, and suffixes must be unique,
                           // so an id can be listed once.
                           return std::to_string(info.param.id);
                         });

struct RepeatCase {
  int id;
  bool repeated;
};

class PlanCommandRepeat : public PlanTest, public ::testing::WithParamInterface<RepeatCase> {};

// A command ends; a right click on empty input while idle repeats it if it is repeatable.
TEST_P(PlanCommandRepeat, RightClickOnEmptyInputRepeatsTheLastCommand) {
  const RepeatCase c = GetParam();
  Register(c.id);
  uiInfo.uiOnUserCommand(c.id);
  uiEndCommand();
  // Drops the call of the first run, so that what is left after the right click is the repeat
  // alone.
  ClearCalls();
  uiInfo.uiOnRButtonUp(0, CPoint(3, 4));
  if (c.repeated) {
    EXPECT_EQ(uiInfo.lastCommandID, c.id);
    ASSERT_EQ(CallsOf(c.id).size(), 1u);
    EXPECT_EQ(CallsOf(c.id)[0].step, 0);
  } else {
    EXPECT_TRUE(Calls().empty());
  }
}

// Repeating splits the aborting range in two: 30500 is repeated, 30501 and 30999 are not, although
// all three lie in the same class. 33001 is repeated and 33000 is not.
INSTANTIATE_TEST_SUITE_P(Ids, PlanCommandRepeat,
                         ::testing::Values(RepeatCase{30000, true}, RepeatCase{30500, true},
                                           RepeatCase{33001, true}, RepeatCase{30501, false},
                                           RepeatCase{30999, false}, RepeatCase{33000, false},
                                           RepeatCase{29999, false}),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) {
                           return std::to_string(info.param.id);
                         });

TEST_F(PlanCommands, RightClickWhileIdlePostsTheHostsMappedCommand) {
  uiMapCommandID = 4711;
  uiInfo.uiOnRButtonUp(0, CPoint());
  // The mapped command is posted, so it reaches the host's recorder when the queue is pumped and
  // not before.
  host->Pump();
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].id, 4711u);
  EXPECT_TRUE(Commands()[0].posted);
  EXPECT_EQ(Commands()[0].lParam, 0);
}

// A whole command through the view's real mouse messages: started by a left
// click while idle, dragging, confirmed, ended by its procedure.
TEST_F(PlanCommands, ProcedureSeesStepAndDragFlagThroughAWholeCommand) {
  Register(30701, [](const ProcCall& c) {
    // Step 1 is called again for moves (flag 1) and for the drag end (flag 2). Without the test
    // for UI_DRAG_NONE the drag end call would switch dragging on again.
    if (c.step == 1 && c.drag == UI_DRAG_NONE) uiSetDragFlag(UI_DRAG_ON);
    if (c.step == 3) uiEndCommand();
  });
  HWND view = host->view->m_hWnd;
  // This first click finds no command running. It starts 30701 and yields two calls, steps 0 and
  // 1; the second of them turns dragging on for the moves that follow.
  SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
  SendMessageA(view, WM_MOUSEMOVE, 0, MAKELPARAM(10, 11));
  SendMessageA(view, WM_MOUSEMOVE, 0, MAKELPARAM(12, 13));
  SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 21));
  SendMessageA(view, WM_RBUTTONUP, 0, MAKELPARAM(30, 31));

  EXPECT_THAT(Trace(Calls()), ElementsAre("30701,0,0", "30701,1,0",  // start
                                          "30701,1,1", "30701,1,1",  // moves while dragging
                                          "30701,1,2",               // drag end
                                          "30701,2,0",               // the click
                                          "30701,3,0"));             // the right click
  const std::vector<ProcCall>& calls = Calls();
  EXPECT_EQ(calls[2].kind, UI_KIND_MOVE);
  EXPECT_EQ(calls[2].moved, 1);
  EXPECT_EQ(calls[3].point.x, 12);
  EXPECT_EQ(calls[5].kind, UI_KIND_VALUE);
  EXPECT_EQ(calls[5].point.x, 20);
  // The drag end call just before has already dealt with the movement, so the click itself no
  // longer counts as moved.
  EXPECT_EQ(calls[5].moved, 0);
  EXPECT_EQ(calls[6].kind, UI_KIND_CONFIRM);
  EXPECT_EQ(calls[6].point.y, 31);
  EXPECT_EQ(uiGetCommandID(), 0);
  EXPECT_EQ(Pane(0), "命令: ");
}

TEST_F(PlanCommands, LeftClickWithoutAClickCommandStaysIdle) {
  // The same click started 30701 in the test above, where that id was registered; here nothing is
  // registered and the step stays 0 as well.
  uiInfo.uiOnLButtonDown(0, CPoint(5, 5));
  EXPECT_EQ(uiGetCommandID(), 0);
  EXPECT_EQ(uiGetCommandStep(), 0);
}

TEST_F(PlanCommands, ButtonStateFollowsTheLeftButton) {
  Register(kRunning);
  StartAt(kRunning, 1);
  uiInfo.uiOnLButtonDown(0, CPoint(5, 5));
  EXPECT_EQ(uiInfo.buttonState & 1, 1);
  // A right click in between must leave the left button's bit alone; the release of the left
  // button clears it.
  uiInfo.uiOnRButtonUp(0, CPoint(5, 5));
  EXPECT_EQ(uiInfo.buttonState, 1);
  uiInfo.uiOnLButtonUp(0, CPoint(5, 5));
  EXPECT_EQ(uiInfo.buttonState, 0);
}

TEST_F(PlanCommands, NoDragEndWithoutAMove) {
  Register(kRunning, [](const ProcCall& c) {
    if (c.step == 1) uiSetDragFlag(UI_DRAG_ON);
  });
  StartAt(kRunning, 1);
  uiInfo.uiOnLButtonDown(0, CPoint());
  // Dragging is on, but without a move there is nothing drawn to erase. The click goes straight to
  // step 2 with no "30005,1,2" before it.
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,2,0"));
}

TEST_F(PlanCommands, AbortWhileDraggingEndsTheDragThenAborts) {
  Register(kRunning, [](const ProcCall& c) {
    if (c.step == 1 && c.drag == UI_DRAG_NONE) uiSetDragFlag(UI_DRAG_ON);
  });
  StartAt(kRunning, 1);
  uiInfo.uiOnMouseMove(0, CPoint(8, 8));
  // Set by hand, so that the check below can show that the abort clears it.
  uiDragPrompt = 1;
  ClearCalls();
  uiAbortCommand();
  // The drag has to end at its own step 1 first, which erases what was drawn. Then the abort call
  // comes one step on, at 2.
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,1,2", "30005,2,3"));
  EXPECT_EQ(Calls()[1].kind, UI_KIND_COMMAND);
  EXPECT_EQ(uiGetDragFlag(), UI_DRAG_NONE);
  EXPECT_EQ(uiDragPrompt, 0);
  EXPECT_EQ(uiGetCommandID(), kRunning);  // the procedure ends itself
}

TEST_F(PlanCommands, AbortWhileIdleDoesNothing) {
  uiAbortCommand();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(uiMouseKey(), 0);
}

TEST_F(PlanCommands, PauseErasesTheRubberBandAndKeepsDragging) {
  Register(kRunning, [](const ProcCall& c) {
    if (c.step == 1 && c.drag == UI_DRAG_NONE) uiSetDragFlag(UI_DRAG_ON);
  });
  StartAt(kRunning, 1);
  uiInfo.uiOnMouseMove(0, CPoint(8, 8));
  ClearCalls();
  uiPauseCommand();
  // Pausing makes the same drag end call as an abort but stops there: no abort call follows, and
  // the drag flag stays on so that dragging can go on.
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,1,2"));
  EXPECT_EQ(uiGetDragFlag(), UI_DRAG_ON);

  // Without a fresh move the empty trace below would prove little, since a drag without a move
  // gets no drag end either.
  uiInfo.uiOnMouseMove(0, CPoint(9, 9));
  uiFirstFlag = 1;  // right after a transparent command: no drag end
  ClearCalls();
  uiPauseCommand();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(uiGetDragFlag(), UI_DRAG_ON);
}

TEST_F(PlanCommands, CtrlRightClickShowsThePopMenuOnly) {
  Register(kRunning);
  StartAt(kRunning, 2);
  uiRegisterPopMenu(200, 3);
  uiSetDragFlag(UI_DRAG_ON);
  // With Ctrl held the right click is no confirmation: the procedure is not called and step and
  // drag flag stay. The menu is requested from the view with its id, its sub-menu and the click
  // point.
  uiInfo.uiOnRButtonUp(MK_CONTROL, CPoint(40, 50));
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(uiGetCommandStep(), 2);
  EXPECT_EQ(uiGetDragFlag(), UI_DRAG_ON);
  ASSERT_EQ(host->view->m_popMenuRequests.size(), 1u);
  EXPECT_EQ(host->view->m_popMenuRequests[0].menu, 200u);
  EXPECT_EQ(host->view->m_popMenuRequests[0].sub, 3);
  EXPECT_EQ(host->view->m_popMenuRequests[0].point.x, 40);
}

// Transparent commands.

TEST_F(PlanCommands, TransparentCommandSavesAndReturns) {
  Register(kRunning);
  Register(31005, [](const ProcCall& c) {
    if (c.step == 1) uiEndCommand();
  });
  StartAt(kRunning, 2);
  // A text other than the idle prompt, so that its return after the transparent command can be
  // told from a plain reset.
  uiPrompt(const_cast<char*>("指定第二点"));
  uiInfo.uiOnUserCommand(31005);
  EXPECT_EQ(Pane(0), "命令: ");  // a fresh prompt for the transparent command
  uiInfo.uiOnLButtonDown(0, CPoint());
  // The click moves 31005 to step 1, where it ends itself. 30005 gets its id, step and prompt back
  // without being called.
  EXPECT_THAT(Trace(Calls()), ElementsAre("31005,0,0", "31005,1,0"));
  EXPECT_EQ(uiGetCommandID(), kRunning);
  EXPECT_EQ(uiGetCommandStep(), 2);
  EXPECT_EQ(Pane(0), "指定第二点");
  EXPECT_EQ(uiFirstFlag, 1);
  EXPECT_EQ(uiInfo.transparentSave.commandID, 0);
}

TEST_F(PlanCommands, TransparentInsideTransparentIsNotSaved) {
  Register(kRunning);
  Register(31005);
  Register(31006, [](const ProcCall& c) {
    if (c.step == 1) uiEndCommand();
  });
  StartAt(kRunning, 2);
  uiInfo.uiOnUserCommand(31005);
  uiInfo.uiOnUserCommand(31006);
  // The second transparent command replaces the first but leaves the save alone. When 31006 ends,
  // control goes back to 30005, and 31005 is not resumed.
  EXPECT_EQ(uiInfo.transparentSave.commandID, kRunning);
  uiInfo.uiOnLButtonDown(0, CPoint());
  EXPECT_EQ(uiGetCommandID(), kRunning);
  EXPECT_EQ(uiGetCommandStep(), 2);
}

TEST_F(PlanCommands, TransparentCommandErasesTheRubberBandOfTheInterruptedOne) {
  Register(kRunning, [](const ProcCall& c) {
    if (c.step == 1 && c.drag == UI_DRAG_NONE) uiSetDragFlag(UI_DRAG_ON);
  });
  Register(31005);
  StartAt(kRunning, 1);
  uiInfo.uiOnMouseMove(0, CPoint(8, 8));
  ClearCalls();
  uiInfo.uiOnUserCommand(31005);
  // The drag end must reach 30005 while it is still the current command, so it comes before the
  // first call of 31005.
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,1,2", "31005,0,0"));
  EXPECT_EQ(uiInfo.transparentSave.dragFlag, UI_DRAG_ON);
}

TEST_F(PlanCommands, AbortingIdDuringATransparentCommandAbortsTheInterruptedOne) {
  Register(kRunning);
  Register(31005);
  Register(30006);
  StartAt(kRunning, 2);
  uiInfo.uiOnUserCommand(31005);
  ClearCalls();
  uiInfo.uiOnUserCommand(30006);
  // The abort goes past the transparent 31005, which gets no call, to the saved command: 30005
  // stood at step 2 and is told at step 3.
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,3,3", "30006,0,0"));
  EXPECT_EQ(uiInfo.transparentSave.commandID, 0);
}

// Modeless sub-commands.

TEST_F(PlanCommands, ModelessSubCommandSuspendsAndResumes) {
  Register(kRunning);
  Register(32002, [](const ProcCall& c) {
    if (c.step == 3) uiResetCurCommand();
  });
  StartAt(kRunning, 2);
  uiInfo.uiOnUserCommand(32002);
  uiInfo.uiOnLButtonDown(0, CPoint());
  // 32002 takes over step 2 and the click moves it to 3, where it resets itself. The reset resumes
  // 30005 from its saved step 2, and its next call is step 3.
  EXPECT_THAT(Trace(Calls()), ElementsAre("32002,2,0", "32002,3,0", "30005,3,0"));
  EXPECT_EQ(uiGetCommandID(), kRunning);
  EXPECT_EQ(uiInfo.suspendedID, 0);
}

TEST_F(PlanCommands, RightClickEndsTheSubCommandAndGoesToTheResumedOne) {
  Register(kRunning);
  Register(32002);
  StartAt(kRunning, 2);
  uiInfo.uiOnUserCommand(32002);
  uiInfo.uiOnRButtonUp(0, CPoint(7, 7));
  // The trace is that of the test above, but here the sub-command does not reset itself. The right
  // click ends it and then serves as the confirmation for 30005.
  EXPECT_THAT(Trace(Calls()), ElementsAre("32002,2,0", "32002,3,0", "30005,3,0"));
  EXPECT_EQ(Calls()[2].kind, UI_KIND_CONFIRM);
  EXPECT_EQ(uiGetCommandID(), kRunning);
}

TEST_F(PlanCommands, AbortingIdAbortsTheSubCommandAndTheSuspendedOne) {
  Register(kRunning);
  Register(32002);
  Register(30006);
  StartAt(kRunning, 2);
  uiInfo.uiOnUserCommand(32002);
  ClearCalls();
  uiInfo.uiOnUserCommand(30006);
  // The sub-command gets a plain call at step 3 with no abort flag; the abort flag goes to the
  // suspended 30005. Its step is 4, not the 3 it would get with nothing suspended.
  EXPECT_THAT(Trace(Calls()), ElementsAre("32002,3,0", "30005,4,3", "30006,0,0"));
  EXPECT_EQ(uiInfo.suspendedID, 0);
}

TEST_F(PlanCommands, SubCommandOfThePopMenuLetterSGoesBackWithoutACall) {
  Register(kRunning);
  Register(32008);
  StartAt(kRunning, 2);
  uiInfo.uiOnUserCommand(32008);
  ClearCalls();
  // For 32008 the return is silent: 30005 stays at step 2 and waits for its next event, whereas
  // after 32002 it is called at once.
  uiResetCurCommand();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(uiGetCommandID(), kRunning);
  EXPECT_EQ(uiGetCommandStep(), 2);
}

TEST_F(PlanCommands, ResetOverABackedUpSubCommandStarts1022) {
  Register(32002);
  Register(1022);
  uiInfo.uiOnUserCommand(32002);
  uiBackupCommand();
  ClearCalls();
  uiResetCurCommand();
  // 32002 began while idle, so there is no suspended command to return to. With the backup in
  // place the reset starts 1022 instead, at step -1 rather than 0.
  EXPECT_THAT(Trace(Calls()), ElementsAre("1022,-1,0"));
}

// Aborts, restart and the suspended command.

TEST_F(PlanCommands, AbortCurrentCommandUnwindsEverything) {
  Register(kRunning);
  Register(32002);
  Register(31005);
  StartAt(kRunning, 2);
  uiInfo.uiOnUserCommand(32002);  // suspends 30005
  uiInfo.uiOnUserCommand(31005);  // interrupts 32002
  // Pick mode is switched on so that the abort has something to clear.
  uiSetPickMode();
  ClearCalls();
  uiAbortCurrentCommand();
  // Three commands are stacked here, yet the outermost one alone hears of the abort, at step 4.
  // The procedures of 32002 and 31005 must not rely on a last call to clean up.
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,4,3"));
  EXPECT_EQ(uiGetCommandID(), 0);
  EXPECT_EQ(uiPickMode, 0);
  EXPECT_EQ(uiInfo.suspendedID, 0);
}

TEST_F(PlanCommands, AbortModCommandKeepsTheIdForRestart) {
  Register(kRunning);
  StartAt(kRunning, 2);
  uiAbortModCommand();
  EXPECT_EQ(uiGetCommandID(), 0);
  EXPECT_EQ(uiInfo.restartID, kRunning);
  // Drops whatever the abort recorded, so that the trace holds the restart alone: it begins at
  // step 0, not at the old step 2.
  ClearCalls();
  uiRestartCommand();
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,0,0"));
}

TEST_F(PlanCommands, ExeLastCommandCallsTheSuspendedOneOnce) {
  Register(kRunning);
  Register(32002);
  StartAt(kRunning, 2);
  uiInfo.uiOnUserCommand(32002);
  ClearCalls();
  uiExeLastCommand();
  // 30005 is called at the step it was suspended with, without moving on, and 32002 remains the
  // current command.
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,2,0"));
  EXPECT_EQ(uiGetCommandID(), 32002);
}

}  // namespace
