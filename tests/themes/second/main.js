function CanCloseApp() { MainDlg.data = "second"; }
