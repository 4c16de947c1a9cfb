// Forward declarations of the engine-internal interfaces.
#pragma once
// Lets the interface headers name one another's types in pointer parameters without including one
// another; calling a method still needs the full declaration.
struct IUIControl;
struct IUIMessage;
struct IUIWindow;
struct IUIControlsMap;
struct IUIScriptOwner;
struct IUIScriptEngine;
struct IUITheme;
struct IUIThemeNode;
struct IUIThemeReader;
struct IUIThemeFactory;
struct IUIBuffer;
struct IUIImage;
struct ICmdInfo;
struct IUIHostSite;
struct IUIMsgHandler;
struct IUIHtmlWindow;
