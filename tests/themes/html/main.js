var log = [];
function Log(s) { log.push(s); MainDlg.data = log.join("|"); }
function doTask(id) { Log("doTask " + id); }
function setVenderNameAndImg(text) { Log("vendor " + text); }
function GetVerdorFromPopup(text) { Log("popup " + text); }
function setInputVendorTerminal(text) { Log("terminal " + text); }
function OnGuideLoad(a, b) { Log("onload " + a + "," + b); }
function Guide() { return MainDlg.child("guide"); }
// The value of an expression as text, or "error" and the failure's code.
function Try(f) {
  try { return String(f()); } catch (e) { return "error " + (e.number >>> 0).toString(16); }
}
