// The command objects and their command XML.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cmd_objects.h"
#include "com_test.h"
#include "test_paths.h"
#include "xml_queries.h"
#include "xml_util.h"

using namespace testing_support;
using atl::CComBSTR;
using atl::CComPtr;
using atl::CComVariant;

namespace {

// Drives the device and application commands through ICmdInfo and compares the items they hold
// with the XML they write and read. Items enter by SetItem or LoadXml, come back by index through
// ItemsOf, and leave as text from ToXml, which is parsed again and queried by path. GetAppCmdXml
// and ToDataListXml are called on the implementation object that AppsImpl fetches. SaveToFile
// writes the text last loaded rather than the current items, so the order of LoadXml, SetItem and
// SaveToFile matters.
typedef std::vector<std::pair<std::wstring, std::wstring>> Items;

// The helpers return values, so they check with EXPECT, since ASSERT needs a void function. After
// a failed creation or parse the test goes on with whatever the pointer then holds.
class CmdInfoTest : public ComTest {
 protected:
  CComPtr<ICmdInfo> Device() {
    CComPtr<ICmdInfo> cmd;
    EXPECT_EQ(CreateUSBDeviceInfoCmd(&cmd), S_OK);
    return cmd;
  }
  CComPtr<ICmdInfo> Apps() {
    CComPtr<ICmdInfo> cmd;
    EXPECT_EQ(CreateAppInfoCmd(&cmd), S_OK);
    return cmd;
  }
  // Copies the items out in index order, so comparing the result checks order as well as content.
  // A null name or value is turned into an empty string, and the two can't be told apart
  // afterwards.
  static Items ItemsOf(ICmdInfo* cmd) {
    Items items;
    for (int i = 0; i < cmd->GetCount(); ++i) {
      CComBSTR name, value;
      EXPECT_EQ(cmd->GetItem(i, &name, &value), S_OK);
      items.emplace_back(name ? name.s_ : L"", value ? value.s_ : L"");
    }
    return items;
  }
  XmlDocumentPtr Parse(const wchar_t* text) {
    XmlDocumentPtr document;
    EXPECT_TRUE(xml_.LoadXmlString(text, &document)) << text;
    return document;
  }
  CXmlUtil xml_;
};

// The cast is unchecked, so cmd must come from CreateAppInfoCmd; a device command here would be
// undefined behaviour.
CAppInfoCMD* AppsImpl(ICmdInfo* cmd) { return static_cast<CAppInfoCMD*>(cmd->GetImpl()); }

}  // namespace

TEST_F(CmdInfoTest, DeviceCommandWritesItsItemsInNameOrder) {
  CComPtr<ICmdInfo> cmd = Device();
  // Set in reverse of name order on purpose: DeviceID must still come out as item[0], the first
  // item in MSXML's zero-based patterns.
  ASSERT_EQ(cmd->SetItem(L"SerialNum", L"1234"), S_OK);
  ASSERT_EQ(cmd->SetItem(L"DeviceID", L"0x05c6_0x9018"), S_OK);
  ASSERT_EQ(cmd->SetCmdType(L""), S_OK);
  CComBSTR text;
  ASSERT_EQ(cmd->ToXml(&text), S_OK);
  XmlDocumentPtr document = Parse(text);
  EXPECT_EQ(XmlText(document, L"/root/@CmdTye"), L"");
  EXPECT_EQ(XmlCount(document, L"/root/item"), 2);
  EXPECT_EQ(XmlText(document, L"/root/item[0]/@name"), L"DeviceID");
  EXPECT_EQ(XmlText(document, L"/root/item[0]/@value"), L"0x05c6_0x9018");
  EXPECT_EQ(XmlText(document, L"/root/item[1]/@name"), L"SerialNum");
  EXPECT_EQ(XmlText(document, L"/root/item[1]/@value"), L"1234");
}

