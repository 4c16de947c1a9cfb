// CUIThemeNode over MSXML nodes.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "com_test.h"
#include "cui_theme_node.h"
#include "xml_util.h"

using namespace testing_support;
using atl::CComBSTR;
using atl::CComPtr;

namespace {

// Keeps the last parsed document so that tests can also change the XML directly, behind the theme
// node's back.
class ThemeNodeTest : public ComTest {
 protected:
  // A theme node over the first match of xpath in text.
  CComPtr<IUIThemeNode> NodeAt(const wchar_t* text, const wchar_t* xpath) {
    // Every call parses the text again and makes document_ the new tree, so nodes from two calls
    // never share elements, even with equal text. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    EXPECT_TRUE(xml_.LoadXmlString(text, &document_));
    CComPtr<IXMLDOMNode> node;
    CComBSTR query(xpath);
    EXPECT_EQ(xml_.SelectNodes(query, IID_IXMLDOMNode, document_, reinterpret_cast<void**>(&node)), S_OK);
    CComPtr<IUIThemeNode> themeNode;
    EXPECT_EQ(CreateThemeNode(&themeNode), S_OK);
    EXPECT_EQ(themeNode->SetXmlNode(node), S_OK);
    return themeNode;
  }
  static std::wstring Name(IUIThemeNode* node) {
    CComBSTR name;
    return SUCCEEDED(node->GetName(&name)) && name ? std::wstring(name) : L"<none>";
  }
  CXmlUtil xml_;
  XmlDocumentPtr document_;
};

// The Dialog has four children of three kinds: element, comment, element, text. The index and
// count checks below depend on this order, and there is no whitespace between the tags that could
// add to it.
const wchar_t kDialog[] =
    L"<Dialog id=\"MainDlg\"><button id=\"ok\" text=\"OK\"/><!-- a comment --><Text id=\"t\"/>tail text</Dialog>";

}  // namespace

TEST_F(ThemeNodeTest, AttributesInDocumentOrder) {
  CComPtr<IUIThemeNode> button = NodeAt(kDialog, L"/Dialog/button");
  EXPECT_EQ(Name(button), L"button");
  ASSERT_EQ(button->GetAttributeCount(), 2);
  struct Row { long index; const wchar_t* name; const wchar_t* value; } rows[] = {{0, L"id", L"ok"}, {1, L"text", L"OK"}};
  for (const Row& r : rows) {
    CComBSTR name, value;
    ASSERT_EQ(button->GetAttributeAt(r.index, &name, &value), S_OK);
    EXPECT_STREQ(name, r.name);
    EXPECT_STREQ(value, r.value);
  }
  CComBSTR name, value;
  // With two attributes, index 2 is the first one past the end.
  EXPECT_EQ(button->GetAttributeAt(2, &name, &value), E_FAIL);
  EXPECT_TRUE(FAILED(button->GetAttributeAt(-1, &name, &value)));
  // Both out pointers are required; a caller cannot ask for the name or the value alone.
  EXPECT_EQ(button->GetAttributeAt(0, &name, nullptr), E_FAIL);  // even though it exists
  EXPECT_EQ(button->GetAttributeAt(0, nullptr, &value), E_FAIL);
}

TEST_F(ThemeNodeTest, GetAttributeByNameLeavesTheOutValueAloneWhenMissing) {
  CComPtr<IUIThemeNode> button = NodeAt(kDialog, L"/Dialog/button");
  CComBSTR text;
  ASSERT_EQ(button->GetAttribute(L"text", &text), S_OK);
  EXPECT_STREQ(text, L"OK");
  // A marker that is no real string. It is a raw BSTR and not a CComBSTR, whose destructor would
  // try to free it.
  BSTR untouched = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(button->GetAttribute(L"TEXT", &untouched), E_FAIL);  // names are exact
  EXPECT_EQ(untouched, reinterpret_cast<BSTR>(1));
  EXPECT_EQ(button->GetAttribute(nullptr, &untouched), E_INVALIDARG);
  EXPECT_EQ(button->GetAttribute(L"text", nullptr), E_INVALIDARG);
}

