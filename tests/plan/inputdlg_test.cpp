// The modal input dialogs, driven through their windows: values, checks and
// messages, the notifications around them, their place and their buttons.
#include <string.h>

#include "dialog_driver.h"
#include "dib_surface.h"
#include "plan_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using testing_support::DialogDriver;
using testing_support::DialogStep;

// Drives the modal dialogs for an integer, a real and a text, each with its own edit control. A
// dialog call does not return until its window closes, so a test queues its steps in the driver
// first and makes the call afterwards. The driver notes what every step found in the dialog, and
// the fixture compares that with the return code (1000 for OK, 1002 for cancel), the message boxes
// and the notifications to the host.
enum { kIntEdit = 3572, kRealEdit = 3573, kTextEdit = 3574 };

class PlanInputDialog : public PlanTest {
 protected:
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes->Boxes()) texts.push_back(b.text);
    return texts;
  }
  // Sent, never posted: 39826 once before and 39827 once after.
  void ExpectBracketed() {
    // The exact count matters: a dialog that opens again after a refused value must not send a
    // second pair. A failed ASSERT leaves this helper only, not the test that called it.
    ASSERT_EQ(Commands().size(), 2u);
    EXPECT_EQ(Commands()[0].id, 39826u);
    EXPECT_EQ(Commands()[1].id, 39827u);
    EXPECT_FALSE(Commands()[0].posted || Commands()[1].posted);
  }
  static DialogStep Step(int id, const std::string& text, DialogStep::End end = DialogStep::kOk) {
    return {{{id, text}}, 0, "", end, nullptr};
  }
  DialogDriver driver;
};

TEST_F(PlanInputDialog, IntegerOutsideTheCallersRangeOpensTheDialogAgain) {
  int v = 5;
  // 20 passes the dialog's own range of 1 to 65532 and closes it. Then the caller's 1 to 10
  // refuses it and a second dialog opens, which is cancelled, so v keeps 5.
  driver.Then(Step(kIntEdit, "20")).Cancel();
  EXPECT_EQ(uiDlgInt(&v, 1, 10), 1002);
  EXPECT_EQ(v, 5);
  EXPECT_THAT(BoxTexts(), ElementsAre("有效值范围为1至10"));
  ASSERT_EQ(driver.Seen().size(), 2u);
  EXPECT_THAT(driver.Seen()[0].texts, ElementsAre(Pair(kIntEdit, "5")));
  EXPECT_THAT(driver.Seen()[1].texts, ElementsAre(Pair(kIntEdit, "20")));  // the refused value
  ExpectBracketed();
}

TEST_F(PlanInputDialog, TheDialogsOwnIntegerChecksComeFirst) {
  CString conversion, range;
  conversion.LoadString(AFX_IDP_PARSE_INT);
  range.Format("请输入%d至%d之间的整数。", 1, 65532);
  int v = 5;
  driver.Then(Step(kIntEdit, "0"))  // below 1: the dialog's own range
      .Then(Step(kIntEdit, "12abc"))
      .Then(Step(kIntEdit, "99999999999"))
      .Then(Step(kIntEdit, "3", DialogStep::kRightPress));  // a right press is OK, checks included
  // The caller allows 0, but the dialog's own lower limit of 1 refuses it first. These checks keep
  // the same window open, unlike a value outside the caller's range.
  EXPECT_EQ(uiDlgInt(&v, 0, 10), 1000);
  EXPECT_EQ(v, 3);
  EXPECT_THAT(BoxTexts(), ElementsAre(std::string(range), std::string(conversion), std::string(conversion)));
  ASSERT_EQ(driver.Seen().size(), 4u);
  EXPECT_EQ(driver.Seen()[3].hwnd, driver.Seen()[0].hwnd);  // one dialog, kept open
  ExpectBracketed();
}

TEST_F(PlanInputDialog, RealsShowTrimmedAndTakeTheCalculatorsValue) {
  const struct {
    double value;
    const char* shown;
  } cases[] = {{2.5, "2.5"}, {3, "3"}, {1.0 / 3, "0.333333"}};
  for (const auto& c : cases) {
    double v = c.value;
    driver.Then(Step(kRealEdit, "sqrt(2)"));
    EXPECT_EQ(uiDlgReal(&v, 0, 100), 1000);
    EXPECT_EQ(driver.Seen().back().texts[0].second, c.shown);
    // The text shown is rounded to six decimals, but the value taken from the expression keeps
    // full double precision.
    EXPECT_DOUBLE_EQ(v, 1.4142135623730951);
  }
  EXPECT_EQ(boxes->Count(), 0u);
}

