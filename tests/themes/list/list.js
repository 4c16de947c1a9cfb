var log = [];
function Log(s) { log.push(s); MainDlg.data = log.join("|"); }
function L(id) { return MainDlg.child(id); }
function Picked() { Log("Picked"); }
function OpenDetail() { Log("OpenDetail"); }
// Binds and reads that report a failure as text.
function BindXml(id, data, type) { try { L(id).bindxml(data, type); return "ok"; } catch (e) { return "fail"; } }
function BindData(id, data) { try { L(id).binddata(data); return "ok"; } catch (e) { return "fail"; } }
function Count(id) { return L(id).ItemCount; }
function Selected(id) { try { return L(id).selectedText; } catch (e) { return "none"; } }