// Indexes count comments and text as well as elements, so code that wants elements only has to
// filter by itself.
TEST_F(ThemeNodeTest, ChildrenOfEveryKindInDocumentOrder) {
  CComPtr<IUIThemeNode> dialog = NodeAt(kDialog, L"/Dialog");
  ASSERT_EQ(dialog->GetChildCount(), 4);
  const wchar_t* names[] = {L"button", L"#comment", L"Text", L"#text"};
  for (long i = 0; i < 4; ++i) {
    CComPtr<IUIThemeNode> child;
    ASSERT_EQ(dialog->GetChild(i, &child), S_OK);
    EXPECT_EQ(Name(child), names[i]);
  }
  // The two nearest indexes outside 0 to 3. The pointer starts as 1 to prove that GetChild clears
  // it on failure, in contrast to GetAttribute, which leaves its out value alone.
  for (long bad : {-1L, 4L}) {
    IUIThemeNode* child = reinterpret_cast<IUIThemeNode*>(1);
    EXPECT_EQ(dialog->GetChild(bad, &child), E_INVALIDARG) << bad;
    EXPECT_EQ(child, nullptr);
  }
  EXPECT_EQ(dialog->GetChild(0, nullptr), E_INVALIDARG);

  // A comment has no attributes and is no element.
  CComPtr<IUIThemeNode> comment;
  ASSERT_EQ(dialog->GetChild(1, &comment), S_OK);
  EXPECT_EQ(comment->GetAttributeCount(), 0);
  CComBSTR value;
  EXPECT_TRUE(FAILED(comment->GetAttribute(L"id", &value)));
  EXPECT_TRUE(FAILED(comment->RemoveAttribute(L"id")));
}

TEST_F(ThemeNodeTest, ChildrenInAnyOrderOfAsking) {
  CComPtr<IUIThemeNode> dialog = NodeAt(kDialog, L"/Dialog");
  const wchar_t* names[] = {L"button", L"#comment", L"Text", L"#text"};
  // The order mixes steps forward (2, 3), jumps back (3 to 0), a skip (1 to 3) and a repeat (3,
  // 3), so an implementation that remembers its last position must still find the right child.
  for (long i : {2L, 3L, 0L, 1L, 2L, 1L, 3L, 3L, 0L}) {
    CComPtr<IUIThemeNode> child;
    ASSERT_EQ(dialog->GetChild(i, &child), S_OK) << i;
    EXPECT_EQ(Name(child), names[i]) << i;
  }
}

// Theme nodes are views on the XML element, not copies: the removal made through one is seen by
// another obtained later from the same dialog.
TEST_F(ThemeNodeTest, RemovedAttributeIsGoneForEveryNodeOverTheSameElement) {
  CComPtr<IUIThemeNode> first = NodeAt(kDialog, L"/Dialog/button");
  CComPtr<IUIThemeNode> dialog = NodeAt(kDialog, L"/Dialog");
  CComPtr<IUIThemeNode> second;
  ASSERT_EQ(dialog->GetChild(0, &second), S_OK);
  ASSERT_EQ(second->RemoveAttribute(L"text"), S_OK);
  EXPECT_EQ(second->GetAttributeCount(), 1);
  // Removing an attribute that is not there counts as success; only a null name is refused.
  EXPECT_EQ(second->RemoveAttribute(L"absent"), S_OK);
  EXPECT_EQ(second->RemoveAttribute(nullptr), E_INVALIDARG);
  // first was made over another parse of the same text: it keeps both.
  EXPECT_EQ(first->GetAttributeCount(), 2);
  CComPtr<IUIThemeNode> again;
  ASSERT_EQ(dialog->GetChild(0, &again), S_OK);
  EXPECT_EQ(again->GetAttributeCount(), 1);
}

