var log = [];
function Log(s) { log.push(s); MainDlg.data = log.join("|"); }
function Out(v) { MainDlg.tooltip = String(v); }
function FlashTagPageOnTimer(data) { Log("flash " + data); }
function CanCloseApp() {}
function MaxMainWindow() {}
function RestoreWindow() {}
function ChangeCloseBtnState() {}
function PreExit() {}
function GuessRemovePdaByUSBInfo(xml) {}
