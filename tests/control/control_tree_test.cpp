// The control tree, the attribute store and the default setter.
#include <gtest/gtest.h>

#include "attribute_text.h"
#include "test_controls.h"

using namespace testing_support;
using atl::CComBSTR;
using atl::CComPtr;

namespace {

// Reads a text property like the helper in the base control tests, but leaves the result code
// unchecked; a null text shows as "<null>".
std::wstring Prop(IUIBaseControl* c, HRESULT (STDMETHODCALLTYPE IUIBaseControl::*get)(BSTR*)) {
  CComBSTR v;
  (c->*get)(&v);
  return v ? std::wstring(v) : L"<null>";
}

}  // namespace

// The setter finds the property whatever the case of the name, but stores the attribute under the
// name as written. A later lookup therefore has to use the same spelling.
TEST(ControlAttributes, LookupsAreExactAndTheSetterIgnoresCase) {
  auto c = NewTestControl();
  HRESULT hr;
  EXPECT_EQ(AttributeText(c, L"text", L"<none>", &hr), L"<none>");
  EXPECT_EQ(hr, S_FALSE);  // no attributes at all

  EXPECT_EQ(c->SetAttribute(L"WIDTH", L"50%"), S_OK);
  EXPECT_EQ(Prop(c, &IUIBaseControl::get_width), L"50%");
  AttributeText(c, L"Width", L"<none>", &hr);
  EXPECT_EQ(hr, E_FAIL);  // stored as written
  EXPECT_EQ(AttributeText(c, L"WIDTH"), L"50%");

  c->SetAttribute(L"text", L"hi");
  AttributeText(c, L"Text", L"<none>", &hr);
  EXPECT_EQ(hr, E_FAIL);

  struct Row { const wchar_t* name; const wchar_t* value; HRESULT answer; } rows[] = {
      {L"onclick", L"go()", E_NOTIMPL}, {L"header", L"x", E_NOTIMPL}, {L"backcolor", L"1", E_FAIL},
      {L"tooltip", L"tip", S_OK},       {L"DATA", L"d", S_OK},        {L"drawtextflag", L"37", S_OK},
      {L"statecount", L"0", S_OK},      {L"ID", L"ok", S_OK},
  };
  // Upper-case "DATA" and "ID" are accepted like lower-case names, and the properties read below
  // prove that they arrived.
  for (const Row& r : rows) EXPECT_EQ(c->SetAttribute(r.name, r.value), r.answer) << r.name;
  EXPECT_EQ(Prop(c, &IUIBaseControl::get_tooltip), L"tip");
  EXPECT_EQ(Prop(c, &IUIBaseControl::get_data), L"d");
  EXPECT_EQ(Prop(c, &IUIBaseControl::get_id), L"ok");
  // The setter answered S_OK for this value all the same, so its result does not tell whether the
  // count was taken over.
  EXPECT_EQ(c->StateCount(), 4);  // a state count of 0 is ignored
  EXPECT_EQ(c->SetAttribute(nullptr, L"x"), E_INVALIDARG);
}

TEST(ControlAttributes, VisibleByTheSetterOnlyForExactFALSEButResetComparesUpperCased) {
  auto c = NewTestControl();
  c->SetAttribute(L"visible", L"false");
  // The setter hides the control only for "FALSE", but it stores "false" too. The reset reads the
  // stored text, compares it in upper case and so hides the control.
  EXPECT_TRUE(c->IsVisible());
  c->ResetVisibleDeep();
  EXPECT_FALSE(c->IsVisible());
  c->SetAttribute(L"visible", L"FALSE");
  EXPECT_FALSE(c->IsVisible());
  c->SetAttribute(L"enabled", L"FALSE");
  LONG enabled = 1;
  c->get_enabled(&enabled);
  EXPECT_EQ(enabled, 0);
}

// Only %s is replaced. The other percent signs are copied as they stand, so text from a theme
// never acts as a format for further arguments.
TEST(ControlAttributes, FormatReplacesPlaceholdersAsPlainText) {
  auto c = NewTestControl();
  c->SetAttribute(L"format", L"<%s> %d%n %x");
  // Setting the format alone produces nothing; the formatted text is made when a text that is not
  // empty is set.
  EXPECT_EQ(c->FormattedText(), L"");  // no text yet
  c->SetAttribute(L"text", L"name");
  EXPECT_EQ(c->FormattedText(), L"<name> %d%n %x");
  c->SetAttribute(L"text", L"");  // an empty text keeps what was formatted
  EXPECT_EQ(c->FormattedText(), L"<name> %d%n %x");
  c->SetAttribute(L"format", L"%s+%s");
  // Set after the format, so the new format is used, and both places receive the same text: "a+a".
  c->SetAttribute(L"text", L"a");
  EXPECT_EQ(c->FormattedText(), L"a+a");
}

