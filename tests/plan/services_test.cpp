// Pick mode, pop menus, the modified flag, the command backup and the
// notifications of the main window.
#include <string.h>

#include "plan_fixture.h"

namespace {

using ::testing::ElementsAre;

// Reaches the snap mode box through the host's frame, not through uiInfo, so the helpers still
// work in tests that clear uiInfo.mainFrame.
class PlanServices : public PlanTest {
 protected:
  HWND SnapBox() const { return GetDlgItem(host->frame->m_wndStatusBar.m_hWnd, IDC_SNAP_MODE); }
  int SnapSelection() const { return static_cast<int>(SendMessageA(SnapBox(), CB_GETCURSEL, 0, 0)); }
};

TEST_F(PlanServices, PickModeNotifiesTheHostInOrder) {
  uiSnapMode = 2;
  // The variable and the box are set separately, because assigning uiSnapMode does not move the
  // selection.
  SendMessageA(SnapBox(), CB_SETCURSEL, 2, 0);
  uiSetPickMode();
  ASSERT_EQ(Commands().size(), 3u);
  // uiNotifyModalBegin and uiNotifyModalEnd use 39826 and 39827 as well, but here all three are
  // sent, so they are recorded before uiSetPickMode returns.
  EXPECT_THAT(host->frame->m_recorder.Ids(), ElementsAre(39826u, 39828u, 39827u));
  for (const RecordedCommand& c : Commands()) {
    EXPECT_FALSE(c.posted) << c.id;
    EXPECT_EQ(c.lParam, 0);
  }
  EXPECT_EQ(uiPickMode, 1);
  EXPECT_EQ(uiOldSnapMode, 2);
  EXPECT_EQ(uiSnapMode, 0);
  EXPECT_EQ(SnapSelection(), 0);
  EXPECT_FALSE(IsWindowEnabled(SnapBox()));

  host->frame->m_recorder.Clear();
  // The second call must do nothing: saving the snap mode again would replace the stored 2 with
  // the current 0, and the restore below would lose it.
  uiSetPickMode();  // already on
  EXPECT_TRUE(Commands().empty());

  uiRestorePickMode();
  EXPECT_EQ(uiPickMode, 0);
  EXPECT_EQ(uiSnapMode, 2);
  EXPECT_EQ(SnapSelection(), 2);
  EXPECT_TRUE(IsWindowEnabled(SnapBox()));
  // Posted commands would be recorded only now, so the empty list shows that restoring neither
  // sends nor posts one.
  host->Pump();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(PlanServices, RestorePickModeOutsidePickModeDoesNothing) {
  uiSnapMode = 1;
  // Differs from the current mode, so a restore that ignored uiPickMode would show up as 3.
  uiOldSnapMode = 3;
  uiRestorePickMode();
  EXPECT_EQ(uiSnapMode, 1);
}

TEST_F(PlanServices, ACommandIdEndsPickMode) {
  Register(30005);
  uiSnapMode = 3;
  uiSetPickMode();
  // Starting a command restores the snap mode as uiRestorePickMode does, without the caller asking
  // for it.
  uiInfo.uiOnUserCommand(30005);
  EXPECT_EQ(uiPickMode, 0);
  EXPECT_EQ(uiSnapMode, 3);
}

TEST_F(PlanServices, RegisterPopMenu) {
  struct {
    unsigned menu;
    int sub;
    unsigned expectedMenu;
    int expectedSub;
  } cases[] = {{0, 5, 135, 0}, {135, 5, 135, 0}, {200, 5, 200, 5}};
  // Menu 0 stands for 135, and 135 takes submenu 0 whatever was passed. Another menu, such as 200,
  // keeps its own submenu.
  for (auto& c : cases) {
    uiRegisterPopMenu(c.menu, c.sub);
    EXPECT_EQ(uiInfo.popMenuID, c.expectedMenu) << c.menu;
    EXPECT_EQ(uiInfo.popMenuSub, c.expectedSub) << c.menu;
  }
  uiEndCommand();  // a reset clears the registration
  EXPECT_EQ(uiInfo.popMenuID, 0u);
}

TEST_F(PlanServices, PopToolMenuGoesToTheViewsPreTranslation) {
  // Menu 0 is turned down with 0 and makes no request; unlike in uiRegisterPopMenu, it is not
  // replaced by 135.
  EXPECT_EQ(uiPopToolMenu(0, 3, CPoint(1, 2)), 0);
  EXPECT_TRUE(host->view->m_popMenuRequests.empty());
  EXPECT_EQ(uiPopToolMenu(163, 4, CPoint(7, 8)), 1);
  ASSERT_EQ(host->view->m_popMenuRequests.size(), 1u);
  const PopMenuRequest& r = host->view->m_popMenuRequests[0];
  EXPECT_EQ(r.hwnd, host->view->m_hWnd);
  EXPECT_EQ(r.menu, 163u);
  EXPECT_EQ(r.sub, 4);
  EXPECT_EQ(r.point.x, 7);
  EXPECT_EQ(r.point.y, 8);
  host->Pump();
  EXPECT_TRUE(Commands().empty());  // handed over directly, never posted
}

TEST_F(PlanServices, PopMenuBackupAndRestore) {
  uiRegisterPopMenu(163, 0);
  uiBackupCurPopMenu();
  uiRegisterPopMenu(200, 2);
  // Restoring also resets the pick status, so a nonzero value is needed here to make that visible.
  uiPickStatus = 4;
  uiRestoreCurPopMenu();
  EXPECT_EQ(uiInfo.popMenuID, 163u);
  EXPECT_EQ(uiPickStatus, 0);
}

TEST_F(PlanServices, ModifiedFlag) {
  struct {
    int templateStatus;
    std::vector<int> flags;
    int saveTime, cardModified, templateModified;
  } cases[] = {
      {0, {1, 1}, 2, 1, 0},
      {0, {1, 1, 0}, 0, 0, 0},
      {0, {1, 2}, 0, 2, 0},
      {1, {1, 1}, 0, 0, 1},
  };
  // Flag 1 sets the modified variable and counts up the save time, so {1, 1} gives 2. Flags 0 and
  // 2 are stored as they are and put the count back to 0: {1, 2} goes from 1 to 0. In template
  // status the template's variable is set instead and the count stays 0.
  for (auto& c : cases) {
    IsTemplateStatus = c.templateStatus;
    TemIsModified = CardIsModified = AdmCardSaveTime = 0;
    host->document.m_modifiedCalls.clear();
    for (int flag : c.flags) uiSetModifiedFlag(flag);
    EXPECT_EQ(AdmCardSaveTime, c.saveTime);
    EXPECT_EQ(CardIsModified, c.cardModified);
    EXPECT_EQ(TemIsModified, c.templateModified);
    // The document receives each flag unchanged and in order, in template status too. BOOL is an
    // int, so the 2 survives.
    EXPECT_EQ(host->document.m_modifiedCalls, std::vector<BOOL>(c.flags.begin(), c.flags.end()));
  }
}

TEST_F(PlanServices, BackupAndRestoreACommand) {
  Register(30005);
  // Also clears the recorded calls, which the check for no calls at the end depends on.
  StartAt(30005, 2);
  uiPrompt(const_cast<char*>("指定半径"));
  strcpy(uiInfo.inputBuffer, "12");
  uiSetDragFlag(UI_DRAG_ON);
  uiBackupCommand();
  EXPECT_EQ(uiGetCommandID(), 30005);  // the caller sets the next command
  EXPECT_EQ(uiGetDragFlag(), UI_DRAG_NONE);
  EXPECT_STREQ(uiInfo.inputBuffer, "");
  EXPECT_EQ(Pane(0), "命令: ");

  // Overwrites the id and step, so the values checked below can only come from the backup.
  uiSetCommandID(30006);
  uiSetCommandStep(7);
  uiRestoreCommand();
  EXPECT_EQ(uiGetCommandID(), 30005);
  EXPECT_EQ(uiGetCommandStep(), 2);
  EXPECT_EQ(uiGetDragFlag(), UI_DRAG_ON);
  EXPECT_STREQ(uiInfo.inputBuffer, "12");
  EXPECT_EQ(Pane(0), "指定半径");
  EXPECT_EQ(uiInfo.backupID, 0);
  EXPECT_TRUE(Calls().empty());  // an ordinary command is not called
}

TEST_F(PlanServices, RestoringAModelessSubCommandCallsItOnce) {
  Register(32003);
  uiInfo.uiOnUserCommand(32003);
  uiBackupCommand();
  // Takes the id away from the interpreter, so the call counted below follows from the restored
  // one.
  uiSetCommandID(0);
  ClearCalls();
  uiRestoreCommand();
  ASSERT_EQ(CallsOf(32003).size(), 1u);
  EXPECT_EQ(CallsOf(32003)[0].kind, UI_KIND_MOVE);
}

TEST_F(PlanServices, AnAbortingIdPutsTheBackedUpCommandBackAndAbortsIt) {
  Register(30005);
  Register(30006);
  Register(30007);
  StartAt(30005, 2);
  uiBackupCommand();
  uiSetCommandID(30006);
  ClearCalls();
  uiInfo.uiOnUserCommand(30007);
  // The backed-up command returns from step 2 and gets one call with step 3 and drag 3, then the
  // new command starts at 0,0. 30006, which was current, is not called at all.
  EXPECT_THAT(Trace(Calls()), ElementsAre("30005,3,3", "30007,0,0"));
  EXPECT_EQ(uiInfo.backupID, 0);
}

TEST_F(PlanServices, NotificationsOfTheMainWindow) {
  uiNotifyModalBegin();
  EXPECT_THAT(host->frame->m_recorder.Ids(), ElementsAre(39826u));  // sent: already there
  // The remaining three are posted. The nonzero result reports that posting worked, and they are
  // recorded in this order once Pump has run.
  EXPECT_NE(uiNotifyModalEnd(), 0);
  EXPECT_NE(uiPostCmd39829(), 0);
  EXPECT_NE(uiPostCmd39833(), 0);
  host->Pump();
  EXPECT_THAT(host->frame->m_recorder.Ids(), ElementsAre(39826u, 39827u, 39829u, 39833u));
  const std::vector<RecordedCommand>& c = Commands();
  EXPECT_FALSE(c[0].posted);
  for (size_t i = 1; i < c.size(); ++i) EXPECT_TRUE(c[i].posted) << c[i].id;
  for (const RecordedCommand& r : c) EXPECT_EQ(r.lParam, 0);
}

}  // namespace

namespace {

// Before the host stored its frame, view and document, the services change
// the interpreter's and the host's variables but touch no window.
TEST_F(PlanServices, WithoutHostObjectsNothingIsTouched) {
  // Only the interpreter's pointers are cleared; the host and its windows live on, so the test can
  // see that they were left alone.
  uiInfo.mainFrame = nullptr;
  uiInfo.view = nullptr;
  uiInfo.document = nullptr;
  uiSnapMode = 2;
  uiSetPickMode();
  EXPECT_EQ(uiPickMode, 1);
  EXPECT_EQ(SnapSelection(), 0);
  // With a frame, pick mode disables the box; here it stays enabled although uiPickMode is 1.
  EXPECT_TRUE(IsWindowEnabled(SnapBox()));
  uiRestorePickMode();
  EXPECT_EQ(uiSnapMode, 2);

  EXPECT_EQ(uiPopToolMenu(200, 1, CPoint()), 0);
  uiSetModifiedFlag(1);
  // The variable is set even without a document; only the notification is skipped.
  EXPECT_EQ(CardIsModified, 1);
  EXPECT_TRUE(host->document.m_modifiedCalls.empty());

  CClientDC dc(host->view);
  // The mapping mode is set on the device context even when no view is passed.
  uiInfo.uiOnPrepareDC(&dc, nullptr);
  EXPECT_EQ(dc.GetMapMode(), MM_ISOTROPIC);
}

}  // namespace
