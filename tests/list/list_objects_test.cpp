// Rows hold their list: clearing and releasing the list frees them all.
#include <gtest/gtest.h>

#include <string>

#include "atl.h"
#include "ui_list.h"
#include "ui_list_header.h"

namespace {

std::wstring Rows(int n) {
  std::wstring xml = L"<rows>";
  for (int i = 0; i < n; ++i) xml += L"<r title=\"t" + std::to_wstring(i) + L"\" size=\"1\"/>";
  return xml + L"</rows>";
}

atl::CComPtr<IUIControl> NewList() {
  atl::CComPtr<IUIControl> list, header;
  EXPECT_EQ((atl::CreateComObject<CUIList, IUIControl>(&list)), S_OK);
  EXPECT_EQ((atl::CreateComObject<CUIListHeader, IUIControl>(&header)), S_OK);
  header->SetAttribute(L"text", L"title");
  header->SetAttribute(L"Width", L"100");
  header->SetAttribute(L"Height", L"20");
  list->AddChild(header);
  list->SetAttribute(L"rect", L"0, 0, 300, 221");
  return list;
}

class ListObjects : public ::testing::Test {
 protected:
  // SUCCEEDED also accepts S_FALSE, the answer when COM is already initialised on this thread;
  // that case needs its CoUninitialize too.
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  void TearDown() override { CoUninitialize(); }
};

}  // namespace

TEST_F(ListObjects, BindsAndRemoveAllLeaveTheLiveObjectCount) {
  // The lock count serves as the number of live objects. It is read before the list exists, and
  // the last check stands outside the block so that list, l and the header's references are gone
  // by then.
  const LONG before = atl::ModuleLockCount();
  {
    atl::CComPtr<IUIControl> list = NewList();
    atl::CComQIPtr<IUIList> l(list);
    const LONG baseline = atl::ModuleLockCount();
    atl::CComBSTR xml(Rows(50).c_str());
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(i % 2 ? l->binddata(xml) : l->bindxml(xml, 0), S_OK);
      // Even rounds use bindxml and odd ones binddata; both must add one object for each of the 50
      // rows.
      EXPECT_EQ(atl::ModuleLockCount(), baseline + 50);
      ASSERT_EQ(l->RemoveAll(), S_OK);
    }
    EXPECT_EQ(atl::ModuleLockCount(), baseline);
    for (unsigned i = 0; i < 3; ++i) l->AddItem(xml, i, 0, nullptr);
    l->RemoveItem(1);
    // Three items added less one removed leave two.
    EXPECT_EQ(atl::ModuleLockCount(), baseline + 2);
    ASSERT_EQ(l->bindxml(xml, 0), S_OK);
    list->ReleaseTree();  // rows and headers let go of the list
  }
  EXPECT_EQ(atl::ModuleLockCount(), before);
}