TEST(ControlAttributes, RectAttributeSetsDrawingRectAndProperty) {
  auto c = NewTestControl();
  c->SetAttribute(L"Rect", L"1,2,3,4");
  EXPECT_EQ(c->DrawingRect().bottom, 4);
  EXPECT_EQ(Prop(c, &IUIBaseControl::get_rect), L"1, 2, 3, 4");
  RECT r;
  // The property was set under any spelling, but GetRect looks for the attribute "rect" by its
  // exact name and fails until the next line stores it.
  EXPECT_EQ(c->GetRect(&r), E_FAIL);  // stored under "Rect", not "rect"
  c->SetAttribute(L"rect", L"5,6,7,8");
  EXPECT_EQ(c->GetRect(&r), S_OK);
  EXPECT_EQ(r.left, 5);
}

TEST(ControlAttributes, LoadAttributesClearsAndAppliesInOrder) {
  auto c = NewTestControl();
  // Must be gone after loading: the node's attributes replace the old ones and are not added to
  // them.
  c->SetAttribute(L"stale", L"1");
  auto node = NewNode(L"button", {{L"id", L"ok"}, {L"text", L"OK"}, {L"tooltip", L"press"}});
  EXPECT_EQ(c->LoadAttributes(node), S_OK);
  HRESULT hr;
  AttributeText(c, L"stale", L"<none>", &hr);
  // E_FAIL and not S_FALSE, because the control does have attributes again, only not this one.
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(AttributeText(c, L"text"), L"OK");
  EXPECT_EQ(Prop(c, &IUIBaseControl::get_tooltip), L"press");
  EXPECT_EQ(c->LoadAttributes(nullptr), E_INVALIDARG);
}

TEST(ControlTree, ParentsChildrenAndLookups) {
  auto root = NewTestControl();
  auto a = NewTestControl();
  auto b = NewTestControl();
  a->SetAttribute(L"id", L"a");
  b->SetAttribute(L"id", L"b");
  root->AddChild(a);
  root->AddChild(b);
  EXPECT_EQ(root->GetChildCount(), 2u);
  CComPtr<IUIControl> found;
  EXPECT_EQ(root->FindChild(L"b", &found), S_OK);
  EXPECT_EQ(found.p_, static_cast<IUIControl*>(b));
  // Let go before the pointer is handed out again, so the reference it holds is not lost under a
  // new one.
  found.Release();
  EXPECT_EQ(root->FindChild(L"B", &found), E_FAIL);
  // With two children, 2 is the first index past the end, and the answer for it is E_OUTOFMEMORY.
  EXPECT_EQ(root->GetChild(2, &found), E_OUTOFMEMORY);
  EXPECT_EQ(root->GetChild(0, nullptr), E_INVALIDARG);

  auto other = NewTestControl();
  EXPECT_EQ(a->SetParent(other), E_FAIL);  // the parent is never replaced
  CComPtr<IUIControl> parent, top;
  a->GetParent(&parent);
  EXPECT_EQ(parent.p_, static_cast<IUIControl*>(root));
  a->GetRoot(&top);
  EXPECT_EQ(top.p_, static_cast<IUIControl*>(root));
  // Children and parents refer to each other, so letting go of the local pointers would not be
  // enough to free the tree.
  root->ReleaseTree();
}

// Builds every kind of link that can keep controls alive: parent and child, owner window, and
// template copy. The inner scope drops the local pointers before the lock count is compared.
TEST(ControlTree, ReleaseTreeBreaksEveryCycle) {
  const LONG before = atl::ModuleLockCount();
  {
    auto root = NewTestControl();
    auto window = NewTestWindow();
    root->AddChild(window);
    for (int i = 0; i < 3; ++i) {
      auto child = NewTestControl();
      child->SetOwnerWindow(window);
      window->AddChild(child);
      auto grandchild = NewTestControl();
      child->AddChild(grandchild);
      child->AddTemplateCopy(NewTestControl());
    }
    // Root, window and three rounds of child, grandchild and copy make eleven objects. This check
    // makes sure the count follows them, since otherwise the final comparison would prove nothing.
    EXPECT_GT(atl::ModuleLockCount(), before + 8);
    root->ReleaseTree();
  }
  EXPECT_EQ(atl::ModuleLockCount(), before);
}

TEST(ControlTree, RemoveChildReleasesItsTree) {
  const LONG before = atl::ModuleLockCount();
  {
    auto root = NewTestControl();
    {
      auto child = NewTestControl();
      child->AddChild(NewTestControl());
      root->AddChild(child);
      // The local pointer still holds the child here, so its memory goes at the end of the scope.
      // The grandchild link must be broken by RemoveChild itself, as nobody calls ReleaseTree.
      EXPECT_EQ(root->RemoveChild(child), S_OK);
    }
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_EQ(root->RemoveChild(nullptr), E_INVALIDARG);
  }
  EXPECT_EQ(atl::ModuleLockCount(), before);
}

