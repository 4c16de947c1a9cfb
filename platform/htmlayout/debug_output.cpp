/*
 * Keeps one process-wide callback with its parameter; DebugLine copies both, then passes the line
 * on character by character, or drops it when none is set.
 */
#include "debug_output.h"

#include "htmlayout.h"

namespace hl {

namespace {

DEBUG_OUTPUT_PROC* g_debugProc = nullptr;
LPVOID g_debugParam = nullptr;

}  // namespace

void DebugLine(const std::wstring& line) {
  DEBUG_OUTPUT_PROC* proc = g_debugProc;
  if (!proc) return;
  LPVOID param = g_debugParam;
  for (wchar_t c : line) proc(param, c);
  proc(param, L'\n');
}

}  // namespace hl

extern "C" VOID WINAPI HTMLayoutSetupDebugOutput(LPVOID param, DEBUG_OUTPUT_PROC* proc) {
  hl::g_debugProc = proc;
  hl::g_debugParam = param;
}
