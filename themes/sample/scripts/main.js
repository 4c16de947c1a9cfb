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

// Two phones as the main window reports devices: command XML with their
// device id and serial number.
function PhoneXml(id, serial) {
  return '<root CmdTye=""><item name="DeviceID" value="' + id + '"/>' +
         '<item name="SerialNum" value="' + serial + '"/></root>';
}
var samplePhones = [
  { name: "Phone SN-1001", xml: PhoneXml("0x05c6_0x9018", "SN-1001"), apps: 12 },
  { name: "Tablet SN-2002", xml: PhoneXml("0x0bb4_0x0c02", "SN-2002"), apps: 31 }
];

function ShowPhones() {
  var tabs = MainDlg.child("phoneTabs");
  var layers = MainDlg.child("phoneLayers");
  for (var i = 0; i < samplePhones.length; i++) {
    var phone = samplePhones[i];
    tabs.AddTabData(phone.name, phone.xml);
    layers.AddLayer(phone.xml);
    layers.child(phone.xml).child("info").text =
        "(f 4)(b)" + phone.name + "(/b): " + phone.apps + " applications installed.(/f)";
  }
  tabs.select = 0;
  PhoneSelected();
}

function PhoneSelected() {
  var layers = MainDlg.child("phoneLayers");
  layers.select = layers.find(MainDlg.child("phoneTabs").data);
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

// The applications list: rows from the theme's own data, each with a link.
var apps = [["Maps", "3.2", "41 MB"], ["Mail", "8.0", "12 MB"], ["Camera", "5.1", "27 MB"],
            ["Music", "2.4", "33 MB"], ["Notes", "1.9", "2 MB"], ["Weather", "4.0", "9 MB"],
            ["Clock", "1.2", "1 MB"], ["Contacts", "6.3", "5 MB"], ["Calendar", "7.7", "8 MB"]];
function FillApps() {
  var xml = "<apps>";
  for (var i = 0; i < apps.length; i++) {
    xml += "<app title=\"" + apps[i][0] + "\" version=\"" + apps[i][1] + "\" size=\"" + apps[i][2] +
           "\" more=\"(a)(u AppDetails)details(/u)\"/>";
  }
  MainDlg.child("apps").bindxml(xml + "</apps>", 0);
}
function AppDetails() {
  Status("(f 4)Details of (b)" + MainDlg.child("apps").selectedText + "(/b).(/f)");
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

// The guide strip: its pages' links name the step to show.
function ShowGuide() {
  var guide = MainDlg.child("guide");
  guide.Home(1);
  guide.showwindow(5);
}

function GuideStep(step) {
  MainDlg.child("guide").ShowGuideWizard(parseInt(step, 10));
}

// The pointer over (or a click on) a phone kind of the guide.
function setVenderNameAndImg(kind) {
  Status("Guide for " + kind + " phones.");
}

function CloseGuide() {
  MainDlg.child("guide").showwindow(0);
}
