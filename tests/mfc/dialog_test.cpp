// Dialogs of the MFC layer on user32's dialog manager: modal and modeless,
// bound at WM_INITDIALOG, data exchange with the layer's messages for
// refused values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mfc/mfc.h>

#include <string>

#include "dialog_driver.h"
#include "dib_surface.h"
#include "message_boxes.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using testing_support::DialogDriver;
using testing_support::DialogStep;

// Reads the expected message by its id from the string resources, so the cases below don't repeat
// its wording.
std::string LayerText(UINT id) {
  CString text;
  text.LoadString(id);
  return std::string(text);
}

// Exchanges a number and a name with dialog 100. Each DDV call directly follows the DDX call for
// the same value, because a refused value sends the user back to the control exchanged last.
class CValuesDlg : public CDialog {
 public:
  CValuesDlg() : CDialog(100) {}
  int m_count = 5;
  CString m_name = "长度";
  int m_inits = 0;

  BOOL OnInitDialog() override {
    ++m_inits;
    return CDialog::OnInitDialog();
  }

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 1001, m_count);
    DDV_MinMaxInt(pDX, m_count, 1, 99);
    DDX_Text(pDX, 1002, m_name);
    DDV_MaxChars(pDX, m_name, 6);
  }
  // Ends the dialog with a result no button gives, which shows that the message map was reached.
  void OnRButtonDown(UINT, CPoint) { EndDialog(77); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CValuesDlg, CDialog)
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

class PlanMfcDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->Create("main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    app.m_pMainWnd = frame;
  }
  void TearDown() override {
    // Cleared first, since the frame deletes itself with its window and the application would be
    // left with a dangling pointer.
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
  }
  CWinApp app{"PlanMfcDialog"};
  CFrameWnd* frame = new CFrameWnd;  // deletes itself with its window
  testing_support::MessageBoxAnswerer boxes;
};

TEST_F(PlanMfcDialog, ModalDialogExchangesItsValues) {
  DialogDriver driver;
  // Steps have to be queued before DoModal, which doesn't return until the dialog has ended.
  driver.Then({{{1001, "42"}, {1002, "长度测"}}, 0, "", DialogStep::kOk, nullptr});
  CValuesDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_count, 42);
  EXPECT_STREQ(dlg.m_name, "长度测");
  EXPECT_EQ(dlg.m_inits, 1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  ASSERT_EQ(driver.Seen().size(), 1u);
  EXPECT_EQ(driver.Seen()[0].owner, frame->m_hWnd);  // the main window owns it
  // These are the texts found before the step wrote its own, so they show the members' start
  // values reaching the controls.
  EXPECT_THAT(driver.Seen()[0].texts, ElementsAre(Pair(1001, "5"), Pair(1002, "长度")));
  EXPECT_EQ(CWnd::FromHandlePermanent(driver.Seen()[0].hwnd), nullptr);
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(PlanMfcDialog, RefusedValuesShowTheLayersMessageAndKeepTheDialogOpen) {
  const struct {
    const char* count;
    const char* name;
    std::string message;
  } cases[] = {
      {"12x", "a", LayerText(AFX_IDP_PARSE_INT)},
      {"", "a", LayerText(AFX_IDP_PARSE_INT)},
      {"2147483648", "a", LayerText(AFX_IDP_PARSE_INT)},
      {"100", "a", "请输入1至99之间的整数。"},
      {"0", "a", "请输入1至99之间的整数。"},
      {"7", "长度测试", "最多输入6个字节。"},  // 4 characters, 8 bytes
  };
  for (const auto& c : cases) {
    boxes.Clear();
    DialogDriver driver;
    driver.Then({{{1001, c.count}, {1002, c.name}}, 0, "", DialogStep::kOk, nullptr});
    // The second step enters values that pass, or the dialog would never close. The blanks around
    // 9 must be accepted.
    driver.Then({{{1001, " 9 "}, {1002, "长度"}}, 0, "", DialogStep::kOk, nullptr});
    CValuesDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK) << c.count;
    // Just one box: the name is not checked once the number has been refused, and the second step
    // raises none.
    ASSERT_EQ(boxes.Count(), 1u) << c.count;
    EXPECT_EQ(boxes.Boxes()[0].text, c.message);
    ASSERT_EQ(driver.Seen().size(), 2u);
    EXPECT_EQ(driver.Seen()[1].hwnd, driver.Seen()[0].hwnd);  // the same dialog, still open
    EXPECT_EQ(dlg.m_count, 9);
  }
}

TEST_F(PlanMfcDialog, CancelAndTheMessageMap) {
  DialogDriver driver;
  driver.Then({{{1001, "50"}}, 0, "", DialogStep::kCancel, nullptr});
  driver.Then({{{1001, "60"}}, 0, "", DialogStep::kRightPress, nullptr});
  // Both dialogs draw on one driver, whose steps are used in order: the first is cancelled and the
  // second gets the right press. Neither way out saves the controls, so m_count stays 5 despite
  // the 50 and 60 entered.
  CValuesDlg cancelled;
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.m_count, 5);
  CValuesDlg pressed;
  EXPECT_EQ(pressed.DoModal(), 77);  // the right press reached the dialog's map
  EXPECT_EQ(pressed.m_count, 5);
}

TEST_F(PlanMfcDialog, DoubleByteCharactersTypedIntoAnEdit) {
  DialogDriver driver;
  // The field starts with the member's text, so it is emptied before the keys are typed. What is
  // typed mixes a two-byte character with a single-byte one.
  driver.Then({{{1002, ""}}, 1002, "长a", DialogStep::kOk, nullptr});
  CValuesDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(dlg.m_name, "长a");
}

