// The pass-through control: a host object's members beside the control's
// own, from scripts and through IDispatch.
#include <windows.h>

#include "host_thing.h"
#include "pictures_fixture.h"
#include "recording_dispatch.h"
#include "test_paths.h"
#include "ui_script.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using atl::CComVariant;
using testing_support::HostThing;
using testing_support::kHostFailure;

namespace {

// The tests wrap a HostThing in a pass-through control, probe it by raw IDispatch calls or from a
// script, and compare ids, HRESULTs and log text. StdControlTest creates the control in SetUp and
// drops it before the base fixture is torn down, while the lifetime test builds and releases its
// own engine in nested scopes. Ids tell whose member answered: host members have small ones such
// as 2 and 4, the control's own lie at values such as 0x50000001. The host's reference count and
// DllCanUnloadNow then show whether anything was left held.
DISPID IdOf(IDispatch* disp, const wchar_t* name, HRESULT* hr = nullptr) {
  DISPID id = 12345;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  // The id starts at 12345, so a lookup that writes nothing is not mistaken for DISPID_UNKNOWN,
  // which is -1.
  HRESULT r = disp->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (hr) *hr = r;
  return id;
}

// Invokes a member without arguments. A caller that passes excep gets its three strings and must
// free them; otherwise they are freed here.
HRESULT Call(IDispatch* disp, DISPID id, WORD flags, EXCEPINFO* excep = nullptr) {
  DISPPARAMS none = {};
  CComVariant result;
  EXCEPINFO local = {};
  HRESULT hr = disp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &none, &result, excep ? excep : &local, nullptr);
  if (!excep) {
    SysFreeString(local.bstrSource);
    SysFreeString(local.bstrDescription);
    SysFreeString(local.bstrHelpFile);
  }
  return hr;
}

HRESULT CanUnloadNow() {
  // GetModuleHandleW takes no reference on the DLL, so asking does not itself change how long it
  // stays loaded. E_FAIL matches neither S_OK nor S_FALSE, so a DLL that is not found fails both
  // checks in the lifetime test.
  HMODULE dll = GetModuleHandleW(testing_support::VireoDllPath().c_str());
  if (!dll) return E_FAIL;
  auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(GetProcAddress(dll, "DllCanUnloadNow"));
  return canUnload ? canUnload() : E_FAIL;
}

class StdControlTest : public PicturesTest {
 protected:
  void SetUp() override {
    PicturesTest::SetUp();
    ASSERT_TRUE(host_.Loaded());
    CComPtr<IUnknown> unk;
    ASSERT_EQ(session_->Engine()->CreateStdControl(nullptr, &host_, &unk), S_OK);
    control_ = unk;
    ASSERT_TRUE(control_);
  }
  void TearDown() override {
    // The fixture's members are destroyed only after TearDown returns, so without this release the
    // control would still be held while the base fixture tears down.
    control_.Release();
    PicturesTest::TearDown();
  }
  HostThing host_;
  CComQIPtr<IDispatch> control_;
};

}  // namespace

TEST_F(StdControlTest, ScriptsReachOwnAndHostMembers) {
  CComQIPtr<IUIBaseControl> base(control_);
  CComBSTR id(L"std1");
  base->put_id(id);
  atl::CComQIPtr<IUIScriptOwner> owner(session_->Window(L"MainDlg"));
  CComPtr<IUIScriptEngine> engine;
  ASSERT_EQ(owner->GetScriptEngine(&engine), S_OK);
  ClearLog();
  // Arguments are pushed one by one before the call, so earlier ones are cleared to make the
  // control the first argument of Probe.
  engine->ClearArgs();
  CComVariant arg(static_cast<IDispatch*>(control_));
  engine->PushArg(&arg);
  CComBSTR probe(L"Probe");
  CComVariant result;
  EXPECT_EQ(engine->CallFunction(probe, &result), S_OK);
  // "text" of the host (DISPID 2) comes before the control's own; the host's
  // DISPID 1 member gives way to SetCustomDispatch; the failure comes back.
  wchar_t failure[16];
  // The failure code is built as bare hexadecimal digits to match the form the script logs.
  swprintf(failure, 16, L"%x", static_cast<unsigned>(kHostFailure));
  EXPECT_EQ(Log(), std::wstring(L"std1,host text,1,42|no Hidden|Fail ") + failure + L"|visible 0");
}

TEST_F(StdControlTest, NamesResolveThroughTheTableOnly) {
  HRESULT hr = E_FAIL;
  EXPECT_EQ(IdOf(control_, L"SetCustomDispatch", &hr), 1);
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(IdOf(control_, L"text"), 2);
  EXPECT_EQ(IdOf(control_, L"id"), 0x50000001);
  EXPECT_EQ(IdOf(control_, L"Hidden", &hr), DISPID_UNKNOWN);
  EXPECT_EQ(hr, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(IdOf(control_, L"ID", &hr), DISPID_UNKNOWN);  // names are matched exactly
  EXPECT_EQ(hr, DISP_E_UNKNOWNNAME);
  // Several names: each slot is written, the unknown ones DISPID_UNKNOWN.
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"Twice"), const_cast<LPOLESTR>(L"nothing")};
  // 7 is neither expected result, so both slots must have been written even though the call as a
  // whole fails.
  DISPID ids[2] = {7, 7};
  EXPECT_EQ(control_->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], 4);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  EXPECT_EQ(control_->GetIDsOfNames(IID_NULL, nullptr, 1, 0, ids), E_INVALIDARG);
  EXPECT_EQ(control_->GetIDsOfNames(IID_NULL, names, 1, 0, nullptr), E_INVALIDARG);
  // With a count of zero there is nothing to read or write, so null arrays are accepted; with a
  // count of one either null is refused.
  EXPECT_EQ(control_->GetIDsOfNames(IID_NULL, nullptr, 0, 0, nullptr), S_OK);
}

