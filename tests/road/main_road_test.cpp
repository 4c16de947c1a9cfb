// The main road through the real engine: a theme package built into windows,
// clicks running scripts, closing, host messages, devices, popup, switch.
#include <windows.h>

#include <algorithm>

#include "road_fixture.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {
// Drives a built theme from outside, as a host and a user would: messages go to the real windows,
// clicks run the theme's scripts, and the session's log shows which scripts ran, joined by "|" in
// the order they ran. Sent messages are answered before the call returns, so their effect is
// checked at once; posted ones and those that work with a delay need the session to pump. Dialogs
// and popups come from the manager by id, and the tests follow them until their windows are gone.
// A theme switch and the release of the engine are followed in the same way.
const wchar_t kPhone[] = L"\\\\?\\USB#Vid_05c6&Pid_9018#1234ABCD#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
// The ids of the path above are joined with a "0x" before each, and the serial number is the part
// between its second and third "#".
const wchar_t kPhoneXml[] =
    L"<root CmdTye=\"\"><item name=\"DeviceID\" value=\"0x05c6_0x9018\" /> "
    L"<item name=\"SerialNum\" value=\"1234ABCD\" /> </root>";
}  // namespace

TEST_F(RoadTest, TheTreeIsBuiltAndControlsAreFoundByIdFromTheHostAndFromScripts) {
  ASSERT_NE(Main(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Main()));
  for (const wchar_t* id : {L"ok", L"plain", L"strip", L"a", L"b", L"c", L"off"})
    EXPECT_NE(session_->Control(L"MainDlg", id).p_, nullptr) << id;
  HWND none = reinterpret_cast<HWND>(1);
  CComBSTR ok(L"ok");
  // The id of a control is no window id: the lookup above finds "ok", yet asking for its window
  // fails.
  EXPECT_EQ(session_->Engine()->GetWindowByWndID(ok, &none), E_FAIL);
  // The script of a click reaches another control by its id.
  CComPtr<IUIBaseControl> plain = session_->Control(L"MainDlg", L"plain");
  CComBSTR script(L"Log(MainDlg.child('strip').tooltip)");
  CComPtr<IUIControl> plainControl = ControlOf(L"plain");
  // The script is attached to a control that has no "onclick" of its own, so the log entry can
  // only come from here.
  plainControl->SetAttribute(L"onclick", script);
  Click(140, 20);
  EXPECT_EQ(Log(), L"A strip of five frames");
}

TEST_F(RoadTest, AClickRunsTheOnclickScriptOnlyWhenReleasedInside) {
  Click(20, 20);
  EXPECT_EQ(Log(), L"ok");
  Click(20, 20, 300, 250);  // released outside: no script
  EXPECT_EQ(Log(), L"ok");
  Click(140, 20);  // a button without "onclick"
  EXPECT_EQ(Log(), L"ok");
}

