// The control's attribute list and the rect text it reads back.
#include <gtest/gtest.h>
#include <limits.h>

#include <string>

#include "attribute_store.h"
#include "rect_string.h"

namespace {

// Find returns a pointer to the stored string, or null when the name was never set. That is how a
// value set to empty is told from a missing one.
TEST(AttributeStore, SetReplacesFindsByExactNameAndClears) {
  CAttributeStore store;
  EXPECT_TRUE(store.Empty());
  EXPECT_EQ(store.Find(L"id"), nullptr);

  store.Set(L"id", L"first");
  store.Set(L"Width", L"22");
  // Replaces a short value by a long one, so the entry has to grow in place of the old text and
  // not be added as a second "id".
  store.Set(L"id", L"a value longer than any short string keeps inside itself");
  store.Set(L"", L"unnamed");
  ASSERT_NE(store.Find(L"id"), nullptr);
  EXPECT_EQ(*store.Find(L"id"), L"a value longer than any short string keeps inside itself");
  EXPECT_EQ(*store.Find(L"Width"), L"22");
  EXPECT_EQ(store.Find(L"width"), nullptr);  // names keep their case
  // The beginning of a stored name is not a match.
  EXPECT_EQ(store.Find(L"i"), nullptr);
  EXPECT_EQ(*store.Find(L""), L"unnamed");

  store.Set(L"id", L"");
  EXPECT_EQ(*store.Find(L"id"), L"");  // set to empty is still set
  store.Clear();
  EXPECT_TRUE(store.Empty());
  EXPECT_EQ(store.Find(L"Width"), nullptr);
}

TEST(AttributeStore, KeepsEveryOneOfManyNames) {
  CAttributeStore store;
  for (int i = 0; i < 100; ++i) store.Set((L"name" + std::to_wstring(i)).c_str(), std::to_wstring(i * 7).c_str());
  // Overwrites in the opposite order and with other values: "name5" goes from 35 to 15. A
  // replacement that hit the wrong entry, or only added one, would show below.
  for (int i = 99; i >= 0; --i) store.Set((L"name" + std::to_wstring(i)).c_str(), std::to_wstring(i * 3).c_str());
  for (int i = 0; i < 100; ++i) {
    const std::wstring* v = store.Find((L"name" + std::to_wstring(i)).c_str());
    ASSERT_NE(v, nullptr) << i;
    EXPECT_EQ(*v, std::to_wstring(i * 3)) << i;
  }
}

TEST(RectString, WritesEveryEdgeAndReadsItBack) {
  // The last row goes to the ends of LONG. -2147483648 has no positive counterpart in a LONG, so
  // its digits cannot be had by simply negating it.
  const struct {
    RECT rect;
    const wchar_t* text;
  } rows[] = {
      {{0, 0, 0, 0}, L"0, 0, 0, 0"},
      {{4, 18, 26, 30}, L"4, 18, 26, 30"},
      {{-5, -120, 7, -1}, L"-5, -120, 7, -1"},
      {{1000000, 9, 10, 99}, L"1000000, 9, 10, 99"},
      {{LONG_MIN, LONG_MAX, -LONG_MAX, 1}, L"-2147483648, 2147483647, -2147483647, 1"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(RectToString(r.rect), r.text);
    const RECT back = ParseRectString(r.text);
    EXPECT_EQ(back.left, r.rect.left) << RectToString(r.rect).c_str();
    EXPECT_EQ(back.top, r.rect.top);
    EXPECT_EQ(back.right, r.rect.right);
    EXPECT_EQ(back.bottom, r.rect.bottom);
  }
}

}  // namespace
