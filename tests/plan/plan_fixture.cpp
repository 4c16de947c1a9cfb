/*
 * Builds a fresh host for each test and records what the interpreter passes to command procedures.
 * Register installs one shared procedure under an id; each call stores a snapshot in g_calls and
 * then runs the id's action, if it has one. Both containers outlive a single test, so SetUp
 * empties the calls and TearDown the actions.
 */
#include "plan_fixture.h"

#include <map>

namespace {
std::vector<ProcCall> g_calls;
std::map<int, std::function<void(const ProcCall&)>> g_actions;

void RecordingProc(int* step, int* drag) {
  ProcCall call = {uiGetCommandID(), *step, *drag, uiMouseKey(), uiIsKeyInput(), uiMouseMove(),
                   uiGetSPoint()};
  // Recorded before the action runs, so calls that the action itself causes come later in the
  // list.
  g_calls.push_back(call);
  auto action = g_actions.find(call.id);
  // Register's default action is an empty function, and invoking that would throw.
  if (action != g_actions.end() && action->second) action->second(call);
}
}  // namespace

void PlanTest::SetUp() {
  ASSERT_EQ(GetACP(), 936u) << "VireoPlan's tests run in code page 936 (LANG=zh_CN.UTF-8)";
  boxes = std::make_unique<testing_support::MessageBoxAnswerer>();
  uiSnapMode = uiPickMode = uiPickStatus = uiMapCommandID = uiDragPrompt = uiFirstFlag = 0;
  IsTemplateStatus = TemIsModified = CardIsModified = AdmCardSaveTime = 0;
  uiInfo.messageShown = 0;
  host = std::make_unique<CPlanHost>();
  uiInitial();
  uiInfo.document = &host->document;
  uiInfo.view = host->view;
  uiInfo.mainFrame = host->frame;
  // Last, so that calls made during the setup do not count.
  ClearCalls();
}

void PlanTest::TearDown() {
  // The host goes first, while the message box answerer is still in place.
  host.reset();
  boxes.reset();
  g_actions.clear();
}

void PlanTest::Register(int id, std::function<void(const ProcCall&)> action) {
  f_item item = {id, RecordingProc};
  uiDefFunc(&item);
  g_actions[id] = std::move(action);
}

const std::vector<ProcCall>& PlanTest::Calls() { return g_calls; }

std::vector<ProcCall> PlanTest::CallsOf(int id) {
  std::vector<ProcCall> of;
  for (const ProcCall& c : g_calls)
    if (c.id == id) of.push_back(c);
  return of;
}

void PlanTest::ClearCalls() { g_calls.clear(); }

// The command must advance on left clicks, since the loop ends only once the step is reached. The
// calls made on the way are dropped.
void PlanTest::StartAt(int id, int step) {
  uiInfo.uiOnUserCommand(id);
  while (uiGetCommandStep() < step) uiInfo.uiOnLButtonDown(0, CPoint(1, 1));
  ClearCalls();
}

std::string PlanTest::Pane(int index) const {
  return std::string(host->frame->m_wndStatusBar.GetPaneText(index));
}

std::string PlanTest::Text(UINT id) const {
  CString text;
  text.LoadString(id);
  return std::string(text);
}

std::vector<std::string> Trace(const std::vector<ProcCall>& calls) {
  std::vector<std::string> out;
  for (const ProcCall& c : calls)
    out.push_back(std::to_string(c.id) + "," + std::to_string(c.step) + "," + std::to_string(c.drag));
  return out;
}
