var log = [];
function Log(s) { log.push(s); MainDlg.data = log.join("|"); }
