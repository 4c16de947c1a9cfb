// Event scripts of the sample theme's main window.
var clicks = 0;

function Status(text) {
  MainDlg.child("status").text = text;
}

function SayHello() {
  clicks++;
  Status("(f 4)(c #2E5EAA)Hello from JScript(/c): click number " + clicks + ".(/f)");
}

function SelectTab(name) {
  Status("(f 4)Tab (b)" + name + "(/b) selected.(/f)");
}

function ShowNotification() {
  // The popup lives in its own sub-theme document, made on first use.
  theme.getcontrol("popup", 1).showwindow(1);
}

// The device panel: details composed from values, the state card switched.
var syncing = false;

function ShowDeviceDetails() {
  MainDlg.child("deviceDetails").SetData(["80%", "3.2 GB"]);
}

function ToggleSync() {
  syncing = !syncing;
  MainDlg.child("deviceState").OnLoad = syncing ? "stateSync" : "stateIdle";
  MainDlg.child("deviceLink").text = syncing ? "(c #2E5EAA)Stop the sync(/c)" : "(c #2E5EAA)Start a sync(/c)";
}

function FillPhones() {
  var phones = MainDlg.child("phones");
  phones.AddItem("All phones", "all");
  phones.AddItem("Connected phones", "connected");
  phones.AddItem("Recent phones", "recent");
  phones.SelectItem(0);
}

function Search() {
  Status("(f 4)Searching (b)" + MainDlg.child("phones").select + "(/b).(/f)");
}

// The progress bars, the battery gauge and the phone's picture, once the
// busy sign (the last of them) is in the window.
function ShowProgress() {
  MainDlg.child("copyProgress").pos = 65;
  var storage = MainDlg.child("storageProgress");
  storage.range = 64;
  storage.pos = 40;
  MainDlg.child("batteryGauge").pos = 70;
  MainDlg.child("phonePicture").SetPicture("images/phone.png", 1, 1);
}

// Called by the engine.
function CanCloseApp() { MainDlg.close(); }
function PreExit() { MainDlg.close(); }
function MaxMainWindow() {}
function RestoreWindow() {}
function ChangeCloseBtnState() {}
function GuessRemovePdaByUSBInfo(xml) {
  Status("(f 4)A device was removed.(/f)");
}
