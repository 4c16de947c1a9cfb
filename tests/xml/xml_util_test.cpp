// CXmlUtil over the real MSXML ("Microsoft.XMLDOM").
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com_test.h"
#include "test_paths.h"
#include "xml_queries.h"
#include "xml_util.h"

using namespace testing_support;
using atl::CComBSTR;
using atl::CComPtr;
using atl::CComVariant;

namespace {

// Runs CXmlUtil on live MSXML documents: creating, loading, saving, reading a value, selecting
// nodes and writing by path. A typical test parses a small literal, makes its calls, and then
// inspects the document with XmlText and XmlCount. SetValue and EnsurePath add the elements and
// attributes a path lacks, so those tests count nodes to prove that existing ones were reused.
// Paths use MSXML's older pattern syntax, in which item[0] is the first item.
class XmlUtilTest : public ComTest {
 protected:
  XmlDocumentPtr Parse(const wchar_t* text) {
    XmlDocumentPtr document;
    EXPECT_TRUE(xml_.LoadXmlString(text, &document)) << text;
    return document;
  }
  // Builds both strings as BSTRs that live just for the call, so the table rows can hold plain
  // literals.
  HRESULT Set(IXMLDOMDocument* document, const wchar_t* xpath, const wchar_t* text) {
    CComBSTR path(xpath), value(text);
    return xml_.SetValue(path, value, document);
  }
  CXmlUtil xml_;
};

}  // namespace

// __uuidof reads the id attached to the interface declaration, while the IID_ constants are
// separate definitions. Code mixes the two, so a difference would make a query ask for the wrong
// interface.
TEST(XmlUtilIids, DeclaredInterfaceIdsMatchTheSystemOnes) {
  EXPECT_TRUE(IsEqualIID(__uuidof(IXMLDOMNode), IID_IXMLDOMNode));
  EXPECT_TRUE(IsEqualIID(__uuidof(IXMLDOMDocument), IID_IXMLDOMDocument));
  EXPECT_TRUE(IsEqualIID(__uuidof(IXMLDOMNodeList), IID_IXMLDOMNodeList));
  EXPECT_TRUE(IsEqualIID(__uuidof(IXMLDOMNamedNodeMap), IID_IXMLDOMNamedNodeMap));
  EXPECT_TRUE(IsEqualIID(__uuidof(IXMLDOMElement), IID_IXMLDOMElement));
}

TEST_F(XmlUtilTest, CreatedDocumentsAreSynchronousAndLoadOnlyWellFormedText) {
  XmlDocumentPtr document;
  ASSERT_TRUE(xml_.CreateDocument(&document));
  // Both start as true, so a getter that fails without writing is noticed.
  VARIANT_BOOL async = VARIANT_TRUE, external = VARIANT_TRUE;
  document->get_async(&async);
  document->get_resolveExternals(&external);
  // MSXML loads asynchronously by default, and a load could then return before parsing has
  // finished. With resolveExternals off, external definitions are not fetched while parsing.
  EXPECT_EQ(async, VARIANT_FALSE);
  EXPECT_EQ(external, VARIANT_FALSE);

  EXPECT_FALSE(xml_.CreateDocument(nullptr));
  EXPECT_FALSE(xml_.LoadXmlString(L"<root/>", nullptr));
  XmlDocumentPtr other;
  EXPECT_FALSE(xml_.LoadXmlString(nullptr, &other));
  EXPECT_FALSE(xml_.LoadXmlString(L"<root><open></root>", &other));
  EXPECT_TRUE(xml_.LoadXmlString(L"<root><item/></root>", &other));
  EXPECT_EQ(XmlCount(other, L"/root/item"), 1);
}

TEST_F(XmlUtilTest, LoadsFilesAndSavesOverAReadOnlyFile) {
  std::wstring dir = ScratchDir("xml_save");
  std::wstring path = dir + L"\\state.xml";
  WriteTextFile(path, "<root><old/></root>");
  // Windows refuses to open a read-only file for writing, so Save has to clear that flag before it
  // can replace the content.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);

  XmlDocumentPtr document = Parse(L"<root><item name=\"saved\"/></root>");
  EXPECT_TRUE(xml_.Save(path.c_str(), document));
  DWORD attributes = GetFileAttributesW(path.c_str());
  EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_ARCHIVE);  // the other attributes stay

  XmlDocumentPtr loaded;
  ASSERT_TRUE(xml_.LoadFile(path.c_str(), &loaded));
  EXPECT_EQ(XmlText(loaded, L"/root/item/@name"), L"saved");
  // The old element is gone, so saving replaces the file rather than merging into it.
  EXPECT_EQ(XmlCount(loaded, L"/root/old"), 0);

  EXPECT_FALSE(xml_.Save(nullptr, document));
  EXPECT_FALSE(xml_.Save(path.c_str(), nullptr));
  EXPECT_FALSE(xml_.LoadFile(nullptr, &loaded));
  WriteTextFile(dir + L"\\broken.xml", "<root>");
  XmlDocumentPtr broken;
  EXPECT_FALSE(xml_.LoadFile((dir + L"\\broken.xml").c_str(), &broken));
  EXPECT_FALSE(xml_.LoadFile((dir + L"\\missing.xml").c_str(), &broken));
}