TEST_F(RoadTest, TheCloseBoxAsksCanCloseAppAndLeavesTheWindow) {
  // The close command only asks the script; the window is still there afterwards.
  SendMessageW(Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(Log(), L"CanCloseApp");
  EXPECT_TRUE(IsWindow(Main()));
  SendMessageW(Main(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(350, 250));
  EXPECT_EQ(Log(), L"CanCloseApp|MaxMainWindow");
  SendMessageW(Main(), WM_DISPLAYCHANGE, 32, 0);
  EXPECT_EQ(Log(), L"CanCloseApp|MaxMainWindow|MaxMainWindow");
}

TEST_F(RoadTest, HostMessagesOfTheRangeReachTheHandler) {
  HostMessageHandler* handler = session_->Factory()->LastHandler();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(SendMessageW(Main(), 0x1400, 1, 2), 0);
  // The answers expected are offsets from 0x1400, so 0x1500 gives 0x100. It is the last number of
  // the range: 0x1501 and 0x13FF fall just outside and are not recorded, which leaves two
  // messages.
  EXPECT_EQ(SendMessageW(Main(), 0x1500, 3, 4), 0x100);
  SendMessageW(Main(), 0x1501, 5, 6);
  SendMessageW(Main(), 0x13FF, 7, 8);
  ASSERT_EQ(handler->Messages().size(), 2u);
  EXPECT_EQ(handler->Messages()[0].msg, 0x1400u);
  EXPECT_EQ(handler->Messages()[0].wParam, 1u);
  EXPECT_EQ(handler->Messages()[0].windowId, L"MainDlg");
  EXPECT_EQ(handler->Messages()[1].lParam, 4);
  // The engine sends to the main window on the host's behalf.
  CComBSTR data(L"note");
  LONG result = -1;
  EXPECT_EQ(session_->Engine()->ShowNotification(data, 0x1402, nullptr, &result), S_OK);
  // The handler's answer comes back through the out parameter: 0x1402 - 0x1400 = 2.
  EXPECT_EQ(result, 2);
  EXPECT_EQ(session_->Engine()->WindowMsg(0x1403, 0, 0, nullptr), S_OK);
  EXPECT_EQ(handler->Messages().size(), 4u);
}

TEST_F(RoadTest, ARemovedDeviceIsReportedOnceAfterTheDelayWithItsXml) {
  // Without a path the message is refused and starts no report.
  EXPECT_EQ(SendMessageW(Main(), 0x793, 1, 0), static_cast<LRESULT>(E_FAIL));
  const DWORD start = GetTickCount();
  // The message is posted, so its path is read only after this call has returned.
  PostMessageW(Main(), 0x793, 1, HeapPath(kPhone));
  ASSERT_TRUE(session_->PumpUntil(10000, [&] { return !Log().empty(); }));
  // Unsigned subtraction gives the right span even if the tick count wraps to 0 in between.
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_GE(elapsed, 4000u);  // whole seconds: more than five of them have begun
  EXPECT_EQ(Log(), kPhoneXml);
  // The condition is never true, so this pumps for the full time and gives a second report the
  // chance to show up.
  session_->PumpUntil(1500, [] { return false; });
  EXPECT_EQ(Log(), kPhoneXml);  // once
}

TEST_F(RoadTest, AnArrivalWithinTheDelayCancelsTheReportButNotAnotherDevicesOne) {
  // Two devices of one vendor, removed together: both are reported unless
  // they come back; paths without "USB" or with "VID_" are ignored.
  const wchar_t second[] = L"\\\\?\\USB#Vid_05c6&Pid_9018#5678EFGH#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
  const wchar_t third[] = L"\\\\?\\USB#Vid_05c6&Pid_9019#1234ABCD#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
  PostMessageW(Main(), 0x793, 1, HeapPath(kPhone));
  PostMessageW(Main(), 0x793, 1, HeapPath(second));
  PostMessageW(Main(), 0x793, 1, HeapPath(third));
  PostMessageW(Main(), 0x793, 1, HeapPath(L"\\\\?\\USB#VID_05c6&PID_9018#1#{x}"));
  PostMessageW(Main(), 0x793, 1, HeapPath(L"\\\\?\\HID#Vid_05c6&Pid_9018#1#{x}"));
  // The removals have to be handled before the wait, because Sleep dispatches no messages. The
  // arrival then comes about a second later, while the reports are still pending.
  session_->Pump();
  Sleep(1000);
  // wParam 0 means arrival, 1 removal.
  PostMessageW(Main(), 0x793, 0, HeapPath(kPhone));  // back again
  session_->PumpUntil(9000, [] { return false; });
  std::wstring log = Log();
  // The third device has the same serial number, so this search depends on order: its removal is
  // posted after the second one's, its report comes last, and no "|" follows it.
  EXPECT_EQ(log.find(L"1234ABCD\" /> </root>|"), std::wstring::npos) << "the returned phone was reported";
  EXPECT_NE(log.find(L"value=\"5678EFGH\""), std::wstring::npos) << log;
  EXPECT_NE(log.find(L"value=\"0x05c6_0x9019\""), std::wstring::npos) << log;
  // Only product and serial number together name the returned phone, since the second device
  // shares its ids and the third its serial number.
  EXPECT_EQ(log.find(L"0x05c6_0x9018\" /> <item name=\"SerialNum\" value=\"1234ABCD"), std::wstring::npos) << log;
  // Reports are separated by "|", so two of them hold one.
  EXPECT_EQ(std::count(log.begin(), log.end(), L'|'), 1) << log;  // two reports
}

TEST_F(RoadTest, ThePopupSlidesUpAtTheRightOfTheWorkAreaAndCloses) {
  CComPtr<IUIBaseControl> made;
  CComBSTR id(L"popup");
  ASSERT_EQ(session_->Manager()->getcontrol(id, 1, &made), S_OK);
  CComQIPtr<ITooltipWnd> popup(made);
  ASSERT_TRUE(popup);
  CComQIPtr<IUIWindow> window(popup);
  HWND hwnd = window->GetHWND();
  ASSERT_NE(hwnd, nullptr);
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_EQ(popup->showwindow(1), S_OK);
  // The popup moves while messages are pumped, so its place is polled: the bottom edge must be
  // inside the work area and the top more than 60 pixels above the area's bottom.
  ASSERT_TRUE(session_->PumpUntil(3000, [&] {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r.bottom <= area.bottom && r.top < area.bottom - 60;
  }));
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.right - r.left, 120);
  EXPECT_EQ(r.left, (area.right - area.left) - 120);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(popup->close(), S_OK);
  // The window may still exist when close returns, so the loop runs until it is gone.
  ASSERT_TRUE(session_->PumpUntil(2000, [&] { return !IsWindow(hwnd); }));
  // The smart pointer keeps the object alive without its window, and its calls then answer E_FAIL.
  EXPECT_EQ(popup->showwindow(1), E_FAIL);  // no window any more
  EXPECT_EQ(popup->DoModal(), E_FAIL);
  EXPECT_TRUE(IsWindow(Main()));
}

TEST_F(RoadTest, AModalDialogGivesTheStartWindowBackHoweverItIsClosed) {
  CComPtr<IUIBaseControl> second;
  CComBSTR id(L"Second");
  ASSERT_EQ(session_->Manager()->getcontrol(id, 2, &second), S_OK);
  CComQIPtr<IUIDialog> dialog(second);
  ASSERT_TRUE(dialog);
  HWND hwnd = session_->Hwnd(L"Second");
  ASSERT_NE(hwnd, nullptr);
  // This call returns while the dialog is still open, unlike the popup's DoModal, so the disabled
  // start window can be checked here.
  EXPECT_EQ(dialog->domodel(), S_OK);
  EXPECT_FALSE(IsWindowEnabled(Main()));
  SendMessageW(hwnd, WM_CLOSE, 0, 0);  // not through close()
  session_->Pump();
  EXPECT_TRUE(IsWindowEnabled(Main()));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(IsWindow(Main()));
  EXPECT_FALSE(session_->TakeQuit());  // only the start window ends the loop
}

TEST_F(RoadTest, ADialogHasTheLibrarysIconWhetherHiddenOrShownAndTheHostCanReplaceIt) {
  HMODULE dll = GetModuleHandleW(testing_support::VireoDllPath().c_str());
  ASSERT_NE(dll, nullptr);
  // A shared icon has one handle for the same resource, so handles can be compared below; a shared
  // icon must not be destroyed.
  const LRESULT library =
      reinterpret_cast<LRESULT>(LoadImageW(dll, MAKEINTRESOURCEW(202), IMAGE_ICON, 0, 0, LR_SHARED));
  ASSERT_NE(library, 0);
  EXPECT_EQ(SendMessageW(Main(), WM_GETICON, ICON_SMALL, 0), library);
  CComPtr<IUIBaseControl> second;
  CComBSTR id(L"Second");
  ASSERT_EQ(session_->Manager()->getcontrol(id, 2, &second), S_OK);
  HWND hwnd = session_->Hwnd(L"Second");
  ASSERT_NE(hwnd, nullptr);
  ASSERT_FALSE(IsWindowVisible(hwnd));
  EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), library);
  EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_SMALL2, 0), library);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), library);
  ShowWindow(hwnd, SW_HIDE);

  // Replaced while hidden: the library's icon is the previous one and stays gone when shown.
  const LRESULT host = reinterpret_cast<LRESULT>(LoadIconW(nullptr, IDI_APPLICATION));
  CComPtr<IUIBaseControl> third;
  CComBSTR desc(L"Second");
  // A new dialog is made, so its icon has not been touched by the checks above.
  ASSERT_EQ(session_->Manager()->createcontrol(desc, 2, &third), S_OK);
  HWND other = CComQIPtr<IUIWindow>(third)->GetHWND();
  ASSERT_NE(other, nullptr);
  ASSERT_FALSE(IsWindowVisible(other));
  // WM_SETICON returns the icon it replaces, which shows that the library's icon was set before
  // the window was ever shown.
  EXPECT_EQ(SendMessageW(other, WM_SETICON, ICON_SMALL, host), library);
  EXPECT_EQ(SendMessageW(other, WM_GETICON, ICON_SMALL, 0), host);
  ShowWindow(other, SW_SHOWNOACTIVATE);
  EXPECT_EQ(SendMessageW(other, WM_GETICON, ICON_SMALL, 0), host);
}

