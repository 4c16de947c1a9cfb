function Mark(s) { MainDlg.data = MainDlg.data + s; }
function Explode() { return noSuchThing.x; }