TEST_F(CmdInfoTest, CommandXmlRoundTripsThroughANewObject) {
  // Each row lists its items in the order the object reports them, because whole vectors are
  // compared at the end. The data covers characters that XML has to escape, an empty value, and
  // non-ASCII text in both a name and a value.
  struct Row { bool apps; const wchar_t* type; Items items; } rows[] = {
      {false, L"Device", {{L"DeviceID", L"0x1_0x2"}, {L"SerialNum", L"A&B<\"'>"}}},
      {false, L"", {{L"name", L""}, {L"\u4E2D\u6587", L"\u503C"}}},
      {true, L"App_Information", {{L"0.title", L"x"}, {L"0.version", L"1.2"}, {L"1.title", L"y"}}},
  };
  for (const Row& r : rows) {
    CComPtr<ICmdInfo> out = r.apps ? Apps() : Device();
    out->SetCmdType(r.type);
    for (const auto& item : r.items) ASSERT_EQ(out->SetItem(item.first.c_str(), item.second.c_str()), S_OK);
    CComBSTR text;
    ASSERT_EQ(out->ToXml(&text), S_OK);
    EXPECT_EQ(XmlText(Parse(text), L"/root/@CmdTye"), r.type);

    CComPtr<ICmdInfo> in = r.apps ? Apps() : Device();
    ASSERT_EQ(in->LoadXml(text), S_OK) << text.s_;
    EXPECT_EQ(ItemsOf(in), r.items) << text.s_;
  }
}

TEST_F(CmdInfoTest, RepeatedNamesKeepTheLastValueOrTheFirst) {
  CComPtr<ICmdInfo> device = Device();
  device->SetItem(L"n", L"first");
  device->SetItem(L"n", L"second");
  EXPECT_EQ(ItemsOf(device), (Items{{L"n", L"second"}}));

  CComPtr<ICmdInfo> apps = Apps();
  apps->SetItem(L"0.n", L"first");
  apps->SetItem(L"0.n", L"second");
  EXPECT_EQ(ItemsOf(apps), (Items{{L"0.n", L"first"}}));
  // An application item needs a dot between index and field. Without one it is refused, and the
  // count stays at 1.
  EXPECT_EQ(apps->SetItem(L"nodot", L"v"), E_FAIL);
  EXPECT_EQ(apps->GetCount(), 1);
}

TEST_F(CmdInfoTest, AppItemsAreOrderedByIndexNumberThenName) {
  CComPtr<ICmdInfo> apps = Apps();
  for (const wchar_t* name : {L"10.a", L"9.b", L"1.b", L"1.a", L"x.c"}) apps->SetItem(name, L"v");
  // Plain text order would put 10.a before 9.b; as numbers the indices run 1, 9, 10. Equal indices
  // fall back to the name, so 1.a precedes 1.b although it was set later.
  Items expected = {{L"x.c", L"v"}, {L"1.a", L"v"}, {L"1.b", L"v"}, {L"9.b", L"v"}, {L"10.a", L"v"}};
  EXPECT_EQ(ItemsOf(apps), expected);  // a non-numeric index counts as 0
}

TEST_F(CmdInfoTest, ArgumentsOutOfRangeAndEmptyCommands) {
  CComPtr<ICmdInfo> device = Device();
  EXPECT_EQ(device->ToXml(nullptr), E_UNEXPECTED);  // tested before the out-pointer
  device->SetItem(L"a", L"1");
  CComBSTR name, value;
  EXPECT_EQ(device->GetItem(-1, &name, &value), E_INVALIDARG);
  // One item is held, so 0 is the only valid index and 1, the count itself, is already out of
  // range.
  EXPECT_EQ(device->GetItem(1, &name, &value), E_INVALIDARG);
  EXPECT_EQ(device->GetItem(0, nullptr, &value), E_INVALIDARG);
  EXPECT_EQ(device->GetItem(0, &name, nullptr), E_INVALIDARG);
  // The same call as at the start, but with an item present it gets as far as the null pointer and
  // reports that instead.
  EXPECT_EQ(device->ToXml(nullptr), E_INVALIDARG);
  EXPECT_EQ(device->SetItem(nullptr, L"v"), E_INVALIDARG);
  EXPECT_EQ(device->SetItem(L"n", nullptr), E_INVALIDARG);
  EXPECT_EQ(device->SetCmdType(nullptr), E_INVALIDARG);
  EXPECT_EQ(device->LoadXml(nullptr), E_INVALIDARG);
  EXPECT_EQ(device->SaveToFile(nullptr), E_INVALIDARG);

  // Only ICmdInfo is answered.
  void* p = nullptr;
  EXPECT_EQ(device->QueryInterface(GUID_NULL, &p), E_NOINTERFACE);
  EXPECT_EQ(device->QueryInterface(IID_IDispatch, &p), E_NOINTERFACE);
}

