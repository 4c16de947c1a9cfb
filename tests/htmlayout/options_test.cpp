// Option lists: a click or an arrow key selects, one option per list unless
// "multiple"; the list's value is the selected option's.
#include "event_log.h"

namespace layer_test {
namespace {

const char kPage[] =
    "<html><head><style>body { margin: 0 } select, option, div { display: block; height: 16px } "
    "select { height: auto } option[selected] { background: #0000ff }</style></head><body>"
    "<select id=s><option id=o1 value=one>One</option><option id=o2>Two</option>"
    "<option id=o3 value=three disabled>Three</option></select>"
    "<div id=plain style='height:auto'><option id=p1>A</option><option id=p2 value=b>B</option></div>"
    "<select id=m multiple><option id=m1>M1</option><option id=m2 selected>M2</option></select>"
    "</body></html>";

class OptionsTest : public EventLogTest {
 protected:
  void SetUp() override {
    EventLogTest::SetUp();
    ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &Record, &recorder_, HANDLE_ALL));
    Load(kPage);
  }
  std::wstring Value(const char* id) {
    VALUE v;
    ValueInit(&v);
    EXPECT_EQ(HTMLayoutControlGetValue(ById(id), &v), HLDOM_OK);
    ValueToString(&v, CVT_SIMPLE);
    std::wstring text = v.s ? v.s : L"";
    ValueClear(&v);
    return text;
  }
  std::string SelectedIn(const char* list) {
    std::string ids;
    for (const std::string& id : Select(ById(list), "option[selected]")) ids += (ids.empty() ? "" : ",") + id;
    return ids;
  }
  // The SELECT_SELECTION_CHANGED events as "list/option" entries.
  std::string Changes() {
    std::string out;
    for (const Seen& s : log_)
      if (s.group == HANDLE_BEHAVIOR_EVENT && s.cmd == SELECT_SELECTION_CHANGED)
        out += (out.empty() ? "" : "|") + s.target;
    return out;
  }
  Recorder recorder_{&log_, 1, FALSE};
};

TEST_F(OptionsTest, AClickSelectsOneOptionPerList) {
  const struct {
    const char* click;
    const char* list;
    const char* selected;
    const wchar_t* value;
    const char* changes;
  } steps[] = {
      {"o2", "s", "o2", L"Two", "s"},        // no "value": the text
      {"o1", "s", "o1", L"one", "s|s"},
      {"o1", "s", "o1", L"one", "s|s"},      // already selected: no change
      {"o3", "s", "o1", L"one", "s|s"},      // disabled
      {"p2", "plain", "p2", L"b", "s|s|plain"},
      {"m1", "m", "m1,m2", L"M1", "s|s|plain|m"},  // multiple: both
      {"m1", "m", "m2", L"M2", "s|s|plain|m|m"},   // and off again
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.click);
    Click(ById(step.click));
    EXPECT_EQ(SelectedIn(step.list), step.selected);
    EXPECT_EQ(Value(step.list), step.value);
    EXPECT_EQ(Changes(), step.changes);
  }
  EXPECT_EQ(SelectedIn("s"), "o1");  // the other lists left it alone
  // Shown: the selected option's style applies.
  RECT o1 = Box(ById("o1"));
  EXPECT_EQ(PixelAt(o1.right - 2, o1.top + 8), RGB(0, 0, 255));
}

TEST_F(OptionsTest, TheSelectionChangeIsRaisedOnTheList) {
  Click(ById("o2"));
  std::vector<Seen> changes = Of(HANDLE_BEHAVIOR_EVENT, SELECT_SELECTION_CHANGED);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].cmd, SELECT_SELECTION_CHANGED | SINKING);
  EXPECT_EQ(changes[1].target, "s");
  // The mouse events on the option stay unmarked for the page's handlers.
  std::vector<Seen> ups = Of(HANDLE_MOUSE, MOUSE_UP);
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_EQ(ups[1].cmd, static_cast<UINT>(MOUSE_UP));
  EXPECT_EQ(ups[1].target, "o2");
}

TEST_F(OptionsTest, ArrowKeysMoveTheSelectionWhileTheListHasTheFocus) {
  const struct {
    WPARAM key;
    const char* selected;
  } steps[] = {
      {VK_DOWN, "o1"},  // none selected: the first
      {VK_DOWN, "o2"},
      {VK_DOWN, "o2"},  // the disabled last one is passed over: it stays
      {VK_UP, "o1"},
      {VK_UP, "o1"},
  };
  Tab();
  ASSERT_EQ(Focused(), "s");
  for (const auto& step : steps) {
    SendMessageW(hwnd_, WM_KEYDOWN, step.key, 1);
    EXPECT_EQ(SelectedIn("s"), step.selected);
  }
  EXPECT_EQ(Of(HANDLE_BEHAVIOR_EVENT, SELECT_SELECTION_CHANGED).size(), 3u * 2);
  EXPECT_EQ(Value("s"), L"one");
}

TEST_F(OptionsTest, ASelectWithoutSelectionAnswersItsOwnValue) {
  HTMLayoutSetAttributeByName(ById("s"), "value", L"preset");
  EXPECT_EQ(Value("s"), L"preset");
  EXPECT_EQ(Value("plain"), L"AB");  // a plain list without selection: its text
}

}  // namespace
}  // namespace layer_test