TEST_F(XmlUtilTest, GetValueReadsElementsCdataAndAttributesOnly) {
  XmlDocumentPtr document =
      Parse(L"<root a=\"1\"><e>text</e><c><![CDATA[raw <data>]]></c><!--note--><?target data?></root>");
  // A null text marks a row that expects no value. The names textnode() and pi() belong to the
  // pattern syntax; XPath spells them differently.
  struct Row { const wchar_t* xpath; HRESULT hr; const wchar_t* text; } rows[] = {
      {L"/root/e", S_OK, L"text"},
      {L"/root/c", S_OK, L"raw <data>"},
      {L"/root/c/node()", S_OK, L"raw <data>"},  // the CDATA section itself
      {L"/root/e/textnode()", E_FAIL, nullptr},
      {L"/root/@a", S_OK, L"1"},
      {L"/root/comment()", E_FAIL, nullptr},
      {L"/root/pi()", E_FAIL, nullptr},
      {L"/root/missing", E_FAIL, nullptr},
  };
  for (const Row& r : rows) {
    CComVariant value;
    CComBSTR xpath(r.xpath);
    EXPECT_EQ(xml_.GetValue(xpath, &value, document), r.hr) << r.xpath;
    // E_FAIL has two causes here. The missing path selects nothing, while the other failing paths
    // must select exactly one node, which shows that its type was the reason.
    if (r.hr == E_FAIL && wcscmp(r.xpath, L"/root/missing") != 0) {
      EXPECT_EQ(XmlCount(document, r.xpath), 1) << r.xpath;  // selected, but of another node type
    }
    if (r.text) {
      // Stops before bstrVal is read from a variant that holds another type.
      ASSERT_EQ(value.vt, VT_BSTR) << r.xpath;
      EXPECT_STREQ(value.bstrVal, r.text) << r.xpath;
    }
  }
  CComVariant value;
  CComBSTR xpath(L"/root/e");
  EXPECT_EQ(xml_.GetValue(nullptr, &value, document), E_INVALIDARG);
  EXPECT_EQ(xml_.GetValue(xpath, nullptr, document), E_INVALIDARG);
  EXPECT_EQ(xml_.GetValue(xpath, &value, nullptr), E_INVALIDARG);
}

TEST_F(XmlUtilTest, SelectNodesAnswersListsNodesAndNothingForOtherInterfaces) {
  XmlDocumentPtr document = Parse(L"<root><item/><item/></root>");
  CComBSTR items(L"/root/item"), none(L"/root/none");
  IXMLDOMNodeList* list = nullptr;
  // The result arrives as a raw pointer with a reference owned by the caller, hence the Release
  // calls after each success.
  ASSERT_EQ(xml_.SelectNodes(items, IID_IXMLDOMNodeList, document, reinterpret_cast<void**>(&list)), S_OK);
  long n = 0;
  list->get_length(&n);
  EXPECT_EQ(n, 2);
  list->Release();
  // An empty list is still a list.
  ASSERT_EQ(xml_.SelectNodes(none, IID_IXMLDOMNodeList, document, reinterpret_cast<void**>(&list)), S_OK);
  list->get_length(&n);
  EXPECT_EQ(n, 0);
  list->Release();

  IXMLDOMNode* node = nullptr;
  // The path matches two items, but asking for IXMLDOMNode gives a single node.
  ASSERT_EQ(xml_.SelectNodes(items, IID_IXMLDOMNode, document, reinterpret_cast<void**>(&node)), S_OK);
  node->Release();
  // A non-null start value proves that the failing call itself clears the pointer.
  node = reinterpret_cast<IXMLDOMNode*>(1);
  EXPECT_EQ(xml_.SelectNodes(none, IID_IXMLDOMNode, document, reinterpret_cast<void**>(&node)), E_FAIL);
  EXPECT_EQ(node, nullptr);

  void* other = reinterpret_cast<void*>(1);
  // An interface that is neither list nor node gives S_OK with a null pointer, so success alone
  // does not mean there is an object to use.
  EXPECT_EQ(xml_.SelectNodes(items, IID_IUnknown, document, &other), S_OK);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(xml_.SelectNodes(nullptr, IID_IXMLDOMNode, document, &other), E_INVALIDARG);
  EXPECT_EQ(xml_.SelectNodes(items, IID_IXMLDOMNode, nullptr, &other), E_INVALIDARG);
  EXPECT_EQ(xml_.SelectNodes(items, IID_IXMLDOMNode, document, nullptr), E_INVALIDARG);
}

TEST_F(XmlUtilTest, StripPredicateKeepsTheStepBeforeItsBrackets) {
  // The cut needs a closing bracket: "item[3]" becomes "item", but "odd[" comes back whole.
  struct Row { const wchar_t* step; const wchar_t* out; } rows[] = {
      {L"item[3]", L"item"}, {L"item", L"item"}, {L"data[@id='x']", L"data"}, {L"odd[", L"odd["}, {L"", L""},
  };
  for (const Row& r : rows) {
    std::wstring out = L"unset";
    EXPECT_TRUE(xml_.StripPredicate(r.step, out));
    EXPECT_EQ(out, r.out) << r.step;
  }
  std::wstring out;
  EXPECT_FALSE(xml_.StripPredicate(nullptr, out));
}

