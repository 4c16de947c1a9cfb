// IUIThemeFactory: control creation from theme elements and type ids. A
// host's custom factory is called through the same slots.
#pragma once
#include "interface_decl.h"
#include "ui_forward.h"

VIREO_INTERFACE(IUIThemeFactory, IUnknown, "8CBB8738-BD1C-4DE2-819F-6FD08D3A16B6") {
  STDMETHOD(CreateControl)(long typeId, IUIControl** out) = 0;                  // 3
  STDMETHOD(CreateFromNode)(IUIThemeNode* node, IUIControl** out) = 0;          // 4
  STDMETHOD(CreateByCustomFactory)(IUIThemeNode* node, IUIControl** out) = 0;   // 5
};
