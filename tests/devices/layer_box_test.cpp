// Layer boxes of the "devices" theme: layers keyed by device identity,
// copies of the template layer, selection, painting and clicks.
#include <windows.h>

#include "devices_fixture.h"
#include "dib_surface.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

const COLORREF kFrame0 = RGB(255, 0, 0);

class LayerBoxTest : public DevicesTest {
 protected:
  void SetUp() override {
    DevicesTest::SetUp();
    box_ = CComQIPtr<IUILayerBox>(session_->Control(L"MainDlg", L"box"));
    boxControl_ = ControlOf(L"box");
    ASSERT_TRUE(box_);
  }
  int Add(const std::wstring& id) {
    int index = -7;
    CComBSTR b(id.c_str());
    EXPECT_EQ(box_->AddLayer(b, &index), S_OK) << id.c_str();
    return index;
  }
  std::wstring LayerId(UINT i) { return IdOf(ChildOf(boxControl_, i)); }
  bool LayerShown(UINT i) {
    CComPtr<IUIControl> layer = ChildOf(boxControl_, i);
    return layer && layer->IsVisible() && ChildOf(layer, 0)->IsVisible();
  }
  unsigned Count() {
    unsigned n = 0;
    box_->get_count(&n);
    return n;
  }

  CComQIPtr<IUILayerBox> box_;
  CComPtr<IUIControl> boxControl_;
};

const std::wstring A = DevicesTest::Device(L"0x05c6_0x9018", L"AAA");
const std::wstring A2 = DevicesTest::Device(L"0x1234_0x0001", L"AAA");  // another id, A's serial
const std::wstring B = DevicesTest::Device(L"0x0bb4_0x0c02", L"BBB");
const std::wstring C = DevicesTest::Device(L"0x22b8_0x2e82", L"CCC");

}  // namespace

TEST_F(LayerBoxTest, TheTemplateIsRenamedThenCopiedAndLayersAreReusedByDevice) {
  EXPECT_EQ(Add(A), 0);  // the template takes the first device
  EXPECT_EQ(LayerId(0), A);
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(Add(B), 1);  // another device: a copy of layer 0
  ASSERT_EQ(Count(), 2u);
  EXPECT_EQ(LayerId(1), B);
  CComPtr<IUIControl> copy = ChildOf(boxControl_, 1);
  ASSERT_EQ(copy->GetChildCount(), 2u);
  EXPECT_EQ(IdOf(ChildOf(copy, 0)), L"face");
  EXPECT_EQ(IdOf(ChildOf(copy, 1)), L"knob");
  // The copy no longer follows its template.
  ChildOf(boxControl_, 0)->SetAttribute(L"tooltip", L"changed");
  CComQIPtr<IUIBaseControl> copyBase(copy);
  CComBSTR tip;
  copyBase->get_tooltip(&tip);
  EXPECT_NE(std::wstring(tip ? static_cast<const wchar_t*>(tip) : L""), L"changed");

  EXPECT_EQ(Add(A2), 0);  // same serial number: the same layer, renamed
  EXPECT_EQ(LayerId(0), A2);
  EXPECT_EQ(Add(B), 1);  // the same id again
  EXPECT_EQ(Count(), 2u);
}

TEST_F(LayerBoxTest, RemovingHidesLayersAndTheSameDeviceFindsItsLayerAgain) {
  Add(A);
  Add(B);
  EXPECT_EQ(Add(C), 2);
  ASSERT_EQ(box_->put_select(2), S_OK);
  int index = -7;
  CComBSTR c(C.c_str());
  EXPECT_EQ(box_->RemoveLayer(c, &index), S_OK);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(Count(), 3u);  // layers are never taken out
  EXPECT_FALSE(LayerShown(2));
  EXPECT_TRUE(LayerShown(0));
  EXPECT_EQ(Eval(L"MainDlg.child('box').select"), L"0");
  EXPECT_EQ(Add(C), 2);

  // Removing layer 0 of several turns it back into the template and selects 1.
  CComBSTR a(A.c_str());
  EXPECT_EQ(box_->RemoveLayer(a, &index), S_OK);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(LayerId(0), L"layerTemplate");
  EXPECT_TRUE(LayerShown(1));
  EXPECT_FALSE(ChildOf(ChildOf(boxControl_, 0), 0)->IsVisible());

  // An unknown id: nothing happens, the index is -1.
  CComBSTR unknown(L"nobody");
  EXPECT_EQ(box_->RemoveLayer(unknown, &index), S_OK);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(box_->RemoveLayer(nullptr, &index), E_INVALIDARG);
}

