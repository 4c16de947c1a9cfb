// Binding data sets and single rows, from scripts and through IUIList.
#include <windows.h>

#include <functional>

#include "dib_surface.h"
#include "list_fixture.h"
#include "test_paths.h"

using atl::CComBSTR;
using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

const COLORREF kTextColor = 0x640000;  // theme colour 80

class ListBindTest : public ListTest {
 protected:
  std::wstring Selected(const wchar_t* id, unsigned row) {
    if (FAILED(List(id)->SelectItem(row))) return L"<not selected>";
    return Call(L"Selected", {id});
  }
  // Whether text is drawn in a cell of the "files" list (columns under the
  // headers 10..110, 111..211, 212..312; rows 30 high from 31).
  bool TextIn(int row, int column) {
    DibSurface dib(640, 480);
    RECT all = {0, 0, 640, 480};
    MessagesOf(L"files")->OnPaint(dib.dc(), &all);
    const int left[] = {10, 111, 212, 313};
    RECT cell = {left[column], 31 + 30 * row, left[column] + 100, 61 + 30 * row};
    return dib.Contains(cell, kTextColor);
  }
};

}  // namespace

TEST_F(ListBindTest, BindxmlPlacesCellsByPositionFromTextAndFile) {
  EXPECT_EQ(Call(L"BindXml", {L"files", L"<rows><r title=\"a\" name=\"n\" kind=\"k\"/><r title=\"b\"/></rows>", L"0"}),
            L"ok");
  EXPECT_EQ(Count(L"files"), 2u);
  EXPECT_EQ(Selected(L"files", 0), L"a");
  // "name" is skipped but counted: "kind" goes to the third column.
  EXPECT_TRUE(TextIn(0, 0));
  EXPECT_FALSE(TextIn(0, 1));
  EXPECT_TRUE(TextIn(0, 2));

  const std::wstring file = testing_support::SourcePath("tests/themes/list/rows.xml");
  EXPECT_EQ(Call(L"BindXml", {L"files", file, L"1"}), L"ok");
  EXPECT_EQ(Count(L"files"), 2u);  // the comment makes no row
  EXPECT_EQ(Selected(L"files", 1), L"beta");
  EXPECT_TRUE(TextIn(1, 2));
  EXPECT_FALSE(TextIn(1, 1));
}

TEST_F(ListBindTest, BinddataPlacesCellsByHeaderName) {
  const wchar_t apps[] =
      L"<?xml version=\"1.0\" encoding=\"utf-8\"?><root CmdTye=\"App_Information\">"
      L"<item name=\"0.kind\" value=\"app\"/><item name=\"0.title\" value=\"Maps\"/>"
      L"<item name=\"1.title\" value=\"Mail\"/></root>";
  EXPECT_EQ(Call(L"BindData", {L"files", apps}), L"ok");
  EXPECT_EQ(Count(L"files"), 2u);
  EXPECT_EQ(Selected(L"files", 0), L"Maps");
  EXPECT_TRUE(TextIn(0, 2));
  EXPECT_EQ(Selected(L"files", 1), L"Mail");

  // Plain rows: by name in any order; an unknown name takes a column of
  // no width; an empty value shows as two spaces.
  EXPECT_EQ(Call(L"BindData", {L"files", L"<rows><r kind=\"k\" extra=\"x\" title=\"t\"/><r title=\"\"/></rows>"}),
            L"ok");
  EXPECT_EQ(Count(L"files"), 2u);
  EXPECT_EQ(Selected(L"files", 0), L"t");
  EXPECT_TRUE(TextIn(0, 2));
  EXPECT_FALSE(TextIn(0, 1));
  EXPECT_EQ(Selected(L"files", 1), L"  ");
  // A value whose column comes after the row's attribute count is kept.
  EXPECT_EQ(Call(L"BindData", {L"files", L"<rows><r title=\"t\" kind=\"k\"/></rows>"}), L"ok");
  EXPECT_TRUE(TextIn(0, 2));
}

TEST_F(ListBindTest, BinddataTakesPlainRowsThatAlsoLoadAsCommandXml) {
  // Well-formed rows load as a command without items: they are the rows.
  EXPECT_EQ(Call(L"BindData", {L"files", L"<rows><r title=\"plain\"/><r title=\"two\"/></rows>"}), L"ok");
  EXPECT_EQ(Count(L"files"), 2u);
  EXPECT_EQ(Selected(L"files", 0), L"plain");
}

