// Element controls: binding of the page's tree, their members from JScript
// through the type library, and bad input.
#include "html_fixture.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

// Starts on the guide page that Home(1) loads, so a test about the wizard page has to switch to it
// first. A failed assertion here keeps the test body from running.
class ElementsTest : public HtmlTest {
 protected:
  void SetUp() override {
    HtmlTest::SetUp();
    ASSERT_EQ(Dialog()->Home(1), S_OK);
  }
  // An unknown id gives a null pointer: the result of child is dropped, c stays null and so does
  // the pointer queried from it.
  CComPtr<IUIHTMLayoutElement> Element(const wchar_t* id) {
    CComPtr<IUIBaseControl> c;
    Dialog()->child(CComBSTR(id), &c);
    CComQIPtr<IUIHTMLayoutElement> e(c);
    return CComPtr<IUIHTMLayoutElement>(e);
  }
};

TEST_F(ElementsTest, EveryElementBelowTheBodyHasOneControl) {
  EXPECT_EQ(Eval(L"Guide().child('deep').text"), L"deep");
  // The lookup goes down through the levels: l1 finds 'deep' although the direct parent, checked
  // below, is l3.
  EXPECT_EQ(Eval(L"Guide().child('l1').child('deep').text"), L"deep");
  EXPECT_EQ(Eval(L"Guide().child('i2').child('l1')"), L"error 80004005");  // not below i2
  CComQIPtr<IUIControl> l3(Element(L"l3"));
  ASSERT_TRUE(l3);
  EXPECT_EQ(l3->GetChildCount(), 1u);
  CComQIPtr<IUIControl> deep(Element(L"deep"));
  CComPtr<IUIControl> parent;
  deep->GetParent(&parent);
  EXPECT_EQ(static_cast<IUIControl*>(parent), static_cast<IUIControl*>(l3));
  // Starting from -1 proves that the call wrote the 0. A null id counts as an absent child, a null
  // result pointer as an error.
  LONG exists = -1;
  EXPECT_EQ(Dialog()->IsChildExist(nullptr, &exists), S_OK);
  EXPECT_EQ(exists, 0);
  EXPECT_EQ(Dialog()->IsChildExist(CComBSTR(L"deep"), nullptr), E_INVALIDARG);
  CComPtr<IUIBaseControl> none;
  // S_FALSE passes SUCCEEDED, so a caller must look at the pointer or at the exact code to notice
  // a missing child.
  EXPECT_EQ(Dialog()->child(CComBSTR(L"nothing"), &none), S_FALSE);
}

TEST_F(ElementsTest, TextAndHtmlFromScripts) {
  EXPECT_EQ(Eval(L"Guide().child('para').innerHTML"), L"<p id=\"para\">x</p>");
  // Reading innerHTML includes the element's own tag, writing it replaces just the content.
  // Assigned to itself, the paragraph therefore ends up inside itself, and the id, now there
  // twice, still finds the outer one.
  ASSERT_EQ(Run(L"var p = Guide().child('para'); p.innerHTML = p.innerHTML;"), S_OK);
  EXPECT_EQ(Eval(L"Guide().child('para').innerHTML"), L"<p id=\"para\"><p id=\"para\">x</p></p>");
  ASSERT_EQ(Run(L"Guide().child('s1').text = 'two';"), S_OK);
  EXPECT_EQ(Eval(L"Guide().child('host').text"), L"two");
}

TEST_F(ElementsTest, AttributesDropTheFirstCharacterOfTheName) {
  EXPECT_EQ(Eval(L"Guide().child('go').getAttribute('-onclick')"), L"Log('go')");
  // Cut to 'nclick', which the element lacks: the answer is an empty text, not an error.
  EXPECT_EQ(Eval(L"Guide().child('go').getAttribute('onclick')"), L"");
  ASSERT_EQ(Run(L"Guide().child('go').setAttribute('x', 'y');"), S_OK);
  // setAttribute keeps the whole name, so 'x' is stored as 'x'. Reading 'x' then asks for an empty
  // name, and '-x' finds the value.
  EXPECT_EQ(Eval(L"Guide().child('go').getAttribute('x')"), L"");
  EXPECT_EQ(Eval(L"Guide().child('go').getAttribute('-x')"), L"y");
  ASSERT_EQ(Run(L"Guide().child('go').setAttribute('style', 'color:red');"), S_OK);
  // A style property answers to its uncut name; 'olor' would find nothing.
  EXPECT_EQ(Eval(L"Guide().child('go').getAttribute('color')"), L"red");
}

