var log = [];
function Log(s) { log.push(s); MainDlg.data = log.join("|"); }
// What a script sees of a pass-through control.
function Probe(c) {
  Log(c.id + "," + c.text + "," + c.visible + "," + c.Twice(21));
  try { c.Hidden(); Log("Hidden reached"); } catch (e) { Log("no Hidden"); }
  try { c.Fail(); Log("Fail passed"); } catch (e) { Log("Fail " + (e.number >>> 0).toString(16)); }
  c.visible = 0;
  Log("visible " + c.visible);
}
// SetPicture with the optional arguments left out.
function ShowPicture(name) { return MainDlg.child("panel").SetPicture(name, 1, 1); }