TEST_F(ListBindTest, ColumnTableHoldsThirtyNamesAndLeavesOthersOut) {
  // 32 headers: only the first 30 name columns.
  EXPECT_EQ(Call(L"BindData", {L"wide", L"<rows><r w0=\"a\" w31=\"b\" w29=\"c\"/></rows>"}), L"ok");
  EXPECT_EQ(Count(L"wide"), 1u);
  EXPECT_EQ(Selected(L"wide", 0), L"a");
  // 3 headers and 40 names: 27 take the free entries, the rest find none.
  std::wstring row = L"<rows><r title=\"first\"";
  for (int i = 0; i < 40; ++i) row += L" n" + std::to_wstring(i) + L"=\"" + std::to_wstring(i) + L"\"";
  row += L"/></rows>";
  EXPECT_EQ(Call(L"BindData", {L"files", row}), L"ok");
  EXPECT_EQ(Count(L"files"), 1u);
  EXPECT_EQ(Selected(L"files", 0), L"first");
  EXPECT_TRUE(TextIn(0, 0));
}

TEST_F(ListBindTest, HiddenListBindsNothingAndBadDataLeavesTheRows) {
  CComQIPtr<IUIList> files = List(L"files");
  CComBSTR three(Rows(3).c_str()), broken(L"<rows><r title=\"x\"");
  EXPECT_EQ(files->bindxml(three, 0), S_OK);
  EXPECT_EQ(files->bindxml(nullptr, 0), E_FAIL);
  EXPECT_EQ(files->bindxml(broken, 0), E_FAIL);
  CComBSTR missing(L"c:\\no\\such\\rows.xml");
  EXPECT_EQ(files->bindxml(missing, 1), E_FAIL);
  EXPECT_EQ(files->binddata(broken), E_FAIL);
  EXPECT_EQ(files->binddata(nullptr), E_FAIL);
  EXPECT_EQ(Count(L"files"), 3u);  // data that does not load clears nothing
  EXPECT_EQ(Call(L"BindXml", {L"files", L"<rows", L"0"}), L"fail");

  CComQIPtr<IUIBaseControl> base(files);
  base->put_visible(0);
  CComBSTR one(Rows(1).c_str());
  EXPECT_EQ(files->bindxml(one, 0), S_FALSE);
  EXPECT_EQ(files->binddata(one), S_FALSE);
  EXPECT_EQ(Count(L"files"), 3u);
}

TEST_F(ListBindTest, RowOperationsAndTheirEdgeCases) {
  CComQIPtr<IUIList> l = List(L"files");
  CComBSTR a(L"a"), b(L"b"), c(L"c"), x(L"x"), big(L"A"), picked(L"Picked"), none(L"");
  const unsigned kMinus1 = static_cast<unsigned>(-1);
  struct Step {
    const char* what;
    std::function<HRESULT()> run;
    HRESULT expected;
    unsigned rows;
    const wchar_t* selected;  // selectedText afterwards, "none" when nothing is selected
  };
  const Step steps[] = {
      {"AddItem appends at the row count", [&] { return l->AddItem(a, 0, 0, picked); }, S_OK, 1, L"none"},
      {"AddItem below the count adds nothing", [&] { return l->AddItem(b, 0, 0, none); }, S_FALSE, 1, L"none"},
      {"AddItem column -1 is column 0", [&] { return l->AddItem(b, 1, kMinus1, none); }, S_OK, 2, L"none"},
      {"AddItem beyond the count appends", [&] { return l->AddItem(c, 7, 0, none); }, S_OK, 3, L"none"},
      {"AddItem column 30", [&] { return l->AddItem(x, 3, 30, none); }, E_INVALIDARG, 3, L"none"},
      {"AddItem column 0x7FFFFFFF", [&] { return l->AddItem(x, 3, 0x7FFFFFFF, none); }, E_INVALIDARG, 3, L"none"},
      {"SelectItem", [&] { return l->SelectItem(0); }, S_OK, 3, L"a"},
      {"SelectItem at the count keeps the selection", [&] { return l->SelectItem(3); }, E_INVALIDARG, 3, L"a"},
      {"SetItem", [&] { return l->SetItem(big, 0, 0, picked); }, S_OK, 3, L"A"},
      {"SetItem row -1", [&] { return l->SetItem(x, kMinus1, 0, none); }, S_FALSE, 3, L"A"},
      {"SetItem row at the count", [&] { return l->SetItem(x, 3, 0, none); }, S_FALSE, 3, L"A"},
      {"SetItem column -1", [&] { return l->SetItem(x, 0, kMinus1, none); }, E_INVALIDARG, 3, L"A"},
      {"SetItem column 30 the row lacks", [&] { return l->SetItem(x, 0, 30, none); }, E_INVALIDARG, 3, L"A"},
      {"SetItem beyond the row's cell count", [&] { return l->SetItem(x, 0, 2, none); }, S_OK, 3, L"A"},
      {"SetItemText beyond the rows", [&] { return l->SetItemText(9, x); }, S_OK, 3, L"A"},
      {"RemoveItem beyond the rows", [&] { return l->RemoveItem(3); }, S_OK, 3, L"A"},
      {"select the last row", [&] { return l->SelectItem(2); }, S_OK, 3, L"c"},
      {"RemoveItem above moves the selection", [&] { return l->RemoveItem(0); }, S_OK, 2, L"c"},
      {"RemoveItem of the selected row clears it", [&] { return l->RemoveItem(1); }, S_OK, 1, L"none"},
      {"null texts are empty", [&] { return l->AddItem(nullptr, 1, 0, nullptr); }, S_OK, 2, L"none"},
      {"SetItemText of null", [&] { return l->SetItemText(0, nullptr); }, S_OK, 2, L"none"},
      {"select the emptied row", [&] { return l->SelectItem(0); }, S_OK, 2, L""},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.run(), s.expected) << s.what;
    EXPECT_EQ(Count(L"files"), s.rows) << s.what;
    EXPECT_EQ(Call(L"Selected", {L"files"}), s.selected) << s.what;
  }
  unsigned* nullCount = nullptr;
  EXPECT_EQ(l->get_ItemCount(nullCount), E_INVALIDARG);
  EXPECT_EQ(l->get_selectedText(nullptr), E_INVALIDARG);
  EXPECT_EQ(l->Expand(12345, 7), S_OK);
  EXPECT_EQ(l->RemoveAll(), S_OK);
  EXPECT_EQ(Count(L"files"), 0u);
}

