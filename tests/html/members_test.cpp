// The dialog's debug message box, its drawing flag and how it lets go of
// its script engine.
#include "html_fixture.h"
#include "message_boxes.h"
#include "ui_control.h"
#include "ui_script.h"
#include "ui_window.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

TEST_F(HtmlTest, OutPutDebugStringShowsAnOwnerlessDebugBox) {
  const struct {
    const wchar_t* text;
    const char* shown;
  } cases[] = {
      {L"a report", "a report"},
      {L"", ""},
      {nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    testing_support::MessageBoxAnswerer answerer;
    CComBSTR text(c.text);
    // S_OK only once the box is closed (the answerer closes it).
    EXPECT_EQ(Dialog()->OutPutDebugString(c.text ? static_cast<BSTR>(text) : nullptr), S_OK);
    ASSERT_EQ(answerer.Count(), 1u);
    const testing_support::AnsweredBox& box = answerer.Boxes()[0];
    EXPECT_EQ(box.caption, "Debug");
    EXPECT_EQ(box.text, c.shown);
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
  }
}

TEST_F(HtmlTest, SetDrawDeepHidesAndShowsTheWindow) {
  CComQIPtr<IUIControl> guide(Dialog());
  HWND hwnd = DialogWindow();
  ASSERT_TRUE(guide && hwnd);
  auto shown = [&] { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; };
  for (BOOL draw : {FALSE, TRUE, FALSE, TRUE}) {
    SCOPED_TRACE(draw);
    EXPECT_EQ(guide->SetDrawDeep(draw), S_OK);
    EXPECT_EQ(shown(), draw != FALSE);
    EXPECT_EQ(guide->IsDrawEnabled(), draw);
  }
}

CComPtr<IUIScriptEngine> EngineOf(IUnknown* window) {
  CComQIPtr<IUIScriptOwner> owner(window);
  CComPtr<IUIScriptEngine> engine;
  if (owner) owner->GetScriptEngine(&engine);
  return engine;
}

HRESULT Execute(IUIScriptEngine* engine, const wchar_t* code) {
  atl::CComVariant result;
  return engine->Execute(CComBSTR(code), &result);
}

TEST_F(HtmlTest, CloseScriptClosesAnOwnEngineAndLetsGoOfAShared) {
  CComPtr<IUIScriptEngine> main = EngineOf(session_->Window(L"MainDlg"));
  ASSERT_TRUE(main);
  CComQIPtr<IUIScriptOwner> scripted(Dialog(L"scripted")), guide(Dialog());
  ASSERT_TRUE(scripted && guide);

  // "script": an engine of its own with its files, closed by CloseScript.
  CComPtr<IUIScriptEngine> own = EngineOf(scripted);
  ASSERT_TRUE(own);
  EXPECT_NE(own, main);
  EXPECT_EQ(Execute(own, L"if (OwnAnswer() != 'own') throw 1;"), S_OK);
  EXPECT_EQ(scripted->CloseScript(), S_OK);
  EXPECT_EQ(Execute(own, L"1"), E_FAIL);
  EXPECT_FALSE(EngineOf(scripted));

  // No "script": the main window's engine, let go of and still running.
  EXPECT_EQ(EngineOf(guide), main);
  EXPECT_EQ(guide->CloseScript(), S_OK);
  EXPECT_FALSE(EngineOf(guide));
  EXPECT_EQ(Run(L"Log('still running')"), S_OK);
  EXPECT_EQ(Log(), L"still running");
}

}  // namespace
