var log = [];
function Log(s) { log.push(s); MainDlg.data = log.join("|"); }
function FillCombo() {
  var combo = MainDlg.child("combo");
  combo.AddItem("One", "1");
  combo.AddItem("Two", "2");
  combo.AddItem("Three", "3");
}
// The value of an expression as text, or "error" and the failure's code.
function Try(f) {
  try { return String(f()); } catch (e) { return "error " + (e.number >>> 0).toString(16); }
}
