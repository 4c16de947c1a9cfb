// CDocument: the document behind the views, with its modified flag.
#pragma once
#include "cmdtarget.h"

class MFC_API CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument();
  ~CDocument() override;

  virtual void SetModifiedFlag(BOOL modified = TRUE);
  virtual BOOL IsModified();

 protected:
  BOOL m_bModified;
};