TEST_F(LayerBoxTest, TheOnlyLayerBecomesTheTemplateAgainWhenItsDeviceGoes) {
  CComQIPtr<IUILayerBox> single(session_->Control(L"MainDlg", L"single"));
  CComPtr<IUIControl> singleControl = ControlOf(L"single");
  int index = -7;
  CComBSTR a(A.c_str());
  ASSERT_EQ(single->AddLayer(a, &index), S_OK);
  ChildOf(singleControl, 0)->SetAttribute(L"data", L"something");
  EXPECT_EQ(single->RemoveLayer(a, &index), S_OK);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(IdOf(ChildOf(singleControl, 0)), L"layerTemplate");
  CComQIPtr<IUIBaseControl> layer(ChildOf(singleControl, 0));
  CComBSTR data;
  layer->get_data(&data);
  EXPECT_EQ(data.Length(), 0u);
}

TEST_F(LayerBoxTest, SelectionShowsOneLayerAndShowLayerGoesByExactId) {
  Add(A);
  Add(B);
  Add(C);
  EXPECT_EQ(box_->put_select(5), S_FALSE);  // beyond the layers: nothing changes
  int selected = -7;
  box_->get_select(&selected);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(box_->put_select(1), S_OK);
  EXPECT_FALSE(LayerShown(0));
  EXPECT_TRUE(LayerShown(1));
  EXPECT_FALSE(LayerShown(2));
  EXPECT_EQ(Eval(L"MainDlg.child('box').data"), B);  // the selected layer's id
  EXPECT_EQ(box_->put_select(-1), S_OK);
  for (UINT i = 0; i < 3; ++i) EXPECT_FALSE(LayerShown(i)) << i;

  CComBSTR c(C.c_str());
  EXPECT_EQ(box_->ShowLayer(c), S_OK);
  EXPECT_TRUE(LayerShown(2));
  EXPECT_FALSE(LayerShown(0));
  box_->get_select(&selected);
  EXPECT_EQ(selected, -1);  // shown, not selected
}

TEST_F(LayerBoxTest, ChildFindAndRenameGoByDeviceIdentity) {
  Add(A);
  Add(B);
  // A stored id with line breaks is found by the id without them.
  std::wstring broken = B;
  broken.insert(6, L"\r\n");
  ChildOf(boxControl_, 1)->SetAttribute(L"id", broken.c_str());
  CComPtr<IUIBaseControl> found;
  CComBSTR b(B.c_str());
  EXPECT_EQ(box_->child(b, &found), S_OK);
  EXPECT_EQ(static_cast<IUIBaseControl*>(found), CComQIPtr<IUIBaseControl>(ChildOf(boxControl_, 1)).p_);
  found.Release();
  CComBSTR a2(A2.c_str());
  EXPECT_EQ(box_->child(a2, &found), S_OK);  // by the device match
  EXPECT_EQ(static_cast<IUIBaseControl*>(found), CComQIPtr<IUIBaseControl>(ChildOf(boxControl_, 0)).p_);
  found.Release();
  CComBSTR c(C.c_str());
  EXPECT_EQ(box_->child(c, &found), S_OK);  // none
  EXPECT_EQ(static_cast<IUIBaseControl*>(found), nullptr);

  EXPECT_EQ(Eval(L"MainDlg.child('box').find(" + Quoted(C) + L")"), L"-1");
  EXPECT_EQ(Eval(L"MainDlg.child('box').find(" + Quoted(A2) + L")"), L"0");

  CComBSTR newId(Device(L"0x0bb4_0x0c02", L"BBB-2").c_str());
  CComBSTR old(A.c_str());
  EXPECT_EQ(box_->RefreshLayer(newId), E_INVALIDARG);  // nothing saved
  box_->SaveOldPDAInfo(old);
  EXPECT_EQ(box_->RefreshLayer(newId), S_OK);
  EXPECT_EQ(LayerId(0), std::wstring(newId));
  EXPECT_EQ(box_->RefreshLayer(newId), E_INVALIDARG);  // the saved identity is gone
  box_->SaveOldPDAInfo(c);
  EXPECT_EQ(box_->RefreshLayer(newId), E_FAIL);  // no layer of that device
}

