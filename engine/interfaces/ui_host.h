// Interfaces the host implements: its site and a message handler control.
#pragma once
#include "interface_decl.h"
#include "ui_forward.h"
#include "atl_message_filter.h"

VIREO_INTERFACE(IUIHostSite, IUnknown, "58BE63AB-6B5B-4027-B68C-EAF1D6809ADA") {
  STDMETHOD(GetResourceInstance)(HINSTANCE* out) = 0;        // 3
  STDMETHOD(Reserved4)() = 0;                                // 4, never called
  STDMETHOD(GetControlFactory)(IUnknown** out) = 0;          // 5
  STDMETHOD(AddMessageFilter)(CMessageFilter* filter) = 0;   // 6
  STDMETHOD(RemoveMessageFilter)(CMessageFilter* filter) = 0;  // 7
};

VIREO_INTERFACE(IUIMsgHandler, IUnknown, "87AFFDAD-7C81-438B-8956-AB8722327B47") {
  STDMETHOD_(long, HandleMessage)(UINT msg, WPARAM wParam, LPARAM lParam, BSTR windowId) = 0;
};

// Marks an HTML window; no members.
VIREO_INTERFACE(IUIHtmlWindow, IUnknown, "01EBF774-1F1E-4CDB-BB11-A9C6C20C54F5") {};
