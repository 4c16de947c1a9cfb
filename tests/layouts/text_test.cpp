// Text controls of the "layouts" theme: texts composed from script arrays,
// links, and the one frame.
#include <windows.h>

#include <string>

#include "dib_surface.h"
#include "layouts_fixture.h"
#include "ui_message.h"
#include "ui_theme.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

// Both helpers paint the same control, "fmt", so position and style are equal and two surfaces
// differ just when the shown texts do. That checks a composed text without reading it back.
class TextTest : public LayoutsTest {
 protected:
  // "fmt" painted after SetData of the script value with that format.
  void PaintComposed(const std::wstring& format, const std::wstring& values, DibSurface* dib) {
    ASSERT_EQ(ControlOf(L"fmt")->SetAttribute(L"format", format.c_str()), S_OK);
    // The array is held in a variable so that its length can still be read after SetData; the
    // window's data then carries that number out to the test.
    std::wstring code = L"var values = " + values + L"; MainDlg.child('fmt').SetData(values);" +
                        L"MainDlg.data = String(values.length);";
    ASSERT_EQ(Run(code.c_str()), S_OK) << code;
    PaintInto(L"fmt", dib);
  }
  // "fmt" painted as a control whose "text" is text.
  void PaintPlain(const std::wstring& text, DibSurface* dib) {
    // Clearing the format and composing from an empty array removes the earlier composed text, so
    // that "text" is what gets painted. The format is lost by this, so a test must set it again
    // before composing anew.
    ControlOf(L"fmt")->SetAttribute(L"format", L"");
    ASSERT_EQ(Run(L"MainDlg.child('fmt').SetData([]);"), S_OK);
    CComBSTR t(text.c_str());
    Control(L"fmt")->put_text(t);
    PaintInto(L"fmt", dib);
    // Emptied again so that this text cannot show up in a later composed picture. A test that
    // relies on "text" has to set it after this call.
    CComBSTR empty(L"");
    Control(L"fmt")->put_text(empty);
  }
};

}  // namespace

TEST_F(TextTest, SetDataFillsThePlaceholdersFromTheRightAndEmptiesTheArray) {
  // The placeholder starts at character 520, past the cut at 512, so it is never filled and 512
  // times "a" remain.
  const std::wstring longPattern = std::wstring(520, L'a') + L"%s";
  // The item has 500 + 3 + 100 = 603 characters. The cut at 512 leaves 500 "b", "XYZ" and 9 "c".
  const std::wstring longItem = std::wstring(500, L'b') + L"XYZ" + std::wstring(100, L'c');
  struct Row {
    // Values are popped from the array's end and fill the last placeholder first: of 'A', 'B',
    // 'C', "C" goes to the right one, "B" to the left one, and "A" finds no place but is still
    // removed. With 'Bob' alone the left "%s" stays as it is.
    std::wstring format, values, shown;
  } rows[] = {
      {L"Call %s at %s", L"['Bob', '10:00']", L"Call Bob at 10:00"},
      {L"Call %s at %s", L"['Bob']", L"Call %s at Bob"},
      {L"Call %s at %s", L"['A', 'B', 'C']", L"Call B at C"},
      {L"100%s%", L"[5]", L"1005%"},
      {L"Name: %S!", L"['Ann']", L"Name: Ann!"},
      {L"%d %n %x %% %s", L"['x']", L"%d %n %x %% x"},
      {L"no placeholder", L"['x']", L"no placeholder"},
      // Pattern and text are cut at 512 characters.
      {longPattern, L"['q']", std::wstring(512, L'a')},
      {L"%s", L"['" + longItem + L"']", longItem.substr(0, 512)},
  };
  DibSurface composed(1000, 600), plain(1000, 600), blank(1000, 600, kBlank);
  for (const Row& row : rows) {
    PaintComposed(row.format, row.values, &composed);
    EXPECT_EQ(session_->Data(session_->Window(L"MainDlg")), L"0") << row.shown;  // the array was emptied
    PaintPlain(row.shown, &plain);
    // Two empty pictures would also be equal, so the comparison below means something only once
    // the plain text has left a mark.
    EXPECT_FALSE(plain.SameAs(blank)) << row.shown;
    EXPECT_TRUE(composed.SameAs(plain)) << row.shown;
  }
}