TEST_F(LayerBoxTest, KeysThatAreNotCommandXmlFailWithTheCommandObjectsError) {
  Add(A);
  CComBSTR junk(L"<not xml");
  int index = 0;
  EXPECT_EQ(box_->find(junk, &index), S_OK);
  EXPECT_LT(index, -1);  // the failure code itself
  const HRESULT code = static_cast<HRESULT>(index);
  EXPECT_EQ(box_->AddLayer(junk, &index), code);
  EXPECT_EQ(Count(), 1u);
  CComPtr<IUIBaseControl> found;
  EXPECT_EQ(box_->child(junk, &found), code);
  box_->SaveOldPDAInfo(junk);
  CComBSTR b(B.c_str());
  EXPECT_EQ(box_->RefreshLayer(b), code);
  EXPECT_EQ(box_->AddLayer(nullptr, &index), E_INVALIDARG);
  EXPECT_EQ(box_->get_count(nullptr), E_FAIL);
  EXPECT_EQ(box_->get_select(nullptr), E_FAIL);
}

TEST_F(LayerBoxTest, OnlyTheSelectedLayerIsPaintedAtItsChildrensOwnPlaces) {
  Add(A);
  Add(B);
  // Layer 0's face is hidden: a face painted at (20, 20)-(60, 40) is layer 1's.
  ChildOf(ChildOf(boxControl_, 0), 0)->SetVisibleDeep(FALSE);
  CComQIPtr<IUIMessage> paint(boxControl_);
  RECT r = {0, 0, 0, 0};
  boxControl_->GetRect(&r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);

  box_->put_select(1);
  DibSurface dib(300, 200, RGB(1, 2, 3));
  paint->OnPaint(dib.dc(), &r);
  EXPECT_EQ(dib.Pixel(40, 30), kFrame0);
  EXPECT_EQ(dib.Pixel(15, 15), RGB(1, 2, 3));

  // Layer 0 selected, its children hidden, layer 1's face shown: nothing of
  // layer 1 is painted.
  box_->put_select(0);
  ChildOf(ChildOf(boxControl_, 0), 0)->SetVisibleDeep(FALSE);
  ChildOf(ChildOf(boxControl_, 0), 1)->SetVisibleDeep(FALSE);
  ChildOf(ChildOf(boxControl_, 1), 0)->SetVisibleDeep(TRUE);
  dib.Clear(RGB(1, 2, 3));
  paint->OnPaint(dib.dc(), &r);
  EXPECT_FALSE(dib.Contains(r, kFrame0));
}

TEST_F(LayerBoxTest, AReleaseOnALayerSelectsItUnlessAChildTakesItOrTheLayerIsDisabled) {
  Add(A);
  Add(B);
  box_->put_select(1);
  Click(150, 90);  // inside the box, on no child: layer 1
  EXPECT_EQ(Log(), L"box 1");
  Click(90, 30);  // on layer 1's knob: its script, no selection
  EXPECT_EQ(Log(), L"box 1|knob");
  CComQIPtr<IUIBaseControl> layer(ChildOf(boxControl_, 1));
  layer->put_enabled(0);
  Click(150, 90);
  EXPECT_EQ(Log(), L"box 1|knob");
}