// Without an XML node the counts are 0, as they have no way to return an error, and the other
// calls give E_UNEXPECTED. A null out pointer gives E_INVALIDARG even then, so the argument is
// judged first.
TEST_F(ThemeNodeTest, AnEmptyNodeAnswersUnexpected) {
  CComPtr<IUIThemeNode> node;
  ASSERT_EQ(CreateThemeNode(&node), S_OK);
  CComBSTR a, b;
  CComPtr<IUIThemeNode> child;
  EXPECT_EQ(node->GetName(&a), E_UNEXPECTED);
  EXPECT_EQ(node->GetAttributeCount(), 0);
  EXPECT_EQ(node->GetAttributeAt(0, &a, &b), E_UNEXPECTED);
  EXPECT_EQ(node->GetAttribute(L"id", &a), E_UNEXPECTED);
  EXPECT_EQ(node->GetChildCount(), 0);
  EXPECT_EQ(node->GetChild(0, &child), E_UNEXPECTED);
  EXPECT_EQ(node->RemoveAttribute(L"id"), E_UNEXPECTED);
  EXPECT_EQ(node->GetName(nullptr), E_INVALIDARG);

  // Attached, then emptied by a null node and by an object that is no XML node.
  CComPtr<IUIThemeNode> button = NodeAt(kDialog, L"/Dialog/button");
  EXPECT_EQ(button->SetXmlNode(nullptr), S_OK);
  EXPECT_EQ(button->GetName(&a), E_UNEXPECTED);
  CComPtr<IUIThemeNode> other = NodeAt(kDialog, L"/Dialog");
  // A theme node is a COM object but no XML node. The call still succeeds, and the Dialog with its
  // four children is let go, not kept.
  EXPECT_EQ(other->SetXmlNode(node), S_OK);
  EXPECT_EQ(other->GetChildCount(), 0);

  void* p = nullptr;
  // Asks for an interface that no object has, to check the refusal.
  EXPECT_EQ(node->QueryInterface(GUID_NULL, &p), E_NOINTERFACE);
}

// Guards against stale cached answers: the name and the child count are read, the XML or the
// attached node is changed, and both are read again from the same theme node.
TEST_F(ThemeNodeTest, NameAndChildCountFollowTheNodeItIsOver) {
  CComPtr<IUIThemeNode> node = NodeAt(kDialog, L"/Dialog/button");
  EXPECT_EQ(Name(node), L"button");
  EXPECT_EQ(Name(node), L"button");  // asked again
  EXPECT_EQ(node->GetChildCount(), 0);

  // A leaf that gains a child counts it.
  CComPtr<IXMLDOMNode> button, child, added;
  CComBSTR buttonPath(L"/Dialog/button"), childName(L"Text");
  // Finds the same element the theme node is over, because document_ is still the tree from the
  // NodeAt call above.
  ASSERT_EQ(document_->selectSingleNode(buttonPath, &button), S_OK);
  CComPtr<IXMLDOMElement> element;
  ASSERT_EQ(document_->createElement(childName, &element), S_OK);
  // createElement returns the element interface, while appendChild takes the general node
  // interface.
  ASSERT_EQ(element->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&child)), S_OK);
  ASSERT_EQ(button->appendChild(child, &added), S_OK);
  // The count was 0 a moment ago, so an answer remembered from then would fail here.
  EXPECT_EQ(node->GetChildCount(), 1);

  // Moved over another element: that element's name and children.
  CComPtr<IXMLDOMNode> dialog;
  CComBSTR dialogPath(L"/Dialog");
  ASSERT_EQ(document_->selectSingleNode(dialogPath, &dialog), S_OK);
  EXPECT_EQ(node->SetXmlNode(dialog), S_OK);
  EXPECT_EQ(Name(node), L"Dialog");
  // Still four: the added Text lies under the button, and only direct children are counted.
  EXPECT_EQ(node->GetChildCount(), 4);
}