TEST_F(PlanInputDialog, RefusedRealsAndTheirMessages) {
  double v = 1;
  driver.Then(Step(kRealEdit, "abc"))      // the calculator's message, then 40452
      .Then(Step(kRealEdit, "10^400"))     // not finite: refused the same way
      .Then(Step(kRealEdit, "200"))        // outside the range
      .Then(Step(kRealEdit, "2*3", DialogStep::kRightPress));
  EXPECT_EQ(uiDlgReal(&v, 0, 100), 1000);
  EXPECT_EQ(v, 6);
  std::vector<std::string> texts = BoxTexts();
  // A text the calculator can't turn into a finite number costs two boxes, so the first two steps
  // give four. 200 gives the range message, with its limits in three decimals, and 2*3 is accepted
  // as 6.
  EXPECT_THAT(texts, ElementsAre(Text(41410), Text(40452), Text(41410), Text(40452),
                                 "有效值范围为0.000至100.000"));
  ASSERT_EQ(driver.Seen().size(), 4u);
  EXPECT_EQ(driver.Seen()[1].texts[0].second, "abc");  // again with the text as typed
  ExpectBracketed();
}

TEST_F(PlanInputDialog, TextsKeepAtMostTheirLengthInBytes) {
  char buffer[8];
  // The filler makes a write beyond the allowed bytes visible. With a limit of 4 the function may
  // touch bytes 0 to 4, the end mark included, so bytes 5 to 7 are kept aside for comparison.
  memset(buffer, '#', sizeof(buffer));
  strcpy(buffer, "长度测");  // 6 bytes: shown cut to 4 without splitting 测
  const std::string past(buffer + 5, buffer + 8);
  UINT limit = 0;
  // Four characters fit the edit's limit of 4, but in code page 936 they take 8 bytes, so the byte
  // check must refuse what the edit let in.
  DialogStep first = Step(kTextEdit, "长度测试");  // 8 bytes: the length message
  first.inspect = [&](HWND dialog) {
    limit = static_cast<UINT>(SendDlgItemMessageA(dialog, kTextEdit, EM_GETLIMITTEXT, 0, 0));
  };
  driver.Then(first).Then(Step(kTextEdit, "长a"));
  EXPECT_EQ(uiDlgString(buffer, 4), 1000);
  EXPECT_STREQ(buffer, "长a");
  EXPECT_EQ(std::string(buffer + 5, buffer + 8), past);  // nothing past L + 1 bytes
  EXPECT_EQ(limit, 4u);       // the edit counts characters
  EXPECT_THAT(driver.Seen()[0].texts, ElementsAre(Pair(kTextEdit, "长度")));
  EXPECT_THAT(BoxTexts(), ElementsAre("最多输入4个字节。"));
  ExpectBracketed();
}

TEST_F(PlanInputDialog, TextsOver256BytesAreRefused) {
  // Room for 400 bytes and the end mark. The function's own ceiling of 256 still holds, and the
  // message names 256 rather than the caller's 400.
  std::vector<char> buffer(401, 0);
  driver.Then(Step(kTextEdit, std::string(257, 'x'))).Then(Step(kTextEdit, std::string(256, 'y')));
  EXPECT_EQ(uiDlgString(buffer.data(), 400), 1000);
  EXPECT_EQ(std::string(buffer.data()), std::string(256, 'y'));
  EXPECT_THAT(BoxTexts(), ElementsAre("最多输入256个字节。"));
}

TEST_F(PlanInputDialog, CancelLeavesTheValueAndStillEnds) {
  int i = 4;
  double d = 2;
  char text[8] = "abc";
  driver.Cancel().Cancel().Cancel();
  EXPECT_EQ(uiDlgInt(&i, 1, 10), 1002);
  EXPECT_EQ(uiDlgReal(&d, 0, 10), 1002);
  EXPECT_EQ(uiDlgString(text, 7), 1002);
  EXPECT_EQ(i, 4);
  EXPECT_EQ(d, 2);
  EXPECT_STREQ(text, "abc");
  // Cancelling changes no value, yet each dialog still sends its closing 39827, so the pairs stay
  // complete.
  EXPECT_THAT(host->frame->m_recorder.Ids(), ElementsAre(39826u, 39827u, 39826u, 39827u, 39826u, 39827u));
}