TEST_F(ListBindTest, RemovedRowsRenumberTheRowsAfterThem) {
  CComQIPtr<IUIList> l = List(L"files");
  CComBSTR rows(Rows(3).c_str());
  ASSERT_EQ(l->bindxml(rows, 0), S_OK);
  UpdateWindow(Main());
  EXPECT_EQ(l->RemoveItem(0), S_OK);
  // Row "v1" keeps its place until the next layout and is now row 0.
  Click(60, 75);
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"v1");
  unsigned n = 0;
  l->get_ItemCount(&n);
  EXPECT_EQ(n, 2u);
}

TEST_F(ListBindTest, KeptSelectionBeyondANewDataSetIsDropped) {
  CComQIPtr<IUIList> l = List(L"files");
  CComBSTR five(Rows(5).c_str()), two(Rows(2).c_str());
  ASSERT_EQ(l->bindxml(five, 0), S_OK);
  ASSERT_EQ(l->SelectItem(4), S_OK);
  ASSERT_EQ(l->bindxml(two, 0), S_OK);
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"none");
  ASSERT_EQ(l->bindxml(five, 0), S_OK);
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"none");
  // A kept selection within the new rows is selected again.
  ASSERT_EQ(l->SelectItem(1), S_OK);
  ASSERT_EQ(l->binddata(two), S_OK);
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"v1");
}

TEST_F(ListBindTest, HostDataDrawsAsItIsAndCallsNoScript) {
  const std::wstring link = L"<rows><r title=\"(u Picked)go(/u) on\"/></rows>";
  auto textRight = [&] {
    DibSurface dib(640, 480);
    RECT all = {0, 0, 640, 480};
    MessagesOf(L"files")->OnPaint(dib.dc(), &all);
    int right = -1;
    for (int x = 10; x < 110; ++x)
      if (dib.Contains(RECT{x, 31, x + 1, 61}, kTextColor)) right = x;
    return right;
  };
  // From the theme's own script data: markup, and the link calls Picked.
  ASSERT_EQ(Call(L"BindXml", {L"files", link, L"0"}), L"ok");
  UpdateWindow(Main());
  const int markupRight = textRight();
  Click(16, 46);
  EXPECT_EQ(Log(), L"Picked");
  // From the host: the same text is drawn literally, tags and all, and a
  // click on it calls nothing.
  ASSERT_EQ(Call(L"BindData", {L"files", link}), L"ok");
  UpdateWindow(Main());
  const int literalRight = textRight();
  Click(16, 46);
  EXPECT_EQ(Log(), L"Picked");
  EXPECT_GT(literalRight, markupRight + 30);
  ASSERT_EQ(Call(L"BindData", {L"files", L"<rows><r title=\"a&amp;b\"/></rows>"}), L"ok");
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"a&b");  // the click's selection is kept
}