TEST_F(CmdInfoTest, RemoveItemErasesByFullName) {
  CComPtr<ICmdInfo> device = Device();
  device->SetItem(L"a", L"1");
  // S_FALSE passes SUCCEEDED, so a caller who cares whether something was erased must compare with
  // S_OK.
  EXPECT_EQ(device->RemoveItem(L"b"), S_FALSE);
  EXPECT_EQ(device->RemoveItem(L"a"), S_OK);
  EXPECT_EQ(device->GetCount(), 0);
  EXPECT_EQ(device->RemoveItem(nullptr), E_INVALIDARG);

  CComPtr<ICmdInfo> apps = Apps();
  apps->SetItem(L"2.title", L"t");
  EXPECT_EQ(apps->RemoveItem(L"title"), S_FALSE);
  EXPECT_EQ(apps->RemoveItem(L"2.title"), S_OK);
  EXPECT_EQ(apps->GetCount(), 0);
}

TEST_F(CmdInfoTest, LoadXmlAddsToTheItemsAndSkipsItemsItCannotUse) {
  CComPtr<ICmdInfo> device = Device();
  device->SetItem(L"kept", L"k");
  // An item without a name is skipped, one without a value is stored with an empty value, and a
  // loaded name that already exists takes the new value.
  ASSERT_EQ(device->LoadXml(L"<root CmdTye=\"t\"><item name=\"a\" value=\"1\"/><item value=\"orphan\"/>"
                            L"<item name=\"b\"/><item name=\"kept\" value=\"new\"/></root>"),
            S_OK);
  EXPECT_EQ(ItemsOf(device), (Items{{L"a", L"1"}, {L"b", L""}, {L"kept", L"new"}}));

  CComPtr<ICmdInfo> apps = Apps();
  // Loading follows the rules of SetItem here: the name without a dot is dropped and the second
  // 0.a loses to the first. Neither makes the load fail.
  ASSERT_EQ(apps->LoadXml(L"<root><item name=\"0.a\" value=\"1\"/><item name=\"nodot\" value=\"2\"/>"
                          L"<item name=\"0.a\" value=\"3\"/></root>"),
            S_OK);
  EXPECT_EQ(ItemsOf(apps), (Items{{L"0.a", L"1"}}));

  CComPtr<ICmdInfo> empty = Device();
  // A root without items loads well, and a device command accepts the application type. Writing is
  // stricter: with no items ToXml gives E_UNEXPECTED.
  EXPECT_EQ(empty->LoadXml(L"<root CmdTye=\"App_Information\"/>"), S_OK);
  EXPECT_EQ(empty->GetCount(), 0);
  CComBSTR text;
  EXPECT_EQ(empty->ToXml(&text), E_UNEXPECTED);
}

TEST_F(CmdInfoTest, MalformedTextFailsAndDropsTheLoadedDocument) {
  std::wstring dir = ScratchDir("cmd_save");
  std::wstring path = dir + L"\\cmd.xml";
  CComPtr<ICmdInfo> device = Device();
  EXPECT_EQ(device->SaveToFile(path.c_str()), E_FAIL);  // nothing loaded yet

  ASSERT_EQ(device->LoadXml(L"<root><item name=\"a\" value=\"1\"/></root>"), S_OK);
  device->SetItem(L"later", L"x");
  ASSERT_EQ(device->SaveToFile(path.c_str()), S_OK);
  XmlDocumentPtr saved;
  ASSERT_TRUE(xml_.LoadFile(path.c_str(), &saved));
  EXPECT_EQ(XmlCount(saved, L"/root/item"), 1);  // the loaded text, not the items

  EXPECT_EQ(device->LoadXml(L"0"), E_FAIL);
  EXPECT_EQ(device->LoadXml(L"<root><item name=\"b\"></root>"), E_FAIL);
  // The failed loads leave the items alone: b from the malformed text is absent, while a and later
  // are still there.
  EXPECT_EQ(ItemsOf(device), (Items{{L"a", L"1"}, {L"later", L"x"}}));
  EXPECT_EQ(device->SaveToFile(path.c_str()), E_FAIL);
}