namespace {
// Whether the window has a round shape of its whole size (corners cut).
bool HasRoundShape(HWND hwnd, int width, int height) {
  // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  RECT box = {};
  // A window without a region answers ERROR, which makes the result false.
  const bool got = GetWindowRgn(hwnd, region) != ERROR && GetRgnBox(region, &box) != ERROR;
  // The expected box is read from a region made in the same way, so the exact edges that
  // CreateRoundRectRgn gives need not be known here.
  HRGN round = CreateRoundRectRgn(0, 0, width, height, 5, 5);
  RECT expected = {};
  GetRgnBox(round, &expected);
  // A plain rectangle could have the same box, so two opposite corners must lie outside and the
  // centre inside.
  const bool same = got && EqualRect(&box, &expected) && !PtInRegion(region, 0, 0) &&
                    PtInRegion(region, width / 2, height / 2) && !PtInRegion(region, width - 1, height - 1);
  // Both regions belong to this function, since the window's own was only copied.
  DeleteObject(round);
  DeleteObject(region);
  return same;
}
}  // namespace

TEST_F(RoadTest, ADialogIsMadeCentredOnTheStartWindowWithItsRoundShape) {
  CComPtr<IUIBaseControl> second;
  CComBSTR id(L"Second");
  ASSERT_EQ(session_->Manager()->getcontrol(id, 2, &second), S_OK);
  HWND hwnd = session_->Hwnd(L"Second");
  ASSERT_NE(hwnd, nullptr);
  RECT owner, r;
  GetWindowRect(Main(), &owner);
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 100);
  // Half the difference in width goes to the left: an owner at 100 that is 400 wide gives 100 +
  // (400 - 200) / 2 = 200.
  EXPECT_EQ(r.left, owner.left + ((owner.right - owner.left) - 200) / 2);
  EXPECT_EQ(r.top, owner.top + ((owner.bottom - owner.top) - 100) / 2);
  EXPECT_TRUE(HasRoundShape(hwnd, 200, 100));
  // Resized, hidden or shown: the shape follows.
  SetWindowPos(hwnd, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(HasRoundShape(hwnd, 300, 150));
  // Here the new size and the showing come in one call.
  SetWindowPos(hwnd, nullptr, 0, 0, 250, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  EXPECT_TRUE(HasRoundShape(hwnd, 250, 120));
  // A shape taken away by someone else comes back with the next layout.
  ShowWindow(hwnd, SW_HIDE);
  SetWindowRgn(hwnd, nullptr, FALSE);
  // The size is the one the window already has, so the shape must be set again even when nothing
  // was resized.
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(250, 120));
  EXPECT_TRUE(HasRoundShape(hwnd, 250, 120));
}

