// The registered type library read back through ITypeLib / ITypeInfo.
#include <windows.h>
#include <oleauto.h>
#include <gtest/gtest.h>

#include <string>

#include "com_test.h"

using namespace testing_support;

namespace {

// The type library is loaded through its registration and its contents are compared with fixed
// expectations: type counts, help strings, member ids and slots, parameter defaults and default
// interfaces. The fixture opens the library for each test and releases it afterwards, so the DLL
// has to be registered before these tests run. Find looks a type up by name, and VtableInfo goes
// on from there to the form that describes vtable functions. Type infos, attributes, descriptions
// and strings obtained along the way belong to the caller, and each kind has its own release call.
const GUID kLibId = {0x42820F8C, 0x1DD4, 0x4080, {0xB7, 0xE7, 0x2D, 0xAA, 0x13, 0xB7, 0xBD, 0xAD}};

class TypeLibTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    // Asks for version 1.0 in the neutral locale. The lookup goes through the registry, not
    // through a file path.
    ASSERT_EQ(LoadRegTypeLib(kLibId, 1, 0, 0, &lib_), S_OK);
  }
  void TearDown() override {
    // TearDown also runs when SetUp failed, and then there may be no library to release.
    if (lib_) lib_->Release();
    ComTest::TearDown();
  }

  // Compares names exactly, including case, and returns a reference that the caller must release,
  // or null if no type matches. For a dual interface the result is its dispatch form.
  ITypeInfo* Find(const wchar_t* name) {
    for (UINT i = 0; i < lib_->GetTypeInfoCount(); ++i) {
      BSTR n = nullptr;
      lib_->GetDocumentation(i, &n, nullptr, nullptr, nullptr);
      bool match = n && wcscmp(n, name) == 0;
      SysFreeString(n);
      if (match) {
        ITypeInfo* info = nullptr;
        lib_->GetTypeInfo(i, &info);
        return info;
      }
    }
    return nullptr;
  }

  // The interface form of a dual interface (vtable functions).
  ITypeInfo* VtableInfo(const wchar_t* name) {
    // The reference from Find is either passed on to the caller or released once the partner is
    // fetched, so the caller releases one object in both cases.
    ITypeInfo* info = Find(name);
    if (!info) return nullptr;
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    bool dispatch = attr->typekind == TKIND_DISPATCH;
    info->ReleaseTypeAttr(attr);
    if (!dispatch) return info;
    HREFTYPE ref = 0;
    ITypeInfo* vt = nullptr;
    // Index -1 is the special request for the interface partner of a dual dispinterface. A type
    // without one fails here, and the result stays null.
    if (SUCCEEDED(info->GetRefTypeOfImplType(-1, &ref))) info->GetRefTypeInfo(ref, &vt);
    info->Release();
    return vt;
  }

  ITypeLib* lib_ = nullptr;
};

// With the default id this reads the help text of the type itself, otherwise that of one member. A
// missing text comes back as an empty string.
std::wstring Doc(ITypeInfo* info, MEMBERID id = MEMBERID_NIL) {
  BSTR help = nullptr;
  info->GetDocumentation(id, nullptr, &help, nullptr, nullptr);
  std::wstring s = help ? help : L"";
  SysFreeString(help);
  return s;
}

}  // namespace

TEST_F(TypeLibTest, HoldsThirtyNineInterfacesAndThirtySevenCoclasses) {
  int interfaces = 0, coclasses = 0, dual = 0;
  for (UINT i = 0; i < lib_->GetTypeInfoCount(); ++i) {
    ITypeInfo* info = nullptr;
    ASSERT_EQ(lib_->GetTypeInfo(i, &info), S_OK);
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    TLIBATTR* libAttr = nullptr;
    if (attr->typekind == TKIND_COCLASS) {
      ++coclasses;
      EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FCANCREATE);
    }
    // Ours are the interfaces whose IID is not one of the system's.
    BSTR name = nullptr;
    info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
    // The library also lists system types it refers to, so interfaces are recognised by name
    // before they are counted.
    bool own = name && (wcsncmp(name, L"IUI", 3) == 0 || !wcscmp(name, L"ICanvas") || !wcscmp(name, L"ITooltipWnd") ||
                        !wcscmp(name, L"IWebBrowserWndEx"));
    if (own && (attr->typekind == TKIND_DISPATCH || attr->typekind == TKIND_INTERFACE)) {
      ++interfaces;
      if (attr->wTypeFlags & TYPEFLAG_FDUAL) ++dual;
      EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FNONEXTENSIBLE) << name;
      // The automation flag is read from the vtable form, while the dual and non-extensible flags
      // are taken from the entry as listed in the library.
      ITypeInfo* vtable = VtableInfo(name);
      ASSERT_NE(vtable, nullptr);
      TYPEATTR* vattr = nullptr;
      vtable->GetTypeAttr(&vattr);
      EXPECT_TRUE(vattr->wTypeFlags & TYPEFLAG_FOLEAUTOMATION) << name;
      vtable->ReleaseTypeAttr(vattr);
      vtable->Release();
    }
    SysFreeString(name);
    (void)libAttr;
    info->ReleaseTypeAttr(attr);
    info->Release();
  }
  EXPECT_EQ(interfaces, 39);
  EXPECT_EQ(dual, 38);  // the browser host window interface derives from IOleClientSite
  EXPECT_EQ(coclasses, 37);

  TLIBATTR* attr = nullptr;
  ASSERT_EQ(lib_->GetLibAttr(&attr), S_OK);
  EXPECT_EQ(attr->wMajorVerNum, 1);
  EXPECT_EQ(attr->wMinorVerNum, 0);
  EXPECT_EQ(attr->lcid, 0u);
  lib_->ReleaseTLibAttr(attr);
  BSTR help = nullptr;
  // Index -1 addresses the library itself instead of one of its types.
  lib_->GetDocumentation(-1, nullptr, &help, nullptr, nullptr);
  EXPECT_STREQ(help, L"Vireo 1.0 Type Library");
  SysFreeString(help);
}