// A null pointer or a length below 1 gives the same result as a cancel, before a window opens or a
// notification is sent. The return code alone can't tell the two apart.
TEST_F(PlanInputDialog, BadArgumentsOpenNothing) {
  char text[4] = "ab";
  EXPECT_EQ(uiDlgInt(nullptr, 1, 10), 1002);
  EXPECT_EQ(uiDlgReal(nullptr, 0, 1), 1002);
  EXPECT_EQ(uiDlgString(nullptr, 5), 1002);
  EXPECT_EQ(uiDlgString(text, 0), 1002);
  EXPECT_EQ(uiDlgString(text, -3), 1002);
  EXPECT_TRUE(driver.Seen().empty());
  EXPECT_TRUE(Commands().empty());
}

TEST_F(PlanInputDialog, TheDialogLiesOverTheBar) {
  int v = 5;
  driver.Cancel();
  uiDlgInt(&v, 1, 10);
  CRect bar;
  host->frame->m_wndUdMenuBar.GetWindowRect(&bar);
  ASSERT_EQ(driver.Seen().size(), 1u);
  EXPECT_TRUE(bar == driver.Seen()[0].rect);
  // Two empty rectangles would be equal too, so the bar must have a real width for the comparison
  // to count.
  EXPECT_GT(bar.Width(), 0);

  uiInfo.mainFrame = nullptr;  // without a frame: the template's place
  driver.Cancel();
  uiDlgInt(&v, 1, 10);
  ASSERT_EQ(driver.Seen().size(), 2u);
  EXPECT_FALSE(bar == driver.Seen()[1].rect);
}

TEST_F(PlanInputDialog, ButtonFacesAreTheBitmapsOfTheirCaptions) {
  struct Face {
    int width, height;
    COLORREF up, down;
  };
  std::vector<Face> faces;
  DialogStep look = Step(kIntEdit, "5", DialogStep::kCancel);
  // Runs while the dialog is open, so faces has to outlive the uiDlgInt call below.
  look.inspect = [&](HWND dialog) {
    for (int id : {IDOK, IDCANCEL}) {
      HWND button = GetDlgItem(dialog, id);
      RECT r;
      GetWindowRect(button, &r);
      Face f = {r.right - r.left, r.bottom - r.top, 0, 0};
      testing_support::DibSurface dib(f.width, f.height);
      // The button paints itself into the bitmap in memory, so nothing lying over it on the screen
      // can change the pixel read.
      SendMessageA(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
      f.up = dib.Pixel(f.width / 2, f.height / 2);
      // Pressed by state alone, without a click, so that the dialog does not close while it is
      // being looked at. The state is taken back after the second picture.
      SendMessageA(button, BM_SETSTATE, TRUE, 0);
      SendMessageA(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
      f.down = dib.Pixel(f.width / 2, f.height / 2);
      SendMessageA(button, BM_SETSTATE, FALSE, 0);
      faces.push_back(f);
    }
  };
  driver.Then(look);
  int v = 1;
  uiDlgInt(&v, 1, 10);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0].width, 36);  // sized to the bitmap
  EXPECT_EQ(faces[0].height, 18);
  EXPECT_EQ(faces[0].up, RGB(0, 160, 0));
  EXPECT_EQ(faces[0].down, RGB(0, 80, 0));
  EXPECT_EQ(faces[1].up, RGB(200, 0, 0));
  EXPECT_EQ(faces[1].down, RGB(110, 0, 0));
}

TEST(PlanInputDialogExports, OrdinalsOnly) {
  HMODULE plan = GetModuleHandleA("VireoPlan.dll");
  for (const auto& e : {std::make_pair("uiDlgInt", 11), std::make_pair("uiDlgReal", 12),
                        std::make_pair("uiDlgString", 13), std::make_pair("uiGetScreenDpi", 16)}) {
    EXPECT_EQ(GetProcAddress(plan, e.first), nullptr) << e.first;
    EXPECT_NE(GetProcAddress(plan, MAKEINTRESOURCEA(e.second)), nullptr) << e.first;
  }
  auto dlgInt = reinterpret_cast<int (*)(int*, int, int)>(GetProcAddress(plan, MAKEINTRESOURCEA(11)));
  auto dpi = reinterpret_cast<int (*)()>(GetProcAddress(plan, MAKEINTRESOURCEA(16)));
  ASSERT_TRUE(dlgInt && dpi);
  // A null value returns before a dialog opens, so this call can't block although no driver is
  // waiting.
  EXPECT_EQ(dlgInt(nullptr, 1, 2), 1002);
  EXPECT_EQ(dpi(), 96);
}

}  // namespace
