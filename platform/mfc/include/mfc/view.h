// CView: a child window of the frame that shows the document.
#pragma once
#include "dc.h"
#include "wnd.h"

class CDocument;
struct CPrintInfo;

class MFC_API CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CDocument* GetDocument() const { return m_pDocument; }
  void SetDocument(CDocument* document) { m_pDocument = document; }

  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  BOOL OnCmdMsg(UINT nID, int nCode) override;

 protected:
  CView();
  ~CView() override;
  void PostNcDestroy() override;  // deletes the view
  afx_msg void OnPaint();

  CDocument* m_pDocument;
  DECLARE_MESSAGE_MAP()
};
