// A process-planning host around VireoPlan, command procedures that record
// every call, and message boxes answered at once.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlanHost.h"
#include "VireoPlan.h"
#include "korvar.h"
#include "message_boxes.h"

// One call of a command procedure, with what it could read.
struct ProcCall {
  int id;
  int step;
  int drag;
  int kind;      // uiMouseKey
  int keyInput;  // uiIsKeyInput
  int moved;     // uiMouseMove
  POINT point;   // uiGetSPoint
};

class PlanTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers the recording procedure under id; `action` runs after each of its calls.
  static void Register(int id, std::function<void(const ProcCall&)> action = nullptr);
  static const std::vector<ProcCall>& Calls();
  static std::vector<ProcCall> CallsOf(int id);
  static void ClearCalls();

  // Starts id through the interpreter and takes it to `step` by left clicks.
  void StartAt(int id, int step);

  std::string Pane(int index) const;
  std::string Text(UINT id) const;  // a string along the resource chain
  const std::vector<RecordedCommand>& Commands() const { return host->frame->m_recorder.Commands(); }

  std::unique_ptr<testing_support::MessageBoxAnswerer> boxes;
  std::unique_ptr<CPlanHost> host;
};

// "%d,%d,%d" of id, step and drag of each call, for compact comparisons.
std::vector<std::string> Trace(const std::vector<ProcCall>& calls);
