// IUIControlsMapImpl: a window's id-to-control map and tab order.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "ui_control.h"
#include "ui_controls_map.h"

// The maps themselves, shared by every window class.
class CUIControlsMapData {
 public:
  // Releases whatever the window has not removed by then.
  ~CUIControlsMapData() { RemoveAll(); }
  HRESULT AddControl(LPCWSTR id, IUIControl* control);
  HRESULT GetControl(LPCWSTR id, IUIControl** out);
  HRESULT RemoveControl(LPCWSTR id);
  HRESULT RemoveAll();
  HRESULT GetNextTabControl(IUIControl* current, IUIControl** next);

 private:
  // Each pointer in either container owns a reference of its own, so a control that is also a tab
  // stop is held twice. An object of this class must not be copied: both copies would release the
  // same references.
  std::map<std::wstring, IUIControl*> ids_;
  std::vector<IUIControl*> tabs_;  // the tab stops in registration order
};

// Gives a window class the IUIControlsMap interface by passing the calls to map_.
template <class TWindowPart>
class IUIControlsMapImpl : public IUIControlsMap {
 public:
  // The owner is still under construction here, so its pointer is just stored.
  IUIControlsMapImpl() : owner_(static_cast<TWindowPart*>(this)) {}
  virtual ~IUIControlsMapImpl() = default;

  STDMETHOD(AddControl)(LPCWSTR id, IUIControl* control) override { return map_.AddControl(id, control); }
  STDMETHOD(GetControl)(LPCWSTR id, IUIControl** out) override { return map_.GetControl(id, out); }
  STDMETHOD(RemoveControl)(LPCWSTR id) override { return map_.RemoveControl(id); }
  STDMETHOD(RemoveAll)() override { return map_.RemoveAll(); }
  STDMETHOD(GetNextTabControl)(IUIControl* current, IUIControl** next) override {
    return map_.GetNextTabControl(current, next);
  }
  STDMETHOD_(void, DestructorSlot8)() override {}

 protected:
  TWindowPart* owner_;
  CUIControlsMapData map_;
};