TEST_F(TypeLibTest, HelpStringsOfInterfacesAndCoclasses) {
  struct Row { const wchar_t* name; const wchar_t* help; } rows[] = {
      {L"IUIEngine", L"IUIEngine Interface"},   {L"IUIBaseControl", L"IUIBaseControl Interface"},
      {L"UIEngine", L"UIEngine Class"},         {L"Canvas", L"Canvas Class"},
      {L"UILayerBox", L"UILayerBox Class"},     {L"IUILayer", L"IUILayer Interface"},
  };
  for (const Row& r : rows) {
    ITypeInfo* info = Find(r.name);
    ASSERT_NE(info, nullptr) << r.name;
    EXPECT_EQ(Doc(info), r.help);
    info->Release();
  }
  ITypeInfo* tooltip = Find(L"ITooltipWnd");
  ASSERT_NE(tooltip, nullptr);
  // Searching backwards from position 0 can match just at the start, so this is a prefix test: the
  // words after the name are left open.
  EXPECT_EQ(Doc(tooltip).rfind(L"ITooltipWnd ", 0), 0u);
  tooltip->Release();
}

TEST_F(TypeLibTest, MembersKeepTheirDispidsAndVtableSlots) {
  struct Row {
    const wchar_t* itf;
    const wchar_t* member;
    INVOKEKIND kind;
    MEMBERID dispid;
    // IUnknown takes slots 0 to 2 and IDispatch 3 to 6, so the first method of a dual interface is
    // at 7, as for InitUIEngine. Inserting a method in a base interface shifts the slots of
    // everything derived from it.
    int slot;  // vtable slot counted from IUnknown's QueryInterface (0)
  } rows[] = {
      {L"IUIEngine", L"InitUIEngine", INVOKE_FUNC, 1, 7},
      {L"IUIEngine", L"ShowNotification", INVOKE_FUNC, 5, 10},
      {L"IUIEngine", L"GetWindowByWndID", INVOKE_FUNC, 17, 22},
      {L"IUIManager", L"getcontrol", INVOKE_FUNC, 0x50005003, 9},
      {L"IUIBaseControl", L"id", INVOKE_PROPERTYGET, 0x50000001, 7},
      {L"IUIBaseControl", L"rect", INVOKE_PROPERTYPUT, 0x50000007, 18},
      {L"IUIBaseControl", L"rect", INVOKE_PROPERTYGET, 0x50000007, 19},
      {L"IUIBaseControl", L"lockpos", INVOKE_PROPERTYPUT, 0x50000010, 24},
      {L"IUIBaseControl", L"killtimer", INVOKE_FUNC, 0x50000019, 39},
      {L"IUIBaseControl", L"data", INVOKE_PROPERTYGET, 0x50000020, 40},
      {L"IUIBaseControl", L"RecoverLastState", INVOKE_FUNC, 0x50000023, 45},
      {L"IUIContainer", L"child", INVOKE_FUNC, 8, 53},
      {L"IUIDialog", L"child", INVOKE_FUNC, 5, 50},
      {L"ITooltipWnd", L"child", INVOKE_FUNC, 5, 50},
      {L"IUIDialog", L"Wait", INVOKE_FUNC, 9, 54},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::wstring(r.itf) + L"." + r.member);
    ITypeInfo* info = VtableInfo(r.itf);
    ASSERT_NE(info, nullptr);
    bool found = false;
    // Walk this interface and its bases.
    ITypeInfo* cur = info;
    // The walk releases each interface as it moves to the base, so it needs a reference separate
    // from the one in info.
    cur->AddRef();
    while (cur && !found) {
      TYPEATTR* attr = nullptr;
      cur->GetTypeAttr(&attr);
      for (UINT f = 0; f < attr->cFuncs && !found; ++f) {
        FUNCDESC* fd = nullptr;
        cur->GetFuncDesc(f, &fd);
        BSTR name = nullptr;
        UINT n = 0;
        cur->GetNames(fd->memid, &name, 1, &n);
        // The name alone is not enough: the getter and setter of a property share name and id. For
        // "rect" the setter is in slot 18 and the getter in 19.
        if (name && !wcscmp(name, r.member) && fd->invkind == r.kind) {
          found = true;
          EXPECT_EQ(fd->memid, r.dispid);
          // oVft is a byte offset, so it is divided by the pointer size: with 4-byte pointers,
          // offset 28 is slot 7.
          EXPECT_EQ(fd->oVft / static_cast<int>(sizeof(void*)), r.slot);
        }
        SysFreeString(name);
        cur->ReleaseFuncDesc(fd);
      }
      ITypeInfo* base = nullptr;
      // The root interface has no base, which leaves base null and ends the loop.
      if (attr->cImplTypes > 0) {
        HREFTYPE ref = 0;
        if (SUCCEEDED(cur->GetRefTypeOfImplType(0, &ref))) cur->GetRefTypeInfo(ref, &base);
      }
      cur->ReleaseTypeAttr(attr);
      cur->Release();
      cur = base;
    }
    // After a match the step to the base has still been taken, so a base reference may be left
    // over.
    if (cur) cur->Release();
    EXPECT_TRUE(found);
    info->Release();
  }
}

