// CUIScriptOwner over test windows: scripts read from the package in list
// order, the window and the theme as named items, the start window's
// engine shared by windows without scripts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "null_interfaces.h"
#include "script_owner.h"
#include "script_test_util.h"

using atl::CComPtr;
using script_test::CallText;
using testing_support::AttributeUIControl;
using testing_support::CountedUnknown;
using testing_support::NullUITheme;
using testing_support::NullUIWindow;

namespace {

class TestBuffer : public IUIBuffer {
 public:
  // The closing 0 counts as data: "var order = 'a';" has 16 characters and GetSize gives 17.
  explicit TestBuffer(const std::string& bytes) : data_(bytes.begin(), bytes.end()) { data_.push_back(0); }
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, __uuidof(IUIBuffer))) return E_NOINTERFACE;
    *out = static_cast<IUIBuffer*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++refs_; }
  STDMETHOD_(ULONG, Release)() override {
    // The count is copied first, since refs_ is gone once the object has deleted itself.
    ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }
  STDMETHOD(SetData)(const BYTE*, ULONG) override { return E_NOTIMPL; }
  STDMETHOD_(ULONG, GetSize)() override { return static_cast<ULONG>(data_.size()); }
  STDMETHOD_(BYTE*, GetData)() override { return data_.data(); }
  // Doing nothing here leaves Release as the only way the buffer is freed.
  STDMETHOD_(void, DestructorSlot6)() override {}

 private:
  // Being private, the destructor rules out buffers on the stack, which Release would wrongly
  // delete.
  virtual ~TestBuffer() = default;
  // A new buffer starts with one reference, which LoadFile passes on to its caller.
  ULONG refs_ = 1;
  std::vector<BYTE> data_;
};

// A package of named texts that records what it is asked for.
class TestReader : public CountedUnknown<IUIThemeReader> {
 public:
  STDMETHOD(LoadImage)(LPCWSTR, IUIImage**) override { return E_NOTIMPL; }
  STDMETHOD(LoadFile)(LPCWSTR name, IUIBuffer** out) override {
    *out = nullptr;
    // The name is noted before the lookup, so requests for files that do not exist are recorded
    // too.
    requested.push_back(name);
    auto it = files.find(name);
    if (it == files.end()) return E_FAIL;
    *out = new TestBuffer(it->second);
    return S_OK;
  }
  STDMETHOD(SelectNode)(IUIBuffer*, BSTR, IUIThemeNode**) override { return E_NOTIMPL; }
  STDMETHOD(OpenPackage)(LPCWSTR) override { return E_NOTIMPL; }
  STDMETHOD(ClosePackage)() override { return E_NOTIMPL; }
  STDMETHOD(ExtractFolder)(LPCWSTR) override { return E_NOTIMPL; }
  STDMETHOD(SetUnzipFolder)(LPCWSTR) override { return E_NOTIMPL; }
  STDMETHOD(GetUnzipFolder)(BSTR*) override { return E_NOTIMPL; }

  std::map<std::wstring, std::string> files;
  std::vector<std::wstring> requested;
};

// The theme object: a control (the root of the tree) with its reader and
// its start window.
class TestTheme : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                  public AttributeUIControl,
                  public NullUITheme {
 public:
  BEGIN_COM_MAP(TestTheme)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUITheme)
  END_COM_MAP()

  STDMETHOD_(IUIThemeReader*, GetThemeReader)() override {
    // The caller receives a reference of its own and must release it; TearDown checks that none is
    // left over.
    if (reader) reader->AddRef();
    return reader;
  }
  STDMETHOD(GetOnloadControl)(IUIWindow** out) override {
    *out = start;
    // A theme without a start window fails, with the result already set to null.
    if (!start) return E_FAIL;
    start->AddRef();
    return S_OK;
  }

  // Both pointers are borrowed without a reference, so theme and windows do not keep each other
  // alive. The fixture has to keep their targets alive while the theme may be asked.
  IUIThemeReader* reader = nullptr;
  IUIWindow* start = nullptr;
};