// Each step of a row runs on the document the earlier steps left.
TEST_F(XmlUtilTest, SetValueCreatesWhatThePathLacks) {
  struct Step { const wchar_t* xpath; const wchar_t* text; HRESULT hr; };
  struct Check { const wchar_t* xpath; long count; };
  // start is parsed once for each row and the steps run on it in order. counts and values describe
  // the document after the last step.
  struct Row {
    const wchar_t* start;
    std::vector<Step> steps;
    std::vector<Check> counts;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> values;
  } rows[] = {
      // Attributes of one item, then a second item.
      {L"<root/>",
       {{L"/root/item[0]/@name", L"a", S_OK}, {L"/root/item[0]/@value", L"1", S_OK}, {L"/root/item[1]/@name", L"b", S_OK}},
       {{L"/root/item", 2}},
       {{L"/root/item[0]/@name", L"a"}, {L"/root/item[0]/@value", L"1"}, {L"/root/item[1]/@name", L"b"}}},
      // A path that exists completely creates nothing.
      {L"<root><item name=\"x\"/></root>", {{L"/root/item[0]/@name", L"y", S_OK}}, {{L"/root/item", 1}, {L"/root/item/@*", 1}},
       {{L"/root/item[0]/@name", L"y"}}},
      {L"<root><title>t</title></root>", {{L"/root/title", L"new", S_OK}}, {{L"/root/title", 1}}, {{L"/root/title", L"new"}}},
      // Missing elements on the way, and an index that only ever adds one.
      {L"<root/>", {{L"/root/data/@scrollPos", L"5", S_OK}, {L"/root/list/row[7]", L"r", S_OK}},
       {{L"/root/data", 1}, {L"/root/list/row", 1}}, {{L"/root/data/@scrollPos", L"5"}, {L"/root/list/row", L"r"}}},
      // MSXML fails on an attribute below an attribute.
      {L"<root a=\"1\"/>", {{L"/root/@a/@b", L"1", E_FAIL}}, {{L"/root/*", 0}, {L"/root/@*", 1}}, {{L"/root/@a", L"1"}}},
  };
  // In the first row the second step finds the item[0] made by the first and adds just an
  // attribute; item[1] is then missing and gets created. Three steps therefore leave two items. In
  // the row with row[7], the empty list gains one element, not eight.
  for (const Row& r : rows) {
    XmlDocumentPtr document = Parse(r.start);
    for (const Step& s : r.steps) EXPECT_EQ(Set(document, s.xpath, s.text), s.hr) << r.start << " " << s.xpath;
    // These checks also run after a failed step: the attribute below an attribute must leave no
    // new element and only the attribute a.
    for (const Check& c : r.counts) EXPECT_EQ(XmlCount(document, c.xpath), c.count) << r.start << " " << c.xpath;
    for (const auto& v : r.values) EXPECT_EQ(XmlText(document, v.first), v.second) << r.start << " " << v.first;
  }
  XmlDocumentPtr document = Parse(L"<root/>");
  CComBSTR text(L"x");
  EXPECT_EQ(xml_.SetValue(nullptr, text, document), E_INVALIDARG);
  CComBSTR path(L"/root/@a");
  EXPECT_EQ(xml_.SetValue(path, text, nullptr), E_INVALIDARG);
}

TEST_F(XmlUtilTest, EnsurePathWalksFromTheStartNode) {
  XmlDocumentPtr document = Parse(L"<root><a/></root>");
  CComPtr<IXMLDOMNode> root;
  CComBSTR rootPath(L"/root");
  // The address of the smart pointer is that of its inner pointer, so root takes over the returned
  // reference and releases it at the end.
  ASSERT_EQ(xml_.SelectNodes(rootPath, IID_IXMLDOMNode, document, reinterpret_cast<void**>(&root)), S_OK);

  CComPtr<IXMLDOMNode> reached;
  // Despite its leading slash the path is followed from root, not from the top of the document.
  // The existing a is reused, b and the attribute c are created, and reached receives the last
  // node, the attribute.
  xml_.EnsurePath(&reached, L"/a/b/@c", document, root);
  ASSERT_TRUE(reached);
  DOMNodeType type = NODE_INVALID;
  reached->get_nodeType(&type);
  EXPECT_EQ(type, NODE_ATTRIBUTE);
  EXPECT_EQ(XmlCount(document, L"/root/a"), 1);
  EXPECT_EQ(XmlCount(document, L"/root/a/b/@c"), 1);

  CComPtr<IXMLDOMNode> none;
  // Without a document or a start node nothing is written to the out-pointer, so callers have to
  // test it before use.
  xml_.EnsurePath(&none, L"a", nullptr, root);
  EXPECT_FALSE(none);
  xml_.EnsurePath(&none, L"a", document, nullptr);
  EXPECT_FALSE(none);
}
