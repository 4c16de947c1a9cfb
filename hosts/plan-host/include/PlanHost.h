// The process-planning host assembled: application, main frame with status
// bar, document and view, stored into the interpreter as the host does.
#pragma once
#include <mfc/mfc.h>

#include "KorDoc.h"
#include "KorView.h"
#include "MainFrm.h"

class CPlanApp : public CWinApp {
 public:
  CPlanApp() : CWinApp("PlanHost") {}
  BOOL OnIdle(LONG count) override;
};

class CPlanHost {
 public:
  CPlanHost();
  ~CPlanHost();

  // Delivers every message waiting in the thread's queue.
  void Pump();

  CPlanApp app;
  CKorDoc document;
  CMainFrame* frame;  // the frame and the view delete themselves with their windows
  CKorView* view;
};