TEST_F(TextTest, AnEmptyFormatOrAValueWithoutAnArrayShape) {
  DibSurface composed(1000, 600), plain(1000, 600), blank(1000, 600, kBlank);
  // An empty "format" brings the "text" back.
  CComBSTR text(L"Plain");
  Control(L"fmt")->put_text(text);
  PaintComposed(L"Call %s", L"['Bob']", &composed);
  PaintPlain(L"Call Bob", &plain);
  EXPECT_TRUE(composed.SameAs(plain));
  // Set again because PaintPlain emptied it, and the case below expects "Plain" to come back.
  Control(L"fmt")->put_text(text);
  PaintComposed(L"", L"['Bob']", &composed);
  PaintPlain(L"Plain", &plain);
  EXPECT_TRUE(composed.SameAs(plain));

  // An object without "length" and "pop" shows the pattern itself.
  ControlOf(L"fmt")->SetAttribute(L"format", L"Call %s");
  ASSERT_EQ(Run(L"MainDlg.child('fmt').SetData(MainDlg);"), S_OK);
  PaintInto(L"fmt", &composed);
  PaintPlain(L"Call %s", &plain);
  EXPECT_TRUE(composed.SameAs(plain));

  // A negative "length" counts 0; a "pop" that fails ends the values.
  ControlOf(L"fmt")->SetAttribute(L"format", L"%s and %s");
  // The "pop" here would return a value if called, so an unchanged pattern shows that the negative
  // length led to no replacement.
  ASSERT_EQ(Run(L"MainDlg.child('fmt').SetData({length: -3, pop: function() { return 'x'; }});"), S_OK);
  PaintInto(L"fmt", &composed);
  PaintPlain(L"%s and %s", &plain);
  EXPECT_TRUE(composed.SameAs(plain));
  ControlOf(L"fmt")->SetAttribute(L"format", L"%s and %s");
  // The first call returns 'one' for the right placeholder and the second throws. The count of 2
  // shows that no further call follows the failure, although the length promises 5 values.
  ASSERT_EQ(Run(L"var n = 0; MainDlg.child('fmt').SetData({length: 5, pop: function() {"
                L" if (++n > 1) throw 1; return 'one'; }}); MainDlg.data = String(n);"),
            S_OK);
  EXPECT_EQ(session_->Data(session_->Window(L"MainDlg")), L"2");
  PaintInto(L"fmt", &composed);
  PaintPlain(L"%s and one", &plain);
  EXPECT_TRUE(composed.SameAs(plain));

  // SetData(null): E_INVALIDARG, the composed text stays.
  ControlOf(L"fmt")->SetAttribute(L"format", L"kept %s");
  Run(L"MainDlg.child('fmt').SetData(['it']);");
  CComQIPtr<IUIText> fmt(Control(L"fmt"));
  EXPECT_EQ(fmt->SetData(nullptr), E_INVALIDARG);
  PaintInto(L"fmt", &composed);
  PaintPlain(L"kept it", &plain);
  EXPECT_TRUE(composed.SameAs(plain));

  CComQIPtr<IUIControl> control(fmt);
  EXPECT_EQ(control->SetAttribute(nullptr, L"link"), E_INVALIDARG);
  EXPECT_EQ(control->SetAttribute(L"mode", nullptr), E_INVALIDARG);
  EXPECT_EQ(control->SetAttribute(L"shade", L"deep"), S_OK);
  EXPECT_EQ(control->GetType(), 9);
}

TEST_F(TextTest, ALinkShowsTheHandTakesThePressAndRunsItsScript) {
  RECT r = {0, 0, 0, 0};
  ControlOf(L"link")->GetRect(&r);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  // Starts from the arrow, so that the hand seen below must come from the mouse move. The move is
  // sent, not posted, so its effect can be read at once.
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  SendMessageW(Main(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  SendMessageW(Main(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));

  RECT before = {0, 0, 0, 0}, after = {0, 0, 0, 0};
  GetWindowRect(Main(), &before);
  // Posted, so that press and release pass through Pump and the site's PreTranslate like real
  // input.
  PostMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(Main(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
  GetWindowRect(Main(), &after);
  EXPECT_EQ(Log(), L"link");
  // The window's place is compared to show that a press on the link does not move the window.
  EXPECT_TRUE(EqualRect(&before, &after));

  // In "text" mode the click goes through to the button below.
  ControlOf(L"through")->GetRect(&r);
  PostMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 20, r.top + 10));
  PostMessageW(Main(), WM_LBUTTONUP, 0, MAKELPARAM(r.left + 20, r.top + 10));
  Pump();
  // The log is never cleared, so each step adds its entry to those before it.
  EXPECT_EQ(Log(), L"link|below");

  // A release inside with an empty "onclick" runs nothing and reaches the children.
  CComQIPtr<IUIMessage> parent(ControlOf(L"parent"));
  EXPECT_EQ(parent->OnLButtonDown(0, 850, 115), FALSE);  // not a link
  parent->OnLButtonUp(0, 850, 115);
  EXPECT_EQ(Log(), L"link|below|inner");
}

TEST_F(TextTest, OnlyContactHistoryGetsAFrameInThePensColour) {
  CComPtr<IUnknown> current;
  ASSERT_EQ(session_->Engine()->GetCurrentTheme(&current), S_OK);
  CComQIPtr<IUITheme> theme(current);
  ASSERT_TRUE(theme);
  // The expected colour is read from the theme's own pen, so the test does not repeat a value from
  // the theme. GetObjectW returns 0 when it fails.
  LOGPEN pen = {};
  ASSERT_NE(GetObjectW(theme->GetPen(46), sizeof(pen), &pen), 0);

  DibSurface dib(1000, 600);
  PaintInto(L"ContactHistory", &dib);
  RECT r = {0, 0, 0, 0};
  ControlOf(L"ContactHistory")->GetRect(&r);
  EXPECT_EQ(dib.Pixel(r.left + 2, r.top + 10), pen.lopnColor);
  // The bottom edge is exclusive, so the last row is bottom - 1 and this one lies two rows further
  // in, just as left + 2 lies two columns in. The frame is therefore inset, and column left + 1
  // stays blank.
  EXPECT_EQ(dib.Pixel(r.left + 20, r.bottom - 3), pen.lopnColor);
  EXPECT_EQ(dib.Pixel(r.left + 1, r.top + 10), kBlank);

  // The surface is cleared by this call, so the first control's frame cannot be mistaken for one
  // here.
  PaintInto(L"plainText", &dib);
  ControlOf(L"plainText")->GetRect(&r);
  EXPECT_EQ(dib.Pixel(r.left + 2, r.top + 10), kBlank);
  EXPECT_EQ(dib.Pixel(r.left + 20, r.bottom - 3), kBlank);
}
