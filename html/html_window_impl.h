// IUIHtmlWindowImpl: the HTML host part of an HTML window: it serves the
// engine's data requests from module resources, attaches named behaviors,
// and on every completed document binds the page's elements to controls.
#pragma once
#include <windows.h>

#include <string>

#include "atl.h"
#include "htmlayout_host.h"
#include "ui_control.h"
#include "ui_htmlayout_element.h"
#include "VireoLib.h"

// How a load-data request is answered from resources.
enum class ResourceAnswer { kServed, kDiscard, kLeave };
// Serves `uri` from a module's HTML resources into the engine's window:
// "[res:]module/name.type", or this library's module for "name.type".
// `fromWebPage`: the requesting document is an http(s) page.
ResourceAnswer ServeFromResources(HWND hwnd, LPCWSTR uri, bool fromWebPage);
// Whether the document in a nested frame's window is an http(s) page.
bool FrameShowsWebPage(HWND frame);

template <class T>
class IUIHtmlWindowImpl : public WTL::CHTMLayoutHost<IUIHtmlWindowImpl<T>> {
 public:
  virtual ~IUIHtmlWindowImpl() { DropBody(); }

  LRESULT OnLoadData(NMHL_LOAD_DATA* request) {
    T* self = static_cast<T*>(this);
    // Nested frames' documents ask through this host too: the data goes
    // into the window that asked.
    HWND from = request->hdr.hwndFrom ? request->hdr.hwndFrom : self->m_hWnd;
    bool web = from == self->m_hWnd ? self->ShowsWebPage() : FrameShowsWebPage(from);
    switch (ServeFromResources(from, request->uri, web)) {
      case ResourceAnswer::kServed: return LOAD_OK;
      case ResourceAnswer::kDiscard: return LOAD_DISCARD;
      default: return LOAD_OK;
    }
  }

  // A new body control for the document, its elements bound below it.
  LRESULT OnDocumentComplete() {
    T* self = static_cast<T*>(this);
    DropBody();
    HELEMENT body = self->FindBodyElement();
    if (body) {
      atl::CComPtr<IUIControl> control;
      if (SUCCEEDED(CUIHTMLayoutElement::Create(&control)) && control) {
        CUIHTMLayoutElement* element = CUIHTMLayoutElement::Of(control);
        if (element) {
          element->AttachElement(self->m_hWnd, body);
          body_ = control.Detach();
          BindElementChildren(body_);
        }
      }
    }
    self->OnPageBound();
    return 0;
  }

  // Every child element of the control's element gets a control below it.
  virtual void BindElementChildren(IUIControl* control) {
    CUIHTMLayoutElement* element = CUIHTMLayoutElement::Of(control);
    if (!element || !element->GetElement()) return;
    UINT count = 0;
    HTMLayoutGetChildrenCount(element->GetElement(), &count);
    for (UINT i = 0; i < count; ++i) {
      HELEMENT child = nullptr;
      if (HTMLayoutGetNthChild(element->GetElement(), i, &child) != HLDOM_OK || !child) continue;
      atl::CComPtr<IUIControl> sub;
      if (FAILED(CUIHTMLayoutElement::Create(&sub)) || !sub) continue;
      CUIHTMLayoutElement* subElement = CUIHTMLayoutElement::Of(sub);
      if (!subElement) continue;
      subElement->AttachElement(static_cast<T*>(this)->m_hWnd, child);
      control->AddChild(sub);
    }
  }

  IUIControl* BodyControl() const { return body_; }

 protected:
  void DropBody() {
    if (IUIControl* body = body_) {
      body_ = nullptr;
      body->ReleaseTree();
      body->Release();
    }
  }

  IUIControl* body_ = nullptr;
};
