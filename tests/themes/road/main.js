var log = [];
function Log(s) { log.push(s); MainDlg.data = log.join("|"); }
function CanCloseApp() { Log("CanCloseApp"); }
function MaxMainWindow() { Log("MaxMainWindow"); }
function RestoreWindow() { Log("RestoreWindow"); }
function ChangeCloseBtnState() { Log("ChangeCloseBtnState"); }
function PreExit() { Log("PreExit"); }
function GuessRemovePdaByUSBInfo(xml) { Log(xml); }
function Fail() { return undefinedName.property; }