class CChildDlg : public CDialog {
 public:
  int m_inits = 0;
  int m_go = 0;
  BOOL OnInitDialog() override {
    ++m_inits;
    return CDialog::OnInitDialog();
  }

 protected:
  void OnGo() { ++m_go; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CChildDlg, CDialog)
  ON_COMMAND(1003, OnGo)
END_MESSAGE_MAP()

TEST_F(PlanMfcDialog, ModelessDialogFromAnExtendedTemplate) {
  CChildDlg child;
  ASSERT_TRUE(child.Create(101, frame));
  EXPECT_EQ(child.m_inits, 1);
  EXPECT_TRUE(::IsChild(frame->m_hWnd, child.m_hWnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(child.m_hWnd), &child);
  // ON_COMMAND goes by the id in the low word, so the message works without the handle of a real
  // button.
  child.SendMessage(WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED));
  EXPECT_EQ(child.m_go, 1);
  // Kept aside because DestroyWindow clears m_hWnd, and the handle map is checked afterwards.
  HWND hwnd = child.m_hWnd;
  child.DestroyWindow();
  EXPECT_EQ(child.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);

  // There is no template with this id: the modal call reports -1 and the modeless one FALSE.
  CDialog missing(4711);
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_FALSE(missing.Create(4711, frame));
}

// Colours of the faces OKU, OKD and OKF in mfc_test.rc.
const COLORREF kUp = RGB(0, 160, 0), kDown = RGB(0, 80, 0), kFocus = RGB(120, 220, 120);

class CFacesDlg : public CDialog {
 public:
  CFacesDlg() : CDialog(102) {}
  CBitmapButton m_ok;
  SIZE m_size = {};
  std::vector<COLORREF> m_faces;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_ok.AutoLoad(IDOK, this);
    // Posted, not sent, so that OnCheck runs from the modal loop once initialisation is over and
    // the dialog manager has set its first focus.
    PostMessage(WM_APP);
    return TRUE;
  }

 protected:
  // Has the button draw itself into a bitmap and takes the centre pixel, whose colour tells which
  // face was used.
  COLORREF Face() {
    testing_support::DibSurface dib(m_size.cx, m_size.cy, RGB(1, 2, 3));
    m_ok.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
    return dib.Pixel(m_size.cx / 2, m_size.cy / 2);
  }
  LRESULT OnCheck(WPARAM, LPARAM) {
    CRect r;
    m_ok.GetWindowRect(&r);
    m_size = r.Size();
    ::SetFocus(GetDlgItem(IDCANCEL)->m_hWnd);
    // Cancel holds the focus for the first two faces, so they show the button up and then pressed.
    // The pressed state is taken back before the button gets the focus, which leaves focus alone
    // to choose the third face.
    m_faces.push_back(Face());
    m_ok.SetState(TRUE);
    m_faces.push_back(Face());
    m_ok.SetState(FALSE);
    m_ok.SetFocus();
    m_faces.push_back(Face());
    EndDialog(IDCANCEL);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFacesDlg, CDialog)
  ON_MESSAGE(WM_APP, OnCheck)
END_MESSAGE_MAP()

TEST_F(PlanMfcDialog, BitmapButtonFacesFollowItsState) {
  CFacesDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_size.cx, 30);  // sized to the bitmap
  EXPECT_EQ(dlg.m_size.cy, 16);
  EXPECT_THAT(dlg.m_faces, ElementsAre(kUp, kDown, kFocus));
}

}  // namespace

namespace {

// Rects are compared as text so that a failure prints all four edges.
std::string Str(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class CPlainView : public CView {
 public:
  // CView leaves OnDraw pure virtual, so even a view that draws nothing has to define it.
  void OnDraw(CDC*) override {}
};

TEST_F(PlanMfcDialog, DialogBarsTakeTheFramesEdgesAndTheViewTheRest) {
  CPlainView* view = new CPlainView;  // deletes itself with its window
  // The id AFX_IDW_PANE_FIRST marks this child as the one that gets the space the bars leave over.
  ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), frame, AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view);
  CDialogBar top, bottom, missing;
  ASSERT_TRUE(top.Create(frame, 101, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE805));
  ASSERT_TRUE(bottom.Create(frame, 101, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE806));
  EXPECT_FALSE(missing.Create(frame, 4711, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE807));
  EXPECT_EQ(frame->GetDlgItem(0xE805), &top);
  frame->RecalcLayout();

  CRect client, t, b, v;
  frame->GetClientRect(&client);
  // Window rects come in screen coordinates; they are turned into the frame's client coordinates
  // to compare with client.
  auto placed = [&](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    frame->ScreenToClient(&r);
    return r;
  };
  t = placed(top);
  b = placed(bottom);
  v = placed(*view);
  EXPECT_GT(t.Height(), 0);
  EXPECT_EQ(Str(t), Str(CRect(0, 0, client.right, t.Height())));
  // Both bars come from template 101, so the height of the top one holds for the bottom one too.
  EXPECT_EQ(Str(b), Str(CRect(0, client.bottom - t.Height(), client.right, client.bottom)));
  EXPECT_EQ(Str(v), Str(CRect(0, t.bottom, client.right, b.top)));
  EXPECT_TRUE(top.IsKindOf(RUNTIME_CLASS(CControlBar)));
}

}  // namespace
