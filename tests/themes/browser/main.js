var log = [];
function Log(s) { log.push(s); MainDlg.data = log.join("|"); }
// The function the browser's "onload" names: called by Home with the device XML.
function OnHome(info) { Log("home:" + info); }
// What pages reach as window.external.
var external = { notify: function (a, b) { Log("external:" + a + "," + b); } };
// Runs f and logs "ok" or the failure code in hex.
function Try(f) {
  try { f(); Log("ok"); } catch (e) { Log("0x" + (e.number < 0 ? e.number + 0x100000000 : e.number).toString(16)); }
}