TEST_F(CmdInfoTest, AppCommandOfOneApplication) {
  CComPtr<ICmdInfo> apps = Apps();
  for (const auto& item : Items{{L"0.title", L"a"}, {L"1.title", L"b"}, {L"1.size", L"12"}})
    apps->SetItem(item.first.c_str(), item.second.c_str());
  std::wstring text;
  // The items of application 1 are picked out and renumbered to 0, so 1.size and 1.title become
  // 0.size and 0.title.
  ASSERT_EQ(AppsImpl(apps)->GetAppCmdXml(1, text), S_OK);
  XmlDocumentPtr document = Parse(text.c_str());
  EXPECT_EQ(XmlText(document, L"/root/@CmdTye"), L"App_Information");
  EXPECT_EQ(XmlCount(document, L"/root/item"), 2);
  EXPECT_EQ(XmlText(document, L"/root/item[0]/@name"), L"0.size");
  EXPECT_EQ(XmlText(document, L"/root/item[0]/@value"), L"12");
  EXPECT_EQ(XmlText(document, L"/root/item[1]/@name"), L"0.title");

  EXPECT_EQ(AppsImpl(apps)->GetAppCmdXml(-1, text), E_INVALIDARG);
  EXPECT_EQ(AppsImpl(apps)->GetAppCmdXml(3, text), E_INVALIDARG);
  // With applications 0 and 1 present, index 2 passes the argument check but finds no items, while
  // 3 is refused outright. The empty command behaves alike: 0 finds nothing and 1 is refused.
  EXPECT_EQ(AppsImpl(apps)->GetAppCmdXml(2, text), E_FAIL);
  CComPtr<ICmdInfo> none = Apps();
  EXPECT_EQ(AppsImpl(none)->GetAppCmdXml(1, text), E_INVALIDARG);
  EXPECT_EQ(AppsImpl(none)->GetAppCmdXml(0, text), E_FAIL);
}

TEST_F(CmdInfoTest, DataListHasOneRowPerApplication) {
  // The data index in a path is the row's position, not the application's index: applications 1
  // and 3 become data[0] and data[1].
  struct Row {
    Items items;
    long rows;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> values;
  } rows[] = {
      {{{L"0.title", L"a"}, {L"0.size", L"1"}, {L"1.title", L"b"}}, 2,
       {{L"/root/data[0]/@title", L"a"}, {L"/root/data[0]/@size", L"1"}, {L"/root/data[1]/@title", L"b"}}},
      // Indices without items make no row, and a row keeps all its fields.
      {{{L"1.title", L"x"}, {L"1.size", L"2"}, {L"3.title", L"y"}}, 2,
       {{L"/root/data[0]/@title", L"x"}, {L"/root/data[0]/@size", L"2"}, {L"/root/data[1]/@title", L"y"}}},
      // Fields that cannot be attribute names in the path are left out.
      {{{L"0.ti'tle", L"q"}, {L"0.a]/b[@c", L"r"}, {std::wstring(L"0.") + std::wstring(300, L'f'), L"long"},
        {L"0.ok", L"fine"}},
       1, {{L"/root/data[0]/@ok", L"fine"}}},
  };
  for (const Row& r : rows) {
    CComPtr<ICmdInfo> apps = Apps();
    for (const auto& item : r.items) apps->SetItem(item.first.c_str(), item.second.c_str());
    std::wstring text;
    ASSERT_EQ(AppsImpl(apps)->ToDataListXml(text), S_OK);
    XmlDocumentPtr document = Parse(text.c_str());
    EXPECT_EQ(XmlCount(document, L"/root/data"), r.rows) << text;
    // values names each attribute expected in the whole document, so its size is also their total.
    // A field that should have been left out would raise the count.
    EXPECT_EQ(XmlCount(document, L"/root/data/@*"), static_cast<long>(r.values.size())) << text;
    for (const auto& v : r.values) EXPECT_EQ(XmlText(document, v.first), v.second) << text << " " << v.first;
  }
}
