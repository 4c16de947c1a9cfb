// Named behaviors of a theme's page by posted input: a click runs the
// element's "onclick" once, whichever behavior turned it into an event.
#include "html_fixture.h"

namespace {

class HtmlBehaviorsTest : public HtmlTest {
 protected:
  void SetUp() override {
    HtmlTest::SetUp();
    atl::CComBSTR site;
    ASSERT_EQ(atl::CComQIPtr<IUIControl>(Dialog())->GetAttribute(L"site", &site), S_OK);
    std::wstring page(site);
    page = page.substr(0, page.find_last_of(L'\\') + 1) + L"behaviors.htm";
    SendMessageW(DialogWindow(), 0x2401, reinterpret_cast<WPARAM>(page.c_str()), 1);
    ASSERT_TRUE(Has(L"cmd"));
    ASSERT_EQ(Run(L"log = []; MainDlg.data = '';"), S_OK);
  }
  void Move(int x, int y) {
    PostMessageW(DialogWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    Pump();
  }
};

TEST_F(HtmlBehaviorsTest, OneClickRunsOnclickOnce) {
  const struct {
    const char* what;
    int x, y;
    const wchar_t* log;
  } clicks[] = {
      {"command", 5, 8, L"command"},
      {"hyperlink with taskid", 5, 24, L"doTask 7"},
      {"a tab", 65, 72, L"tab two"},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Run(L"log = []; MainDlg.data = '';"), S_OK);
    Click(c.x, c.y);
    EXPECT_EQ(Log(), c.log);
  }
  // The tab showed its panel.
  EXPECT_EQ(Eval(L"Guide().child('p1').getAttribute('-style')"), L"display:none;");
  EXPECT_EQ(Eval(L"Guide().child('p2').getAttribute('-style')"), L"");
}

TEST_F(HtmlBehaviorsTest, HoverClickRunsOnclickWhenThePointerComesOn) {
  Move(5, 56);
  Move(5, 40);
  Move(8, 42);
  EXPECT_EQ(Log(), L"hover");
  Click(8, 42);  // the hover was its click
  EXPECT_EQ(Log(), L"hover");
  Move(5, 56);
  Move(5, 40);
  EXPECT_EQ(Log(), L"hover|hover");
}

}  // namespace