TEST_F(RoadTest, TheTrayIconHidesAndRestoresTheWindow) {
  CComQIPtr<IUIDialog> main(session_->Window(L"MainDlg"));
  EXPECT_EQ(main->showwindow(99), S_OK);
  EXPECT_FALSE(IsWindowVisible(Main()));
  // An id of 203 is answered with 1 and leaves the window hidden; 202 below is answered with 0 and
  // brings it back.
  EXPECT_EQ(SendMessageW(Main(), 0x790, 203, WM_LBUTTONUP), 1);
  EXPECT_FALSE(IsWindowVisible(Main()));
  EXPECT_EQ(SendMessageW(Main(), 0x790, 202, WM_LBUTTONUP), 0);
  EXPECT_TRUE(IsWindowVisible(Main()));
  EXPECT_EQ(Log(), L"ChangeCloseBtnState|RestoreWindow");
  SendMessageW(Main(), WM_COMMAND, 0x792, 0);
  EXPECT_EQ(Log(), L"ChangeCloseBtnState|RestoreWindow|PreExit");
}

TEST_F(RoadTest, TheDebugLogIsWrittenOnlyWhenItsFileExists) {
  const wchar_t path[] = L"C:\\uidialog.log";
  // A file left over from an earlier run would switch the log on, so it goes first.
  DeleteFileW(path);
  SendMessageW(Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
  // An empty file is enough, and it is noticed while the window is already running.
  testing_support::WriteTextFile(path, "");
  SendMessageW(Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
  std::string text = testing_support::ReadTextFile(path);
  DeleteFileW(path);
  // A search that may only match at position 0 checks how the text begins; the single newline
  // below shows that one entry was written.
  EXPECT_EQ(text.rfind("SC_CLOSE:time=", 0), 0u) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST_F(RoadTest, TheLogoIconIsReadOnlyWithinItsFile) {
  CComQIPtr<IUIControl> main(session_->Window(L"MainDlg"));
  ASSERT_TRUE(main);
  EXPECT_EQ(main->SetAttribute(L"logo", L"bad_logo.ico"), E_FAIL);
  // A refused icon does not stop a good one from being loaded next.
  EXPECT_EQ(main->SetAttribute(L"logo", L"logo.ico"), S_OK);
  EXPECT_EQ(main->SetAttribute(L"logo", L"no-such.ico"), E_FAIL);
}

TEST_F(RoadTest, ClosingTheStartWindowEndsTheLoopAndATheThemeSwitchBuildsTheNext) {
  HWND old = Main();
  CComBSTR path(L"test-themes\\second.zip"), name(L"second.xml");
  ASSERT_EQ(session_->Manager()->loadTheme(path, name), S_OK);
  // The old window is closed while the loop runs, and its end arrives as a quit. Only then is the
  // pending theme picked up by CheckState and shown by Active.
  ASSERT_TRUE(session_->PumpUntil(3000, [&] { return session_->TakeQuit(); }));
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(session_->Engine()->CheckState(), S_OK);
  EXPECT_EQ(session_->Engine()->Active(SW_SHOW), S_OK);
  // The window has to be looked up again, as the old handle is dead.
  HWND next = Main();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, old);
  EXPECT_TRUE(IsWindowVisible(next));
  EXPECT_NE(session_->Control(L"MainDlg", L"other").p_, nullptr);
  // The same close message as for the first theme now runs the new theme's script.
  SendMessageW(next, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(Log(), L"second");
  // Nothing pending any more: no theme.
  EXPECT_EQ(session_->Engine()->CheckState(), E_FAIL);
}

TEST_F(RoadTest, EverythingIsReleasedWithTheLastEngine) {
  CComBSTR path(L"test-themes\\second.zip"), name(L"second.xml");
  ASSERT_EQ(session_->Manager()->loadTheme(path, name), S_OK);
  session_->PumpUntil(3000, [&] { return session_->TakeQuit(); });
  EXPECT_EQ(session_->Engine()->CheckState(), S_OK);
  HMODULE dll = GetModuleHandleW(testing_support::VireoDllPath().c_str());
  ASSERT_NE(dll, nullptr);
  auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(GetProcAddress(dll, "DllCanUnloadNow"));
  // Objects are still alive here, so S_OK after the reset is due to the release of the session.
  EXPECT_EQ(canUnload(), S_FALSE);
  session_.reset();
  EXPECT_EQ(canUnload(), S_OK);
  EXPECT_EQ(FindWindowW(L"VireoDialog", nullptr), nullptr);
}

TEST_F(RoadTest, ThePopupsModalLoopForwardsHostMessagesAndHandsAQuitOn) {
  CComPtr<IUIBaseControl> made;
  CComBSTR id(L"popup");
  ASSERT_EQ(session_->Manager()->getcontrol(id, 1, &made), S_OK);
  CComQIPtr<ITooltipWnd> popup(made);
  HWND hwnd = CComQIPtr<IUIWindow>(popup)->GetHWND();
  HostMessageHandler* handler = session_->Factory()->LastHandler();
  // DoModal blocks, so whatever its loop is to see must be in the queue beforehand. The close
  // comes second and ends the loop; without it the call would not return.
  PostMessageW(Main(), 0x1401, 9, 0);
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(popup->DoModal(), S_OK);  // ends when the popup's window is gone
  EXPECT_FALSE(IsWindow(hwnd));
  // One posted message is recorded twice, under two window ids.
  ASSERT_EQ(handler->Messages().size(), 2u);
  EXPECT_EQ(handler->Messages()[0].windowId, L"popup");    // seen by the loop
  EXPECT_EQ(handler->Messages()[1].windowId, L"MainDlg");  // then dispatched

  // A second popup's loop meets a quit: it ends and the quit goes on.
  CComPtr<IUIBaseControl> again;
  CComBSTR desc(L"popup");
  ASSERT_EQ(session_->Manager()->createcontrol(desc, 1, &again), S_OK);
  CComQIPtr<ITooltipWnd> second(again);
  // The quit is pending before the loop starts, so the loop meets it although the popup's window
  // is still open.
  PostQuitMessage(7);
  EXPECT_EQ(second->DoModal(), S_OK);
  MSG msg;
  // The quit must be in the queue again with its exit code, or an outer loop would never end.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(RoadTest, APopupThatSharesTheStartWindowsEngineLetsGoOfItWithoutClosingIt) {
  {
    // The inner block holds the references to the popup and the theme, so they are gone before the
    // click below.
    CComPtr<IUIBaseControl> made;
    CComBSTR id(L"popup");
    ASSERT_EQ(session_->Manager()->getcontrol(id, 1, &made), S_OK);
    CComPtr<IUnknown> theme;
    session_->Engine()->GetCurrentTheme(&theme);
    CComQIPtr<IUIControl> themeControl(theme);
    CComQIPtr<IUIControl> popup(made);
    ASSERT_EQ(themeControl->RemoveChild(popup), S_OK);  // releases the popup's tree
  }  // and its last reference
  Click(20, 20);
  EXPECT_EQ(Log(), L"ok");  // the start window's scripts still run
}