TEST_F(TypeLibTest, OptionalBstrParametersDefaultToTheTextZero) {
  // The parameter index counts from 0. The expected defaults are strings, so L"0" is the text and
  // not a null pointer or a number.
  struct Row { const wchar_t* itf; const wchar_t* member; int param; const wchar_t* def; } rows[] = {
      {L"IUIEngine", L"InitUIEngine", 1, L"0"},
      {L"IUIEngine", L"BuildTheme", 2, L"0"},
      {L"IUIEngine", L"WindowMsg", 3, L"0"},
      {L"IUIEngine", L"GetThemePath", 0, L"0"},
      {L"IUIBaseControl", L"settimer", 3, L""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::wstring(r.itf) + L"." + r.member);
    ITypeInfo* info = VtableInfo(r.itf);
    ASSERT_NE(info, nullptr);
    MEMBERID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(r.member);
    // The id is looked up first because the function descriptions carry member ids, not names.
    ASSERT_EQ(info->GetIDsOfNames(&name, 1, &id), S_OK);
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    bool checked = false;
    for (UINT f = 0; f < attr->cFuncs; ++f) {
      FUNCDESC* fd = nullptr;
      info->GetFuncDesc(f, &fd);
      if (fd->memid == id) {
        const PARAMDESC& pd = fd->lprgelemdescParam[r.param].paramdesc;
        ASSERT_TRUE(pd.wParamFlags & PARAMFLAG_FOPT);
        // The extended description that holds the default exists just when this flag is set, so
        // the flag has to be asserted before the value is read.
        ASSERT_TRUE(pd.wParamFlags & PARAMFLAG_FHASDEFAULT);
        EXPECT_EQ(V_VT(&pd.pparamdescex->varDefaultValue), VT_BSTR);
        EXPECT_STREQ(V_BSTR(&pd.pparamdescex->varDefaultValue), r.def);
        checked = true;
      }
      info->ReleaseFuncDesc(fd);
    }
    info->ReleaseTypeAttr(attr);
    info->Release();
    // Without this check a member absent from the function list would pass, as the loop would
    // compare nothing.
    EXPECT_TRUE(checked);
  }
}

TEST_F(TypeLibTest, CoclassesHaveTheirDefaultInterfaces) {
  struct Row { const wchar_t* coclass; const wchar_t* itf; } rows[] = {
      {L"UIEngine", L"IUIEngine"}, {L"UITheme", L"IUIManager"}, {L"UIWebBrowserWnd", L"IWebBrowserWndEx"},
      {L"Canvas", L"ICanvas"},     {L"TooltipWnd", L"ITooltipWnd"}, {L"UITooltipWnd", L"IUITooltipWnd"},
      {L"UI3DProgress", L"IUI3DProgress"}, {L"UIHTMLayoutElement", L"IUIHTMLayoutElement"},
  };
  for (const Row& r : rows) {
    ITypeInfo* info = Find(r.coclass);
    ASSERT_NE(info, nullptr) << r.coclass;
    HREFTYPE ref = 0;
    ITypeInfo* def = nullptr;
    int flags = 0;
    // Both checks use entry 0, so a coclass has to list its default interface first and also mark
    // it as the default.
    ASSERT_EQ(info->GetImplTypeFlags(0, &flags), S_OK);
    EXPECT_TRUE(flags & IMPLTYPEFLAG_FDEFAULT);
    ASSERT_EQ(info->GetRefTypeOfImplType(0, &ref), S_OK);
    ASSERT_EQ(info->GetRefTypeInfo(ref, &def), S_OK);
    BSTR name = nullptr;
    def->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
    EXPECT_STREQ(name, r.itf) << r.coclass;
    SysFreeString(name);
    def->Release();
    info->Release();
  }
}
