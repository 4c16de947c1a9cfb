/*
 * Creates the frame and the view inside it, then stores both with the document in uiInfo. On the
 * way down uiInitial runs while the windows still exist, and Pump afterwards delivers messages
 * left in the queue.
 */
#include "PlanHost.h"

#include "UiInfo.h"

BOOL CPlanApp::OnIdle(LONG count) {
  uiInfo.uiOnIdle(count);
  return CWinApp::OnIdle(count);
}

CPlanHost::CPlanHost() : frame(new CMainFrame), view(new CKorView) {
  frame->Create("VireoPlan", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600));
  view->SetDocument(&document);
  view->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), frame, AFX_IDW_PANE_FIRST);
  frame->SetActiveView(view);
  frame->RecalcLayout();
  app.m_pMainWnd = frame;
  uiInfo.document = &document;
  uiInfo.view = view;
  uiInfo.mainFrame = frame;
}

CPlanHost::~CPlanHost() {
  uiInitial();
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();  // deletes the frame and the view
  Pump();
}

void CPlanHost::Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A message consumed here must not be dispatched as well.
    if (app.PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