TEST_F(ElementsTest, NullAndEmptyNames) {
  CComPtr<IUIHTMLayoutElement> go = Element(L"go");
  ASSERT_TRUE(go);
  BSTR value = nullptr;
  EXPECT_EQ(go->getAttribute(nullptr, &value), E_INVALIDARG);
  CComBSTR empty(L"");
  // An empty name has no first character to drop and must still succeed. The caller owns the
  // returned string and frees it.
  ASSERT_EQ(go->getAttribute(empty, &value), S_OK);
  EXPECT_EQ(SysStringLen(value), 0u);
  SysFreeString(value);
  EXPECT_EQ(go->setAttribute(nullptr, CComBSTR(L"v")), E_INVALIDARG);
  EXPECT_EQ(go->setAttribute(CComBSTR(L"a"), nullptr), E_INVALIDARG);
  CComQIPtr<IUIControl> control(Dialog());
  CComPtr<IUIControl> found;
  EXPECT_EQ(control->FindChild(nullptr, &found), E_INVALIDARG);
  EXPECT_EQ(control->SetAttribute(nullptr, L"v"), E_INVALIDARG);
  EXPECT_EQ(control->SetAttribute(L"resource", nullptr), E_INVALIDARG);
}

TEST_F(ElementsTest, AppendBindsTheNewSubtreeAndRemoveDropsIt) {
  // lmode omitted: inserted at the start.
  ASSERT_EQ(Run(L"Guide().child('host').append('n', '<ul id=n><li id=c1>1</li><li id=c2>2</li></ul>');"), S_OK);
  EXPECT_EQ(Eval(L"Guide().child('host').innerHTML"),
            L"<div id=\"host\"><ul id=\"n\"><li id=\"c1\">1</li><li id=\"c2\">2</li></ul><span id=\"s1\">one</span>"
            L"</div>");
  EXPECT_EQ(Eval(L"Guide().child('c2').text"), L"2");
  // The markup goes in even though the call fails, because no control has the id 'none'. The <i>
  // shows up in the next innerHTML, behind s1 as mode 2 puts it at the end.
  EXPECT_EQ(Eval(L"Guide().child('host').append('none', '<i>x</i>', 2)"), L"error 80004005");
  ASSERT_EQ(Run(L"Guide().child('host').remove('n');"), S_OK);
  EXPECT_FALSE(Has(L"c2"));
  EXPECT_EQ(Eval(L"Guide().child('host').innerHTML"), L"<div id=\"host\"><span id=\"s1\">one</span><i>x</i></div>");
  // An element without a control is deleted; the answer is E_FAIL.
  CComPtr<IUIHTMLayoutElement> host = Element(L"host");
  // Naming s1, which is already bound, makes the call succeed and leaves the new b without a
  // control, as the next step needs.
  ASSERT_EQ(host->append(CComBSTR(L"s1"), CComBSTR(L"<b id=b>b</b>"), 2), S_OK);
  EXPECT_EQ(host->remove(CComBSTR(L"b")), E_FAIL);
  EXPECT_EQ(host->remove(CComBSTR(L"absent")), S_FALSE);
  // An empty text empties the element first.
  EXPECT_EQ(host->append(CComBSTR(L"s1"), CComBSTR(L""), 1), E_FAIL);
  // The E_FAIL above came after the content was cleared: s1 went with it, so its id was no longer
  // found.
  EXPECT_EQ(Eval(L"Guide().child('host').innerHTML"), L"<div id=\"host\"></div>");
}

TEST_F(ElementsTest, ValueOfAFormElement) {
  ASSERT_EQ(Dialog()->ShowGuideWizard(1), S_OK);
  EXPECT_EQ(Eval(L"Guide().child('field').get_value()"), L"typed");
}

TEST_F(ElementsTest, ASecondDocumentReleasesTheFirstsControls) {
  // Fetched before the page changes, since afterwards the id finds nothing; this reference keeps
  // the control alive.
  CComPtr<IUIHTMLayoutElement> go = Element(L"go");
  ASSERT_TRUE(go);
  ASSERT_EQ(Dialog()->ShowGuideWizard(1), S_OK);
  EXPECT_FALSE(Has(L"go"));
  EXPECT_TRUE(Has(L"wide"));
  // The held control is out of the tree; its element is still readable.
  CComQIPtr<IUIControl> control(go);
  CComPtr<IUIControl> parent;
  control->GetParent(&parent);
  EXPECT_FALSE(parent);
  CComBSTR text;
  EXPECT_EQ(CComQIPtr<IUIBaseControl>(go)->get_text(&text), S_OK);
  EXPECT_EQ(std::wstring(text), L"Go");
}

}  // namespace
