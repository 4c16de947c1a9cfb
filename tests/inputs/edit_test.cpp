// The edit of the "inputs" theme: the superclassed edit window it opens,
// typing, focus, the window's end, and the bad inputs of its window object.
#include <windows.h>

#include <string>

#include "inputs_fixture.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

// The edit's place in client coordinates of the main window, 140 by 24 pixels. Right and bottom
// are excluded, so column 149 is its last and 150 is already background. The press at (80, 62)
// lies inside it.
const RECT kEdit = {10, 50, 150, 74};

class EditTest : public InputsTest {
 protected:
  CComQIPtr<IUIEdit> Edit() { return CComQIPtr<IUIEdit>(ControlOf(L"edit")); }
  // The child windows of the main window, in z order.
  std::vector<HWND> Children() {
    // The list is read from the live window tree each time, so handles of destroyed windows drop
    // out and hidden ones still count.
    std::vector<HWND> all;
    for (HWND c = GetWindow(Main(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all.push_back(c);
    return all;
  }
  // A press on the edit; the edit window it opened or showed.
  HWND Press() {
    // Click returns after the posted messages were handled, so a window opened by the press is
    // already among the children. The front one is the topmost in z order. With two edit windows
    // that need not be the new one, so such a test must compare handles itself.
    Click(80, 62);
    std::vector<HWND> all = Children();
    return all.empty() ? nullptr : all.front();
  }
  static std::wstring WindowText(HWND hwnd) {
    // At most 255 characters fit. Longer text comes back cut, which is why the test of long text
    // reads it through get_text instead.
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
  }
  static void Type(HWND hwnd, const wchar_t* text) {
    // The characters go straight to the window procedure, so this works without the keyboard
    // focus. They replace the selection, or go in at the caret when nothing is selected.
    for (const wchar_t* c = text; *c; ++c) SendMessageW(hwnd, WM_CHAR, *c, 1);
  }
  CComPtr<IUISingleLineEditWnd> NewEditWindow() {
    CLSID clsid = {};
    // Stays null when the ProgID is unknown or the creation fails, so callers assert on the result
    // before they use it.
    CComPtr<IUISingleLineEditWnd> w;
    if (SUCCEEDED(CLSIDFromProgID(L"Vireo.UISingleLineEditWnd", &clsid)))
      CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUISingleLineEditWnd, reinterpret_cast<void**>(&w));
    return w;
  }
};

// Refuses every window creation of the thread while it is installed.
LRESULT CALLBACK RefuseCreation(int code, WPARAM wParam, LPARAM lParam) {
  // A nonzero answer to HCBT_CREATEWND makes the system drop the window, and CreateWindowEx
  // returns null. Other hook codes are passed on.
  if (code == HCBT_CREATEWND) return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TEST_F(EditTest, APressOpensAWritableFocusedEditWindowJustInsideTheControl) {
  CComBSTR text;
  CComQIPtr<IUIBaseControl> base(Edit());
  EXPECT_EQ(base->get_text(&text), S_FALSE);  // no window yet
  ULONG type = 0;
  EXPECT_EQ(base->getType(&type), S_OK);
  EXPECT_EQ(type, 8u);
  EXPECT_TRUE(Children().empty());

  HWND edit = Press();
  ASSERT_NE(edit, nullptr);
  wchar_t cls[64] = {};
  GetClassNameW(edit, cls, 64);
  EXPECT_STRNE(cls, L"EDIT");  // a superclass under a name of its own
  WNDCLASSEXW system = {sizeof(system)}, own = {sizeof(own)};
  ASSERT_TRUE(GetClassInfoExW(nullptr, L"EDIT", &system));
  // The system's edit procedure keeps its own data in the window's extra bytes, so a superclass
  // that runs it must reserve the same number.
  EXPECT_EQ(static_cast<int>(GetClassLongW(edit, GCL_CBWNDEXTRA)), system.cbWndExtra);
  RECT r;
  GetWindowRect(edit, &r);
  // Two points turn the whole rectangle from screen to client coordinates. For kEdit the window
  // must then be 11, 53, 149, 71, which leaves the control's painted frame visible around it.
  MapWindowPoints(HWND_DESKTOP, Main(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, kEdit.left + 1);
  EXPECT_EQ(r.top, kEdit.top + 3);
  EXPECT_EQ(r.right, kEdit.right - 1);
  EXPECT_EQ(r.bottom, kEdit.bottom - 3);
  EXPECT_EQ(WindowText(edit), L"hello");
  // The left margin is in the low word and the right one in the high word, 2 pixels each.
  EXPECT_EQ(SendMessageW(edit, EM_GETMARGINS, 0, 0), MAKELONG(2, 2));
  const LONG style = GetWindowLongW(edit, GWL_STYLE);
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_TRUE(style & WS_VISIBLE);
  EXPECT_FALSE(style & ES_READONLY);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Eval(L"MainDlg.child('edit').IsReadOnly()"), L"0");
  EXPECT_EQ(Edit()->IsReadOnly(nullptr), E_INVALIDARG);
  EXPECT_EQ(base->get_text(nullptr), E_INVALIDARG);
  EXPECT_FALSE(ControlOf(L"edit")->IsUnfocused());
}

TEST_F(EditTest, TypedTextIsTheTextPropertyWhileTheAttributeStays) {
  HWND edit = Press();
  ASSERT_NE(edit, nullptr);
  // Selects the whole text, so that the typed characters replace "hello" instead of being added to
  // it.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  Type(edit, L"abc");
  EXPECT_EQ(Eval(L"MainDlg.child('edit').text"), L"abc");
  CComBSTR attribute;
  ControlOf(L"edit")->GetAttribute(L"text", &attribute);
  EXPECT_STREQ(attribute, L"hello");
  // `text` put changes the window only.
  EXPECT_EQ(Run(L"MainDlg.child('edit').text = 'set'"), S_OK);
  EXPECT_EQ(WindowText(edit), L"set");
  // Frees the first answer before the string is used as an out parameter again, since the call
  // writes over the pointer.
  attribute.Empty();
  ControlOf(L"edit")->GetAttribute(L"text", &attribute);
  EXPECT_STREQ(attribute, L"hello");

  // The whole text, also beyond 999 characters.
  std::wstring longText(1500, L'x');
  // The ending makes 1503 characters and differs from the rest, so a text cut at the end or filled
  // up with the same letter would not compare equal.
  longText += L"end";
  SetWindowTextW(edit, longText.c_str());
  CComBSTR typed;
  CComQIPtr<IUIBaseControl> base(Edit());
  ASSERT_EQ(base->get_text(&typed), S_OK);
  EXPECT_EQ(typed.Length(), longText.size());
  EXPECT_EQ(std::wstring(typed), longText);
}

TEST_F(EditTest, LosingTheFocusHidesTheWindowAndTheNextPressShowsItAgain) {
  HWND edit = Press();
  ASSERT_NE(edit, nullptr);
  Click(290, 20);  // the button takes the focus
  EXPECT_EQ(Log(), L"ok");
  EXPECT_FALSE(IsWindowVisible(edit));
  EXPECT_TRUE(ControlOf(L"edit")->IsUnfocused());
  // The same handle shows that losing the focus only hid the window. Its text therefore lives on
  // until the window is destroyed.
  EXPECT_EQ(Press(), edit);
  EXPECT_TRUE(IsWindowVisible(edit));
  EXPECT_EQ(Children().size(), 1u);

  // After the system destroyed it, the next press opens a new one.
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"typed"));
  // This ends the window behind the control's back. The control must notice it and forget the
  // handle, or get_text would answer for a dead window and the next press would try to show it.
  DestroyWindow(edit);
  CComBSTR text;
  CComQIPtr<IUIBaseControl> base(Edit());
  EXPECT_EQ(base->get_text(&text), S_FALSE);
  HWND second = Press();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(IsWindowVisible(second));
  // A new window takes its text from the attribute, which typing never changes.
  EXPECT_EQ(WindowText(second), L"hello");  // typed text went with the window
  EXPECT_EQ(Children().size(), 1u);
}

TEST_F(EditTest, AfterRemoveEditWndTheWindowWorksOnAsAPlainEdit) {
  HWND edit = Press();
  ASSERT_NE(edit, nullptr);
  WNDCLASSEXW system = {sizeof(system)};
  ASSERT_TRUE(GetClassInfoExW(nullptr, L"EDIT", &system));
  EXPECT_EQ(Run(L"MainDlg.child('edit').RemoveEditWnd()"), S_OK);
  ASSERT_TRUE(IsWindow(edit));
  // With the system's procedure back in place, messages to this window no longer pass through the
  // control's window object.
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC)), system.lpfnWndProc);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  Type(edit, L"plain");
  EXPECT_EQ(WindowText(edit), L"plain");
  CComBSTR text;
  CComQIPtr<IUIBaseControl> base(Edit());
  EXPECT_EQ(base->get_text(&text), S_FALSE);  // the control let go of it
  // The next press opens a window of its own; the old one stays.
  Press();
  std::vector<HWND> both = Children();
  ASSERT_EQ(both.size(), 2u);
  // Picks the window that is not the old one, because the test does not rely on the z order of the
  // two.
  HWND next = both[0] == edit ? both[1] : both[0];
  EXPECT_TRUE(IsWindowVisible(next));
  DestroyWindow(edit);  // the plain edit ends without reaching the control
  EXPECT_TRUE(IsWindow(next));
  EXPECT_EQ(Eval(L"MainDlg.child('edit').text"), L"hello");
}