// A change travels along the links one after another: from the template to its copy, and from
// there to the copy's own copy.
TEST(ControlTree, TemplateAttributeChangesReachCopiesAndTheirCopies) {
  auto tmpl = NewTestControl();
  auto copy = NewTestControl();
  auto copyOfCopy = NewTestControl();
  tmpl->AddTemplateCopy(copy);
  copy->AddTemplateCopy(copyOfCopy);
  tmpl->SetAttribute(L"text", L"changed");
  EXPECT_EQ(AttributeText(copy, L"text"), L"changed");
  EXPECT_EQ(AttributeText(copyOfCopy, L"text"), L"changed");
  tmpl->RemoveTemplateCopy(copy);
  tmpl->SetAttribute(L"text", L"again");
  // Once removed, the copy keeps the last value it received and hears of no further changes.
  EXPECT_EQ(AttributeText(copy, L"text"), L"changed");
  // No ReleaseTree follows, so the remaining link is undone by hand.
  copy->RemoveTemplateCopy(copyOfCopy);
}

TEST(ControlTree, DeepVisibilityDrawAndRecovery) {
  auto root = NewTestControl();
  auto child = NewTestControl();
  root->AddChild(child);
  root->SetVisibleDeep(FALSE);
  EXPECT_FALSE(child->IsVisible());
  CComBSTR visible(L"visible");
  // Both controls started visible, so the value before the deep change was 1, and recovery brings
  // it back for the child as well as the root.
  EXPECT_EQ(root->RecoverLastStateDeep(visible), S_OK);
  EXPECT_TRUE(child->IsVisible());
  EXPECT_EQ(root->RecoverLastStateDeep(nullptr), E_INVALIDARG);
  root->SetDrawDeep(FALSE);
  EXPECT_FALSE(child->IsDrawEnabled());
  root->ReleaseTree();
}

TEST(ControlTree, InvalidateFindsAndKeepsTheNearestWindow) {
  auto window = NewTestWindow();
  auto middle = NewTestControl();
  auto leaf = NewTestControl();
  window->AddChild(middle);
  middle->AddChild(leaf);
  leaf->SetAttribute(L"rect", L"1, 2, 3, 4");
  // The leaf has no owner window yet, so the search climbs through its parent to the window. The
  // request carries the leaf's rect, and the leaf remembers the window it found.
  leaf->Invalidate();
  ASSERT_EQ(window->invalidated.size(), 1u);
  EXPECT_EQ(window->invalidated[0].top, 2);
  CComPtr<IUIWindow> owner;
  leaf->GetOwnerWindow(&owner);
  EXPECT_EQ(owner.p_, static_cast<IUIWindow*>(window));
  // InvalidateRect searches the same way but does not keep what it finds.
  owner.Release();
  RECT r = {0, 0, 5, 5};
  EXPECT_EQ(middle->InvalidateRect(&r), S_OK);
  middle->GetOwnerWindow(&owner);
  // Still null after both searches: the leaf's own search passed through this control without
  // leaving the window here.
  EXPECT_EQ(owner.p_, nullptr);
  EXPECT_EQ(window->invalidated.size(), 2u);
  window->ReleaseTree();
}

TEST(ControlTree, HwndComesFromTheNearestAncestorWindowNotTheControl) {
  auto window = NewTestWindow();
  // Only a marker to compare with; nothing may use it as a real window handle.
  window->hwnd = reinterpret_cast<HWND>(0x1234);
  auto child = NewTestControl();
  window->AddChild(child);
  EXPECT_EQ(child->GetHWND(), reinterpret_cast<HWND>(0x1234));
  // Called through IUIControl, the window is treated like any control: the search starts above it,
  // finds no ancestor and gives null instead of its own handle.
  EXPECT_EQ(static_cast<IUIControl*>(window)->GetHWND(), nullptr);
  window->ReleaseTree();
}

TEST(ControlContainer, ChildFindsDirectChildrenByExactId) {
  auto box = NewTestContainer();
  auto child = NewTestControl();
  auto grandchild = NewTestControl();
  child->SetAttribute(L"id", L"row");
  grandchild->SetAttribute(L"id", L"cell");
  box->AddChild(child);
  child->AddChild(grandchild);
  CComPtr<IUIBaseControl> found;
  CComBSTR row(L"row"), cell(L"cell"), upper(L"ROW");
  EXPECT_EQ(box->child(row, &found), S_OK);
  EXPECT_NE(found.p_, nullptr);
  found.Release();
  // The id exists in the tree, but one level too deep: only direct children are looked at.
  EXPECT_EQ(box->child(cell, &found), E_FAIL);
  EXPECT_EQ(box->child(upper, &found), E_FAIL);
  LONG pos = 77;
  EXPECT_EQ(box->GetScrollPos(&pos), S_OK);
  // The call reports success without writing a position, so the caller's value must be set
  // beforehand.
  EXPECT_EQ(pos, 77);
  box->ReleaseTree();
}