// A windowed control as the windows are built: the script owner is one of
// its parts and reaches the others through the COM map.
class TestWindow : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                   public AttributeUIControl,
                   public NullUIWindow,
                   public CUIScriptOwner<TestWindow> {
 public:
  BEGIN_COM_MAP(TestWindow)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIWindow)
    COM_INTERFACE_ENTRY(IUIScriptOwner)
  END_COM_MAP()
};

template <class T>
CComPtr<atl::CComObject<T>> Make() {
  atl::CComObject<T>* p = nullptr;
  // CreateInstance gives an object with a count of zero; the smart pointer returned below takes
  // the first reference.
  atl::CComObject<T>::CreateInstance(&p);
  return CComPtr<atl::CComObject<T>>(p);
}

class ScriptOwnerTest : public testing_support::ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    theme_ = Make<TestTheme>();
    theme_->reader = &reader_;
    // The id is the name scripts know the theme by. This theme's GetOnloadControl goes by the
    // start pointer and does not read onload.
    theme_->attributes = {{L"id", L"skin"}, {L"onload", L"main"}};
    // The text in order records which files ran and when: a.js sets 'a', b.js appends 'b' and "
    // b.js" appends ' b'. b.js fails if order does not exist yet.
    reader_.files = {
        {L"getter.js", "function getOrder() { return order; }"},
        {L"a.js", "var order = 'a';"},
        {L"b.js", "order += 'b';"},
        {L" b.js", "order += ' b';"},
    };
  }
  void TearDown() override {
    // Windows go before the theme because their root pointer is borrowed from it. With both gone,
    // a reader count of 1 shows that every reference taken from it came back.
    windows_.clear();
    theme_.Release();
    EXPECT_EQ(reader_.refs, 1);
    ComTest::TearDown();
  }

  // A window of the theme with these attributes.
  TestWindow* Window(std::map<std::wstring, std::wstring> attributes) {
    // The list owns the window and the caller gets a plain pointer, good until windows_ is
    // cleared. Growth of the vector moves the smart pointers, not the windows.
    windows_.push_back(Make<TestWindow>());
    TestWindow* window = windows_.back();
    window->attributes = attributes;
    window->root = static_cast<IUIControl*>(theme_.p_);
    return window;
  }

  // The start window of the theme.
  TestWindow* StartWindow(std::map<std::wstring, std::wstring> attributes) {
    TestWindow* window = Window(attributes);
    theme_->start = static_cast<IUIWindow*>(window);
    return window;
  }

  // IUIControl has a GetScriptEngine of the same form; the owner's is meant.
  static IUIScriptOwner* Owner(TestWindow* window) { return window; }

  // A window without an engine gives a null pointer here, since the status is dropped.
  static CComPtr<IUIScriptEngine> EngineOf(TestWindow* window) {
    CComPtr<IUIScriptEngine> engine;
    Owner(window)->GetScriptEngine(&engine);
    return engine;
  }

  TestReader reader_;
  CComPtr<atl::CComObject<TestTheme>> theme_;
  std::vector<CComPtr<atl::CComObject<TestWindow>>> windows_;
};

// One script attribute, the file names it must request, and the text that getOrder must then
// return.
struct ScriptListCase {
  const wchar_t* script;
  std::vector<std::wstring> requested;
  const wchar_t* order;
};

}  // namespace

TEST_F(ScriptOwnerTest, ScriptFilesAreReadByTheirExactNamesAndRunInListOrder) {
  // A missing file or an empty name between two commas is requested and skipped, and the rest of
  // the list still runs. For "a.js,missing.js,b.js" order goes from 'a' to 'ab'.
  const ScriptListCase cases[] = {
      {L"getter.js,a.js,b.js", {L"getter.js", L"a.js", L"b.js"}, L"ab"},
      {L"getter.js,a.js, b.js", {L"getter.js", L"a.js", L" b.js"}, L"a b"},  // the blank is part of the name
      {L"getter.js,a.js,missing.js,b.js", {L"getter.js", L"a.js", L"missing.js", L"b.js"}, L"ab"},
      {L"getter.js,a.js,,b.js", {L"getter.js", L"a.js", L"", L"b.js"}, L"ab"},
      {L"getter.js,b.js,a.js", {L"getter.js", L"b.js", L"a.js"}, L"a"},  // b.js fails before order exists
  };
  for (const ScriptListCase& c : cases) {
    // The reader is shared by all cases, so its record has to start empty for each.
    reader_.requested.clear();
    TestWindow* window = Window({{L"id", L"main"}, {L"script", c.script}});
    // One file that is missing or fails does not make InitScript fail.
    EXPECT_EQ(window->InitScript(), S_OK) << c.script;
    EXPECT_EQ(reader_.requested, c.requested) << c.script;
    CComPtr<IUIScriptEngine> engine = EngineOf(window);
    ASSERT_NE(engine.p_, nullptr) << c.script;
    EXPECT_EQ(CallText(engine, L"getOrder"), c.order) << c.script;
  }
}

