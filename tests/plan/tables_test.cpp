// Registration, removal and lookup in the seven tables.
#include "plan_fixture.h"

namespace {

// The tests fill the command tables through the uiDef functions, look entries up through the
// uiInfo members and take them out with the uiDelete functions. Name and key lookups answer the
// stored id, or 0 when nothing matches. Procedures are checked by running them: uiOnUserCommand
// gets an id, and the recorded calls or the step a procedure leaves behind show which one ran.
class PlanTables : public PlanTest {};

void DefineName(void (*define)(cmdd_item*), const char* name, int id) {
  // The item lives only for this call, so a define function can't keep its address; it has to take
  // over what it needs before it returns.
  cmdd_item item = {const_cast<char*>(name), id};
  define(&item);
}

TEST_F(PlanTables, FirstProcedureOfAnIdRunsUntilDeleted) {
  Register(40001);
  // Both procedures share one id, so this one marks its run with step 99. Step 0 after the first
  // command shows it was not reached; after the delete the call count stays at 1 and the step
  // becomes 99.
  f_item second = {40001, [](int*, int*) { uiSetCommandStep(99); }};
  uiDefFunc(&second);
  uiInfo.uiOnUserCommand(40001);
  EXPECT_EQ(CallsOf(40001).size(), 1u);
  EXPECT_EQ(uiGetCommandStep(), 0);

  uiDeleteFunc(40001);
  uiInfo.uiOnUserCommand(40001);
  EXPECT_EQ(CallsOf(40001).size(), 1u);
  EXPECT_EQ(uiGetCommandStep(), 99);
}

TEST_F(PlanTables, ProceduresBelow33000AreNeverDeleted) {
  // The two ids sit on either side of the limit: after both deletes 32999 still gets its call,
  // 33000 gets none.
  Register(32999);
  Register(33000);
  uiDeleteFunc(32999);
  uiDeleteFunc(33000);
  uiInfo.uiOnUserCommand(32999);
  uiInfo.uiOnUserCommand(33000);
  EXPECT_EQ(CallsOf(32999).size(), 1u);
  EXPECT_EQ(CallsOf(33000).size(), 0u);
  EXPECT_EQ(uiGetCommandID(), 0);  // 33000 has no procedure any more: the command ended
}

TEST_F(PlanTables, NamesAreFoundAndRemovedIgnoringCase) {
  DefineName(uiDefCmdUserID, "Line", 30010);
  DefineName(uiDefCmdCommandID, "Save", 57603);
  DefineName(uiDefRCmdUserID, "'Grid", 31040);
  DefineName(uiDefRCmdCommandID, "'Snap", 4100);
  EXPECT_EQ(uiInfo.uiExeCmdUserID("LINE"), 30010);
  EXPECT_EQ(uiInfo.uiExeCmdUserID("line"), 30010);
  EXPECT_EQ(uiInfo.uiExeCmdCommandID("sAVE"), 57603);
  EXPECT_EQ(uiInfo.uiExeRCmdUserID("'GRID"), 31040);
  EXPECT_EQ(uiInfo.uiExeRCmdCommandID("'snap"), 4100);
  // A lookup needs the whole name; the prefix "Lin" does not match "Line".
  EXPECT_EQ(uiInfo.uiExeCmdUserID("Lin"), 0);
  EXPECT_EQ(uiInfo.uiExeCmdUserID("Save"), 0);  // each table on its own

  uiDeleteCmdUserID("LINE");
  uiDeleteCmdCommandID("save");
  uiDeleteRCmdUserID("'grid");
  uiDeleteRCmdCommandID("'SNAP");
  EXPECT_EQ(uiInfo.uiExeCmdUserID("Line"), 0);
  EXPECT_EQ(uiInfo.uiExeCmdCommandID("Save"), 0);
  EXPECT_EQ(uiInfo.uiExeRCmdUserID("'Grid"), 0);
  EXPECT_EQ(uiInfo.uiExeRCmdCommandID("'Snap"), 0);
}

TEST_F(PlanTables, TheTableKeepsItsOwnCopyOfTheName) {
  char name[] = "Circle";
  DefineName(uiDefCmdUserID, name, 30011);
  strcpy(name, "Other");
  EXPECT_EQ(uiInfo.uiExeCmdUserID("circle"), 30011);
}

TEST_F(PlanTables, OnlyTheFirstDuplicateIsRemoved) {
  DefineName(uiDefCmdUserID, "Arc", 30012);
  DefineName(uiDefCmdUserID, "ARC", 30013);
  EXPECT_EQ(uiInfo.uiExeCmdUserID("arc"), 30012);
  uiDeleteCmdUserID("arc");
  EXPECT_EQ(uiInfo.uiExeCmdUserID("arc"), 30013);

  key_item a = {'k', 30020}, b = {'k', 30021};
  uiDefHotUserID(&a);
  uiDefHotUserID(&b);
  uiDeleteHotUserID('k');
  EXPECT_EQ(uiInfo.uiExeHotUserID('k'), 30021);
}

TEST_F(PlanTables, KeysOfSystemAndUserCommands) {
  key_item system = {'s', 57603}, user = {'u', 30022};
  uiDefHotCommandID(&system);
  uiDefHotUserID(&user);
  EXPECT_EQ(uiInfo.uiExeHotCommandID('s'), 57603);
  EXPECT_EQ(uiInfo.uiExeHotCommandID('u'), 0);
  EXPECT_EQ(uiInfo.uiExeHotUserID('u'), 30022);
  uiDeleteHotCommandID('s');
  EXPECT_EQ(uiInfo.uiExeHotCommandID('s'), 0);
}

TEST_F(PlanTables, ExeCommandWithoutIdDoesNothingAndWithoutProcedureResets) {
  uiSetCommandStep(5);
  uiExecuteCommand();  // no command: nothing, not even a reset
  EXPECT_EQ(uiGetCommandStep(), 5);

  // Step 5 is still set from above, so the zero step below shows a real reset.
  uiSetCommandID(40002);  // nothing registered under it
  uiPrompt(const_cast<char*>("选择点"));
  uiContinueCommand();
  EXPECT_EQ(uiGetCommandID(), 0);
  EXPECT_EQ(uiGetCommandStep(), 0);
  EXPECT_EQ(Pane(0), "命令: ");
}

TEST_F(PlanTables, InitialKeepsTheTablesAndClearsTheHost) {
  Register(30005);
  DefineName(uiDefCmdUserID, "Line", 30010);
  // The ids get values other than 0 first, so the zeros below come from uiInitial.
  StartAt(30005, 2);
  uiInfo.lastCommandID = 30005;
  uiInfo.suspendedID = 30005;
  uiInitial();
  EXPECT_EQ(uiGetCommandID(), 0);
  EXPECT_EQ(uiInfo.lastCommandID, 0);
  EXPECT_EQ(uiInfo.suspendedID, 0);
  EXPECT_EQ(uiGetDocument(), nullptr);
  EXPECT_EQ(uiGetView(), nullptr);
  EXPECT_EQ(uiGetMainFrame(), nullptr);
  EXPECT_EQ(uiInfo.uiExeCmdUserID("line"), 30010);
  // The procedure table survives as well: the id reaches its procedure although document, view and
  // frame are null by now.
  uiInfo.uiOnUserCommand(30005);
  EXPECT_EQ(CallsOf(30005).size(), 1u);
}

}  // namespace