TEST_F(StdControlTest, HostFailuresComeBackAndReleaseTreeEndsEveryCall) {
  EXCEPINFO excep = {};
  HRESULT hr = Call(control_, 3, DISPATCH_METHOD, &excep);
  // The host's failure may arrive as the HRESULT itself or wrapped as DISP_E_EXCEPTION with the
  // code in scode; both count as passed through.
  EXPECT_TRUE(hr == kHostFailure || (hr == DISP_E_EXCEPTION && excep.scode == kHostFailure)) << std::hex << hr;
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrHelpFile);
  EXPECT_EQ(Call(control_, 0x50000001, DISPATCH_PROPERTYGET), S_OK);
  EXPECT_EQ(Call(control_, 12345, DISPATCH_METHOD), E_FAIL);

  // control_ still holds a reference, so the object stays callable. Even the id property, which
  // answered S_OK just above, must now give E_FAIL.
  CComQIPtr<IUIControl>(control_)->ReleaseTree();
  for (DISPID id : {1, 2, 4, 0x50000001, 0x50000003}) EXPECT_EQ(Call(control_, id, DISPATCH_PROPERTYGET), E_FAIL) << id;
  EXPECT_EQ(host_.refs, 1);  // the table held it, the table is gone
}

TEST_F(StdControlTest, ObjectsWithoutTypeInformationAddNothing) {
  CComQIPtr<IUIStdControl> std(control_);
  EXPECT_EQ(std->SetCustomDispatch(nullptr), S_OK);
  testing_support::RecordingDispatch bare({L"Extra"});
  // The object does offer the name Extra, but names are taken from type information, so the call
  // succeeds, adds no entry and keeps no reference.
  EXPECT_EQ(std->SetCustomDispatch(&bare), S_OK);
  HRESULT hr = S_OK;
  EXPECT_EQ(IdOf(control_, L"Extra", &hr), DISPID_UNKNOWN);
  EXPECT_EQ(hr, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(bare.refs, 1);
}

// The control holds neither itself nor the object that aggregates it.
class StdControlLifetimeTest : public testing_support::ComTest {};

TEST_F(StdControlLifetimeTest, ReleasedWithoutReleaseTreeNothingStays) {
  HostThing host;
  ASSERT_TRUE(host.Loaded());
  {
    CLSID clsid = {};
    ASSERT_EQ(CLSIDFromProgID(L"Vireo.UIEngine", &clsid), S_OK);
    CComPtr<IUIEngine> engine;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUIEngine, reinterpret_cast<void**>(&engine)),
              S_OK);
    {
      // Plain: each of the host's entries holds the host once.
      CComPtr<IUnknown> plain;
      ASSERT_EQ(engine->CreateStdControl(nullptr, &host, &plain), S_OK);
      // The exact count depends on how many members the host has, so only a rise above the resting
      // value of 1 is checked.
      EXPECT_GT(host.refs, 1);
    }
    EXPECT_EQ(host.refs, 1);
    {
      // Aggregated under the host, which is also the custom object.
      IUnknown* inner = nullptr;
      // The host is both outer object and custom object. A counted reference from the control to
      // its own outer would form a cycle that keeps both alive, so the count must stay at 1.
      ASSERT_EQ(engine->CreateStdControl(&host, &host, &inner), S_OK);
      ASSERT_NE(inner, nullptr);
      EXPECT_EQ(host.refs, 1);
      CComPtr<IDispatch> disp;
      // An interface of an aggregated object counts its references on the outer object, so disp
      // has to be released before the host's count can be back at 1.
      ASSERT_EQ(inner->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)), S_OK);
      EXPECT_EQ(IdOf(disp, L"Twice"), 4);
      disp.Release();
      EXPECT_EQ(host.refs, 1);
      // inner is a raw pointer to the control's own IUnknown, so it is released by hand; a return
      // of 0 means the control is gone.
      EXPECT_EQ(inner->Release(), 0u);
    }
    {
      CLSID std = {};
      ASSERT_EQ(CLSIDFromProgID(L"Vireo.UIStdControl", &std), S_OK);
      CComPtr<IDispatch> alone;
      // Created straight from its class, with no host given, the control still resolves its own
      // members.
      ASSERT_EQ(CoCreateInstance(std, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&alone)),
                S_OK);
      EXPECT_EQ(IdOf(alone, L"visible"), 0x50000003);
    }
    EXPECT_EQ(CanUnloadNow(), S_FALSE);  // the engine lives
  }
  EXPECT_EQ(CanUnloadNow(), S_OK);
  EXPECT_EQ(host.refs, 1);
}