TEST_F(EditTest, PaintsTheEditBoxFrameAndTheTextAttribute) {
  DibSurface dib(400, 300, RGB(1, 2, 3));
  PaintControl(L"edit", dib);
  for (int y = kEdit.top; y < kEdit.bottom; ++y) EXPECT_EQ(dib.Pixel(kEdit.left, y), Color(46)) << y;
  EXPECT_EQ(dib.Pixel(kEdit.right - 1, 60), Color(46));
  EXPECT_EQ(dib.Pixel(140, 56), Color(61));  // the fill
  EXPECT_TRUE(dib.Contains(RECT{12, 52, 148, 72}, Color(49)));  // "hello"
  EXPECT_EQ(dib.Pixel(kEdit.right, 60), RGB(1, 2, 3));
}

TEST_F(EditTest, TheMainWindowDoesNotPaintOverAShownEditWindow) {
  HWND edit = Press();
  ASSERT_NE(edit, nullptr);
  Run(L"MainDlg.child('edit').text = 'WWWWWWWW'");
  // Paints the new text now. Left pending, it would be missing from the first capture and the two
  // pictures could differ for that reason alone.
  UpdateWindow(edit);
  DibSurface before(400, 300), after(400, 300);
  Capture(Main(), before);
  // The main window alone repaints, all of it.
  RedrawWindow(Main(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
  Capture(Main(), after);
  // Compares just the area of the edit window, rows 53 to 70 and columns 11 to 148, where the main
  // window's own painting would show.
  for (int y = kEdit.top + 3; y < kEdit.bottom - 3; ++y)
    for (int x = kEdit.left + 1; x < kEdit.right - 1; ++x)
      ASSERT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
  // The edit window draws its text in the system colours.
  RECT inside = {kEdit.left + 1, kEdit.top + 3, kEdit.right - 1, kEdit.bottom - 3};
  // Equal pictures alone would also pass if both were blank, so this checks that text is really
  // there.
  EXPECT_TRUE(after.Contains(inside, GetSysColor(COLOR_WINDOWTEXT)));
}

TEST_F(EditTest, AFailedWindowCreationLeavesNoWindowObjectAndTheNextPressTriesAgain) {
  // The press goes directly to the control, because its return value is needed here and Click does
  // not give it back.
  CComQIPtr<IUIMessage> msg(ControlOf(L"edit"));
  // The hook covers this thread alone. Its procedure is in this process, so no module handle is
  // passed.
  HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseCreation, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  EXPECT_FALSE(msg->OnLButtonDown(0, 80, 62));
  // The second press shows that the first failure left no half-made window object that would
  // answer in its place.
  EXPECT_FALSE(msg->OnLButtonDown(0, 80, 62));
  CComPtr<IUISingleLineEditWnd> window = NewEditWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(FAILED(window->SetCtrlSite(ControlOf(L"edit"))));
  // Creation must be allowed again before the last press, which has to succeed on the same control
  // that failed before.
  UnhookWindowsHookEx(hook);
  EXPECT_TRUE(Children().empty());
  CComBSTR text;
  CComQIPtr<IUIBaseControl> base(Edit());
  EXPECT_EQ(base->get_text(&text), S_FALSE);
  EXPECT_TRUE(msg->OnLButtonDown(0, 80, 62));
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_TRUE(IsWindowVisible(Children().front()));
  EXPECT_EQ(Eval(L"MainDlg.child('edit').text"), L"hello");
}

TEST_F(EditTest, SetCtrlSiteChecksItsSiteBeforeMakingAWindow) {
  CComPtr<IUISingleLineEditWnd> window = NewEditWindow();
  ASSERT_TRUE(window);
  CComPtr<IUnknown> engine(session_->Engine());
  struct Case {
    const char* what;
    IUnknown* site;
  } cases[] = {
      {"null", nullptr},
      {"no control", engine},
      {"a control without IUIEdit", ControlOf(L"combo")},
  };
  // Each bad site fails for another reason: null, an object that is no control, and a control of
  // the wrong kind. The child list must still be empty afterwards, so the check comes before any
  // creation.
  for (const Case& c : cases) EXPECT_EQ(window->SetCtrlSite(c.site), E_FAIL) << c.what;
  EXPECT_TRUE(Children().empty());
  EXPECT_EQ(window->SetCtrlSite(ControlOf(L"edit")), S_OK);
  EXPECT_EQ(Children().size(), 1u);
  EXPECT_EQ(window->SetCtrlSite(ControlOf(L"edit")), E_FAIL);  // its window exists
  EXPECT_EQ(Children().size(), 1u);
  // Released, the object leaves its window to the parent.
  HWND hwnd = Children().front();
  window.Release();
  EXPECT_TRUE(IsWindow(hwnd));
  // The window outlived its object, so the test ends it by hand.
  DestroyWindow(hwnd);
}

TEST_F(EditTest, APressWithoutAnOwnerWindowOpensNothing) {
  CLSID clsid = {};
  ASSERT_EQ(CLSIDFromProgID(L"Vireo.UIEdit", &clsid), S_OK);
  // Made by COM alone, this control has no theme and no main window to be the parent of an edit
  // window.
  CComPtr<IUIControl> loose;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUIControl),
                             reinterpret_cast<void**>(&loose)),
            S_OK);
  loose->SetAttribute(L"rect", L"0, 0, 100, 24");
  CComQIPtr<IUIMessage> msg(loose);
  EXPECT_FALSE(msg->OnLButtonDown(0, 5, 5));
  // A repeated press must fail like the first, with no window object kept from it.
  EXPECT_FALSE(msg->OnLButtonDown(0, 5, 5));
  CComQIPtr<IUIBaseControl> base(loose);
  CComBSTR text;
  EXPECT_EQ(base->get_text(&text), S_FALSE);
  // The string is still null here, as get_text gave none. Without a window the put has nothing to
  // change and answers S_FALSE.
  EXPECT_EQ(base->put_text(text), S_FALSE);
  EXPECT_TRUE(Children().empty());
}
