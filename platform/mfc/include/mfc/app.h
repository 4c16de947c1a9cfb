// CWinApp: the application object, its main window and profile; the
// application's message boxes.
#pragma once
#include "cmdtarget.h"
#include "mfcstring.h"

class CWnd;

class MFC_API CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)

 public:
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  CWnd* m_pMainWnd;
  HINSTANCE m_hInstance;
  LPCSTR m_pszAppName;
  LPCSTR m_pszRegistryKey;   // set by SetRegistryKey: the profile is in the registry
  LPCSTR m_pszProfileName;   // otherwise this INI file

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  virtual BOOL OnIdle(LONG count);
  virtual int Run();
  virtual BOOL PumpMessage();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual int DoMessageBox(LPCSTR prompt, UINT type, UINT helpId);

  void SetRegistryKey(LPCSTR key);
  UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue);

 private:
  CString m_appName;
  CString m_registryKey;
  CString m_profileName;
};

MFC_API CWinApp* AfxGetApp();
MFC_API CWnd* AfxGetMainWnd();
// A message box owned by the main window, titled with the application's name.
MFC_API int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
MFC_API int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
