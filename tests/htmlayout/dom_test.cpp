// The DOM by handles: tree, selectors, attributes, texts and HTML, and
// every change showing after the layout is made again.
#include "layer_fixture.h"

namespace layer_test {
namespace {

// Loads small pages, changes their DOM through element handles and checks the result as serialized
// HTML, boxes and painted pixels. Most tests share this page and look elements up by id after
// loading it, since a new load replaces the document. Its geometry matters to the pixel checks:
// with no body margin and divs 20px high, a covers rows 0 to 19 and b rows 20 to 39, so (5,5) lies
// in a and (5,25) in b.
const char kPage[] =
    "<html><head><style>body{margin:0} div{height:20px} .red{background:#ff0000} #b{background:#0000ff}</style>"
    "</head><body><div id=a class=red title='x&quot;y'>A<b>bold</b></div><div id=b></div>"
    "<ul id=list><li id=l1>1</li><li id=l2>2</li></ul></body></html>";

using DomTest = LayerTest;

// Returning FALSE lets the visit go on, which is why both li elements are collected. It stores tag
// names, even where the caller's vector is called ids.
BOOL CALLBACK CollectTags(HELEMENT he, LPVOID p) {
  static_cast<std::vector<std::string>*>(p)->push_back(TagOf(he));
  return FALSE;
}

TEST_F(DomTest, TreeFromRootToLeaves) {
  Load(kPage);
  HELEMENT root = Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(TagOf(root), "html");
  UINT count = 0;
  ASSERT_EQ(HTMLayoutGetChildrenCount(root, &count), HLDOM_OK);
  EXPECT_EQ(count, 2u);  // head, body
  HELEMENT body = nullptr;
  ASSERT_EQ(HTMLayoutGetNthChild(root, 1, &body), HLDOM_OK);
  EXPECT_EQ(TagOf(body), "body");
  // Starts as a non-null value, so the null check below proves that the failing call cleared it.
  HELEMENT none = reinterpret_cast<HELEMENT>(1);
  EXPECT_EQ(HTMLayoutGetNthChild(root, 2, &none), HLDOM_INVALID_PARAMETER);
  EXPECT_EQ(none, nullptr);
  HELEMENT parent = nullptr;
  HTMLayoutGetParentElement(ById("l2"), &parent);
  EXPECT_EQ(parent, ById("list"));
}

TEST_F(DomTest, SelectorsAreLitehtmls) {
  Load(kPage);
  EXPECT_EQ(Select(Root(), "li"), (std::vector<std::string>{"l1", "l2"}));
  EXPECT_EQ(Select(Root(), "div.red, #b"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Select(Root(), "ul > li:last-child"), (std::vector<std::string>{"l2"}));
  // The page's divs are outside the list; a search from an element covers only what is beneath it.
  EXPECT_EQ(Select(ById("list"), "div"), std::vector<std::string>{});
}

TEST_F(DomTest, AttributesByNameAndTheirChangeShows) {
  Load(kPage);
  HELEMENT a = ById("a");
  EXPECT_EQ(AttributeOf(a, "title"), "x\"y");
  // A missing attribute is no error: the call succeeds and overwrites this marker with null.
  LPCWSTR missing = L"?";
  EXPECT_EQ(HTMLayoutGetAttributeByName(a, "nothing", &missing), HLDOM_OK);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(PixelAt(5, 5), RGB(255, 0, 0));
  // An inline style outranks the .red rule, so the pixel turns green while the class is still
  // there.
  ASSERT_EQ(HTMLayoutSetAttributeByName(a, "style", L"background:#00ff00"), HLDOM_OK);
  EXPECT_EQ(PixelAt(5, 5), RGB(0, 255, 0));
  LPCWSTR style = nullptr;
  ASSERT_EQ(HTMLayoutGetStyleAttribute(a, "background", &style), HLDOM_OK);
  EXPECT_STREQ(style, L"#00ff00");
  ASSERT_EQ(HTMLayoutSetAttributeByName(a, "class", nullptr), HLDOM_OK);  // removed
  ASSERT_EQ(HTMLayoutSetAttributeByName(a, "style", nullptr), HLDOM_OK);
  // With class and style both gone, no rule gives a background and the white canvas shows.
  EXPECT_EQ(PixelAt(5, 5), RGB(255, 255, 255));
  EXPECT_EQ(AttributeOf(a, "class"), "");
}

TEST_F(DomTest, InnerTextAndHtml) {
  Load(kPage);
  HELEMENT a = ById("a");
  EXPECT_EQ(Text(a), L"Abold");
  EXPECT_EQ(Html(a), "<div id=\"a\" class=\"red\" title=\"x&quot;y\">A<b>bold</b></div>");
  EXPECT_EQ(Html(a, false), "A<b>bold</b>");
  // The length counts characters without the closing zero. The string is taken as text, not
  // parsed, so it comes back escaped.
  ASSERT_EQ(HTMLayoutSetElementInnerText16(a, L"<t>", 3), HLDOM_OK);
  EXPECT_EQ(Html(a, false), "&lt;t&gt;");
  ASSERT_EQ(HTMLayoutSetElementInnerText16(a, L"", 0), HLDOM_OK);
  // The count's return value is not checked, so a start value other than 0 is needed to show that
  // the call wrote it.
  UINT count = 9;
  HTMLayoutGetChildrenCount(a, &count);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(Text(a), L"");
}

struct HtmlMode {
  UINT mode;
  const char* list;  // the list's HTML afterwards
};

TEST_F(DomTest, SetElementHtmlInEachMode) {
  const HtmlMode cases[] = {
      {SIH_REPLACE_CONTENT, "<li id=\"n\">n</li>"},
      {SIH_INSERT_AT_START, "<li id=\"n\">n</li><li id=\"l1\">1</li><li id=\"l2\">2</li>"},
      {SIH_APPEND_AFTER_LAST, "<li id=\"l1\">1</li><li id=\"l2\">2</li><li id=\"n\">n</li>"},
      {SOH_REPLACE, "<li id=\"l1\">1</li><li id=\"n\">n</li>"},
      {SOH_INSERT_BEFORE, "<li id=\"l1\">1</li><li id=\"n\">n</li><li id=\"l2\">2</li>"},
      {SOH_INSERT_AFTER, "<li id=\"l1\">1</li><li id=\"l2\">2</li><li id=\"n\">n</li>"},
  };
  const char fragment[] = "<li id=n>n</li>";
  for (const HtmlMode& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each mode alters the list, so every round needs a fresh page and handles looked up again.
    Load(kPage);
    // The SOH modes work on the element itself and get l2; the SIH modes work on its content and
    // get the list. The comparison relies on the SOH values starting at SOH_REPLACE. For example,
    // SOH_REPLACE swaps l2 for n and leaves l1 in place.
    HELEMENT target = c.mode >= SOH_REPLACE ? ById("l2") : ById("list");
    ASSERT_EQ(HTMLayoutSetElementHtml(target, reinterpret_cast<const BYTE*>(fragment), sizeof(fragment) - 1, c.mode),
              HLDOM_OK);
    EXPECT_EQ(Html(ById("list"), false), c.list);
    // The new element is laid out: it has a box.
    RECT box = Box(ById("n"));
    EXPECT_GT(box.bottom - box.top, 0);
  }
  Load(kPage);
  // Mode 6 must be refused rather than treated as one of the six above.
  EXPECT_EQ(HTMLayoutSetElementHtml(ById("list"), reinterpret_cast<const BYTE*>(fragment), 3, 6),
            HLDOM_INVALID_PARAMETER);
}

TEST_F(DomTest, ReplacingInsideAHiddenElementLaysOut) {
  Load("<html><body style='margin:0'><div id=h style='display:none'><p id=p>x</p></div></body></html>");
  const char html[] = "<i id=i>y</i>";
  ASSERT_EQ(HTMLayoutSetElementHtml(ById("h"), reinterpret_cast<const BYTE*>(html), sizeof(html), SIH_REPLACE_CONTENT),
            HLDOM_OK);
  EXPECT_EQ(Html(ById("h"), false), "<i id=\"i\">y</i>");
  // This replaces the whole style attribute, so display:none goes with it and the element gets a
  // 10px high box. The pixel at x 100 is well clear of the letter.
  HTMLayoutSetAttributeByName(ById("h"), "style", L"background:#0000ff;height:10px");
  EXPECT_EQ(PixelAt(100, 5), RGB(0, 0, 255));
}

// The layout is made from the DOM itself: what no parser would build from
// HTML text (a p inside a p) is laid out as the DOM has it.
TEST_F(DomTest, NestingTheDomHoldsIsLaidOutAsItIs) {
  Load("<html><body style='margin:0'><p id=a style='margin:0;padding:10px'>x</p></body></html>");
  const char html[] = "<p id=b style='margin:0'>y</p>";
  ASSERT_EQ(HTMLayoutSetElementHtml(ById("a"), reinterpret_cast<const BYTE*>(html), sizeof(html) - 1,
                                    SIH_REPLACE_CONTENT),
            HLDOM_OK);
  RECT a = Box(ById("a")), b = Box(ById("b"));
  // b has no margin and is the only content of a, so the 10px padding of a separates them on the
  // left, top and bottom alike.
  EXPECT_EQ(b.left, a.left + 10);
  EXPECT_EQ(b.top, a.top + 10);
  EXPECT_EQ(b.bottom, a.bottom - 10);
  EXPECT_GT(b.bottom, b.top);
  EXPECT_EQ(Select(Root(), "p p"), std::vector<std::string>{"b"});
}

// A style element's text stays style text, whatever it holds.
TEST_F(DomTest, StyleTextCannotAddElements) {
  Load("<html><head><style id=s>body{margin:0}</style></head><body></body></html>");
  // Were this parsed again as HTML, the closing tag would end the style and a red div 30px high
  // would cover (5,5).
  const wchar_t text[] = L"body{margin:0}</style><div id=x style='height:30px;background:#ff0000'></div>";
  ASSERT_EQ(HTMLayoutSetElementInnerText16(ById("s"), text, static_cast<UINT>(wcslen(text))), HLDOM_OK);
  EXPECT_EQ(ById("x"), nullptr);
  EXPECT_EQ(PixelAt(5, 5), RGB(255, 255, 255));
  EXPECT_EQ(Select(Root(), "div"), std::vector<std::string>{});
}

TEST_F(DomTest, UsedHandleOutlivesDeletion) {
  Load(kPage);
  HELEMENT b = ById("b");
  // The reference must be taken before the deletion; it keeps the handle valid once the tree has
  // let go of the element.
  ASSERT_EQ(HTMLayout_UseElement(b), HLDOM_OK);
  EXPECT_EQ(PixelAt(5, 25), RGB(0, 0, 255));
  ASSERT_EQ(HTMLayoutDeleteElement(b), HLDOM_OK);
  EXPECT_EQ(ById("b"), nullptr);
  EXPECT_NE(PixelAt(5, 25), RGB(0, 0, 255));  // the list moved up
  // Still readable; no longer in a window.
  EXPECT_EQ(AttributeOf(b, "id"), "b");
  // A non-null start shows that the call itself reports no window for the detached element.
  HWND window = reinterpret_cast<HWND>(1);
  HTMLayoutGetElementHwnd(b, &window, TRUE);
  EXPECT_EQ(window, nullptr);
  RECT r;
  // A location needs a place in a laid-out document, so this fails although attributes can still
  // be read.
  EXPECT_EQ(HTMLayoutGetElementLocation(b, &r, ROOT_RELATIVE | BORDER_BOX), HLDOM_PASSIVE_HANDLE);
  // Gives back the reference taken above; b must not be used after this.
  EXPECT_EQ(HTMLayout_UnuseElement(b), HLDOM_OK);
  EXPECT_EQ(HTMLayout_UnuseElement(nullptr), HLDOM_INVALID_HANDLE);
}

TEST_F(DomTest, UsedHandleOutlivesTheDocument) {
  Load(kPage);
  HELEMENT a = ById("a");
  HTMLayout_UseElement(a);
  Load("<html><body></body></html>");
  // The text includes that of the b child, so the held element keeps its subtree too.
  EXPECT_EQ(Text(a), L"Abold");
  EXPECT_EQ(HTMLayout_UnuseElement(a), HLDOM_OK);
}

TEST_F(DomTest, VisitByTagAttributeAndDepth) {
  Load(kPage);
  std::vector<std::string> ids;
  // Null filters match everything. Depth 0 sets no limit: the li elements are three levels below
  // the root.
  HTMLayoutVisitElements(Root(), "li", nullptr, nullptr, &CollectTags, &ids, 0);
  EXPECT_EQ(ids, (std::vector<std::string>{"li", "li"}));
  ids.clear();
  // An attribute name without a value asks only that the attribute exists, which holds for the
  // first div alone.
  HTMLayoutVisitElements(Root(), nullptr, "class", nullptr, &CollectTags, &ids, 0);
  EXPECT_EQ(ids, (std::vector<std::string>{"div"}));
  ids.clear();
  // Depth 1 stops at the root's direct children.
  HTMLayoutVisitElements(Root(), nullptr, nullptr, nullptr, &CollectTags, &ids, 1);
  EXPECT_EQ(ids, (std::vector<std::string>{"head", "body"}));
}

}  // namespace
}  // namespace layer_test
