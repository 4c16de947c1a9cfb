// Page events by posted input: clicks run the theme's scripts once, links
// call their task function, "disable" stops a release, popup entries, a
// page's select.
#include "html_fixture.h"

namespace {

class HtmlEventsTest : public HtmlTest {
 protected:
  void SetUp() override {
    HtmlTest::SetUp();
    ASSERT_EQ(Dialog()->Home(1), S_OK);
    ASSERT_EQ(Run(L"log = []; MainDlg.data = '';"), S_OK);
  }
};

// Rows of the first guide page (body margin 30, rows 16 pixels high).
const struct {
  const char* what;
  int y;
  const wchar_t* log;
} kClicks[] = {
    {"button runs its onclick once", 52, L"go"},
    {"empty onclick runs nothing", 68, L""},
    {"link with taskid calls its function", 84, L"doTask 42"},
    {"link without taskid runs the name as code", 100, L""},
    {"disable stops the release", 116, L""},
    {"release runs onclick of a plain element", 132, L"up"},
    {"GetVerdorFromPopup gets the element's text", 148, L"popup Acme Ltd"},
};

TEST_F(HtmlEventsTest, Clicks) {
  for (const auto& c : kClicks) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Run(L"log = []; MainDlg.data = '';"), S_OK);
    Click(32, c.y);
    EXPECT_EQ(Log(), c.log);
  }
}

TEST_F(HtmlEventsTest, PointerOverPopupEntries) {
  HWND hwnd = DialogWindow();
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(31, 164));  // the em inside the first option
  EXPECT_EQ(Log(), L"vendor !Acme");
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(50, 164));  // the option itself
  EXPECT_EQ(Log(), L"vendor !Acme|vendor !Acme");
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(32, 180));  // an empty option
  EXPECT_EQ(Log(), L"vendor !Acme|vendor !Acme");
}

TEST_F(HtmlEventsTest, TypingIntoAnInputCallsSetInputVendorTerminal) {
  ASSERT_EQ(Dialog()->ShowGuideWizard(1), S_OK);
  ASSERT_EQ(Run(L"log = []; MainDlg.data = '';"), S_OK);
  HWND edit = FindWindowExW(DialogWindow(), nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  SendMessageW(edit, EM_SETSEL, 5, 5);
  SendMessageW(edit, WM_CHAR, L'x', 0);
  EXPECT_EQ(Log(), L"terminal typedx");
  EXPECT_EQ(Eval(L"Guide().child('field').get_value()"), L"typedx");
  // Another page takes its edits with it.
  ASSERT_EQ(Dialog()->ShowGuideWizard(0), S_OK);
  EXPECT_EQ(FindWindowExW(DialogWindow(), nullptr, L"Edit", nullptr), nullptr);
}

TEST_F(HtmlEventsTest, APageSelectsChoiceReachesTheScript) {
  ASSERT_EQ(Dialog()->ShowGuideWizard(1), S_OK);
  EXPECT_EQ(Eval(L"Guide().child('pick').get_value()"), L"");
  ASSERT_EQ(Run(L"log = []; MainDlg.data = '';"), S_OK);
  Click(10, 124);  // the second option: selected on the press, its onclick reads the list on the release
  EXPECT_EQ(Log(), L"picked 2|vendor Two");
  EXPECT_EQ(Eval(L"Guide().child('pick').get_value()"), L"2");
  EXPECT_EQ(Eval(L"Guide().child('two').getAttribute('-selected')"), L"selected");
}

}  // namespace
