// The theme factory: type ids by element name, the host's factory first.
#include <gtest/gtest.h>

#include "control_classes.h"
#include "test_controls.h"
#include "theme_factory.h"
#include "theme_objects.h"
#include "theme_registry.h"

using namespace testing_support;
using atl::CComPtr;

namespace {

// A host factory that answers every node with a test control, or declines.
class HostFactory : public atl::CComObjectRootEx<atl::CComSingleThreadModel>, public IUIThemeFactory {
 public:
  BEGIN_COM_MAP(HostFactory)
    COM_INTERFACE_ENTRY(IUIThemeFactory)
  END_COM_MAP()
  STDMETHOD(CreateControl)(long, IUIControl**) override { return E_NOTIMPL; }
  STDMETHOD(CreateFromNode)(IUIThemeNode*, IUIControl** out) override {
    // The call is counted before the answer is chosen, so a declined request counts too.
    // HostFactoryIsAskedFirst relies on this when it expects 2.
    ++calls;
    if (!answer) return S_FALSE;
    *out = NewTestControl(77).Detach();
    return S_OK;
  }
  STDMETHOD(CreateByCustomFactory)(IUIThemeNode*, IUIControl**) override { return E_NOTIMPL; }
  bool answer = true;
  int calls = 0;
};

// Lives on a test's stack, so its reference counts are fixed numbers and Release never deletes it.
// It keeps a raw pointer to the factory, so the test must hold its own reference while the site is
// in use.
class Site : public IUIHostSite {
 public:
  explicit Site(IUnknown* f) : factory(f) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IUIHostSite))) {
      *out = this;
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(GetResourceInstance)(HINSTANCE* out) override { *out = nullptr; return E_FAIL; }
  STDMETHOD(Reserved4)() override { return E_NOTIMPL; }
  STDMETHOD(GetControlFactory)(IUnknown** out) override {
    *out = factory;
    // The caller owns the returned pointer and must release it, so it gets a reference of its own.
    // A site without a factory still answers S_OK, with null.
    if (factory) factory->AddRef();
    return S_OK;
  }
  STDMETHOD(AddMessageFilter)(CMessageFilter*) override { return S_OK; }
  STDMETHOD(RemoveMessageFilter)(CMessageFilter*) override { return S_OK; }
  IUnknown* factory;
};

class FactoryTest : public ::testing::Test {
 protected:
  void SetUp() override { CoInitialize(nullptr); }
  // Runs after the test body, when a Site local to that body is already destroyed, so a test that
  // sets one must also release it itself. The registry lets go of its site before COM is shut
  // down.
  void TearDown() override {
    GetThemeRegistry()->ReleaseHostSite();
    CoUninitialize();
  }
  CComPtr<IUIThemeFactory> NewFactory() {
    CComPtr<IUIThemeFactory> f;
    EXPECT_EQ(CreateThemeFactory(&f), S_OK);
    return f;
  }
};

long TypeOf(IUIControl* c) { return c->GetType(); }

}  // namespace

TEST(ControlTypes, ElementNamesIgnoreCaseAndMatchWhole) {
  // "Dialogs" gives -1 although it begins with a known name. "ButtonEx" has an id although
  // CreateControl makes nothing for 4, so a known id does not promise a class.
  struct Row { const wchar_t* name; long id; } rows[] = {
      {L"dialog", 1},  {L"DIALOG", 1},       {L"Dialog", 1},    {L"Dialogs", -1},  {L"ButtonEx", 4},
      {L"theme", 0},   {L"layer", 29},       {L"LayerBox", 28}, {L"tooltipdialog", 27},
      {L"Group", -1},  {L"#comment", -1},    {L"", -1},
  };
  for (const Row& r : rows) EXPECT_EQ(CUIThemeFactory::GetControlType(r.name), r.id) << r.name;
  EXPECT_EQ(CUIThemeFactory::GetControlType(nullptr), -1);
}

TEST_F(FactoryTest, TypesWithoutAClassCreateNothing) {
  CComPtr<IUIThemeFactory> f = NewFactory();
  for (long id : {4L, 7L, 30L, -1L}) {
    // A junk pointer, so the check for null below proves that a failing CreateControl clears the
    // out parameter.
    IUIControl* c = reinterpret_cast<IUIControl*>(1);
    EXPECT_EQ(f->CreateControl(id, &c), E_FAIL) << id;
    EXPECT_EQ(c, nullptr);
  }
  EXPECT_EQ(f->CreateControl(0, nullptr), E_INVALIDARG);
  CComPtr<IUIControl> theme;
  EXPECT_EQ(f->CreateControl(0, &theme), S_OK);
  EXPECT_NE(theme.p_, nullptr);
}

TEST_F(FactoryTest, ButtonExNeedsTheHostFactory) {
  CComPtr<IUIThemeFactory> f = NewFactory();
  auto node = NewNode(L"ButtonEx");
  CComPtr<IUIControl> c;
  EXPECT_EQ(f->CreateFromNode(node, &c), E_FAIL);
  // With no host factory this call answers S_FALSE, while CreateFromNode reports E_FAIL for the
  // same node because id 4 has no built-in class to fall back on.
  EXPECT_EQ(f->CreateByCustomFactory(node, &c), S_FALSE);
  auto comment = NewNode(L"#comment");
  EXPECT_EQ(f->CreateFromNode(comment, &c), E_FAIL);
  EXPECT_EQ(f->CreateFromNode(nullptr, &c), E_INVALIDARG);
}

TEST_F(FactoryTest, HostFactoryIsAskedFirst) {
  atl::CComObject<HostFactory>* host = nullptr;
  atl::CComObject<HostFactory>::CreateInstance(&host);
  // CreateInstance returns an object with a count of zero. This reference keeps the host alive
  // until the Release at the end.
  host->AddRef();
  Site site(static_cast<IUIThemeFactory*>(host));
  GetThemeRegistry()->SetHostSite(&site);
  CComPtr<IUIThemeFactory> f = NewFactory();

  auto theme = NewNode(L"THEME");
  CComPtr<IUIControl> c;
  EXPECT_EQ(f->CreateFromNode(theme, &c), S_OK);
  EXPECT_EQ(TypeOf(c), 77);  // the host's control, not the built-in theme
  c.Release();

  host->answer = false;  // S_FALSE and no control: the built-in class is made
  EXPECT_EQ(f->CreateFromNode(theme, &c), S_OK);
  EXPECT_EQ(TypeOf(c), -1);  // the theme object has no IUIBaseControl
  EXPECT_EQ(host->calls, 2);
  c.Release();
  f.Release();
  GetThemeRegistry()->ReleaseHostSite();
  host->Release();
}