TEST_F(ScriptOwnerTest, WindowAndThemeAreNamedItemsUnderTheirIds) {
  TestWindow* window = Window({{L"id", L"main"}, {L"script", L"a.js"}});
  ASSERT_EQ(window->InitScript(), S_OK);
  // The pointer from EngineOf is released at the end of this statement; the site stays valid
  // because the window holds the engine.
  IActiveScriptSite* site = script_test::Site(EngineOf(window));
  IUnknown* item = nullptr;
  ASSERT_EQ(site->GetItemInfo(L"main", SCRIPTINFO_IUNKNOWN, &item, nullptr), S_OK);
  // The window inherits IUnknown through several bases, and their addresses can differ, so the
  // comparison has to name the base that was registered.
  EXPECT_EQ(item, static_cast<IUIControl*>(window));
  item->Release();
  ASSERT_EQ(site->GetItemInfo(L"skin", SCRIPTINFO_IUNKNOWN, &item, nullptr), S_OK);
  EXPECT_EQ(item, static_cast<IUIControl*>(theme_.p_));
  item->Release();
}

TEST_F(ScriptOwnerTest, ThemeWithoutIdIsNotNamed) {
  theme_->attributes = {{L"onload", L"main"}};
  TestWindow* window = Window({{L"id", L"main"}, {L"script", L"a.js"}});
  // A theme without an id is no error; the script runs and the theme just cannot be reached by
  // name.
  ASSERT_EQ(window->InitScript(), S_OK);
  IUnknown* item = nullptr;
  EXPECT_EQ(script_test::Site(EngineOf(window))->GetItemInfo(L"skin", SCRIPTINFO_IUNKNOWN, &item, nullptr),
            TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(ScriptOwnerTest, WindowWithScriptButNoIdFailsBeforeAnEngineExists) {
  TestWindow* window = Window({{L"script", L"a.js"}});
  EXPECT_EQ(window->InitScript(), E_FAIL);
  // The missing id is noticed before any file is read from the package.
  EXPECT_TRUE(reader_.requested.empty());
  // The non-null start value shows that a failed request clears the pointer.
  IUIScriptEngine* engine = reinterpret_cast<IUIScriptEngine*>(1);
  EXPECT_EQ(Owner(window)->GetScriptEngine(&engine), E_FAIL);
  EXPECT_EQ(engine, nullptr);
  EXPECT_EQ(Owner(window)->GetScriptEngine(nullptr), E_INVALIDARG);
}

TEST_F(ScriptOwnerTest, WindowWithoutScriptSharesTheStartWindowsEngine) {
  TestWindow* start = StartWindow({{L"id", L"main"}, {L"script", L"getter.js,a.js"}});
  // The start window has to have its engine before another window can share it.
  ASSERT_EQ(start->InitScript(), S_OK);
  TestWindow* popup = Window({{L"id", L"popup"}});
  ASSERT_EQ(popup->InitScript(), S_OK);
  CComPtr<IUIScriptEngine> shared = EngineOf(start);
  EXPECT_EQ(EngineOf(popup).p_, shared.p_);

  // The sharing window lets go without closing; the owner closes.
  EXPECT_EQ(popup->ReleaseScript(), S_OK);
  EXPECT_EQ(EngineOf(popup).p_, nullptr);
  EXPECT_EQ(CallText(shared, L"getOrder"), L"a");
  EXPECT_EQ(start->CloseScript(), S_OK);
  EXPECT_EQ(EngineOf(start).p_, nullptr);
  // The test's reference keeps the engine object alive, but CloseScript has ended it, so no code
  // runs any more.
  EXPECT_EQ(script_test::Execute(shared, L"1;"), E_FAIL);
}

TEST_F(ScriptOwnerTest, WithoutAStartEngineNothingIsShared) {
  TestWindow* popup = Window({{L"id", L"popup"}});
  EXPECT_EQ(popup->InitScript(), E_FAIL);  // the theme has no start window

  TestWindow* start = StartWindow({{L"id", L"main"}});
  EXPECT_EQ(start->InitScript(), E_FAIL);  // it would share its own
  EXPECT_EQ(EngineOf(start).p_, nullptr);
  // Now a start window exists, but it has no engine to share.
  EXPECT_EQ(popup->InitScript(), E_FAIL);
}

TEST_F(ScriptOwnerTest, WindowOutsideAThemeGetsNoEngine) {
  TestWindow* window = Window({{L"id", L"main"}, {L"script", L"a.js"}});
  window->root = nullptr;  // its own root, not a theme
  EXPECT_EQ(window->InitScript(), E_FAIL);
  EXPECT_EQ(EngineOf(window).p_, nullptr);
}

TEST_F(ScriptOwnerTest, ThemeWithoutReaderLeavesAnEmptyEngine) {
  theme_->reader = nullptr;
  TestWindow* window = Window({{L"id", L"main"}, {L"script", L"a.js"}});
  EXPECT_EQ(window->InitScript(), E_FAIL);
  // The engine is created before the reader is needed, so it remains, without scripts, although
  // InitScript failed. A missing window id, by contrast, leaves no engine at all.
  EXPECT_NE(EngineOf(window).p_, nullptr);
}

TEST_F(ScriptOwnerTest, EachWindowWithScriptRunsItInItsOwnEngine) {
  // Both files define the same global names. In a common engine the second would replace the
  // first, and both windows would answer 'y'.
  reader_.files[L"x.js"] = "var who = 'x'; function getWho() { return who; }";
  reader_.files[L"y.js"] = "var who = 'y'; function getWho() { return who; }";
  TestWindow* x = Window({{L"id", L"x"}, {L"script", L"x.js"}});
  TestWindow* y = Window({{L"id", L"y"}, {L"script", L"y.js"}});
  ASSERT_EQ(x->InitScript(), S_OK);
  ASSERT_EQ(y->InitScript(), S_OK);
  EXPECT_NE(EngineOf(x).p_, EngineOf(y).p_);
  EXPECT_EQ(CallText(EngineOf(x), L"getWho"), L"x");
  EXPECT_EQ(CallText(EngineOf(y), L"getWho"), L"y");
}

TEST_F(ScriptOwnerTest, InitScriptAgainDropsTheOldEngineWithoutClosingIt) {
  TestWindow* window = Window({{L"id", L"main"}, {L"script", L"getter.js,a.js"}});
  ASSERT_EQ(window->InitScript(), S_OK);
  CComPtr<IUIScriptEngine> first = EngineOf(window);
  ASSERT_EQ(window->InitScript(), S_OK);
  EXPECT_NE(EngineOf(window).p_, first.p_);
  // The old engine still runs because the test holds a reference and InitScript only let go of it.
  // CloseScript would have ended it for every holder.
  EXPECT_EQ(CallText(first, L"getOrder"), L"a");
}

TEST_F(ScriptOwnerTest, DestroyedWindowClosesItsEngine) {
  TestWindow* window = Window({{L"id", L"main"}, {L"script", L"getter.js,a.js"}});
  ASSERT_EQ(window->InitScript(), S_OK);
  CComPtr<IUIScriptEngine> engine = EngineOf(window);
  // This drops the last reference to the window, so the plain window pointer must not be used
  // afterwards. The engine object survives through the test's own reference and can be asked
  // whether it was closed.
  windows_.clear();
  EXPECT_EQ(script_test::Execute(engine, L"1;"), E_FAIL);
}
