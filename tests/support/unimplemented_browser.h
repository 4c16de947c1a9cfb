// Bases for the fake browser's objects: every member of IWebBrowser2 and of
// IHTMLDocument2 (with their bases) answering E_NOTIMPL, except those the
// fakes implement themselves (Navigate2, Stop, get_Document,
// put_RegisterAsDropTarget; get_Script), which stay abstract.
#pragma once
#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>

namespace testing_support {

// Answers the four IDispatch methods for whichever interface is passed as Itf. Deriving from Itf
// itself, rather than from IDispatch beside it, keeps a single chain of bases and so a single
// IDispatch in the object. Itf must derive from IDispatch, or the overrides do not compile.
// QueryInterface, AddRef and Release are left abstract, so identity and lifetime belong to the
// class that finally derives from this.
template <class Itf>
class UnimplementedDispatch : public Itf {
 public:
  // Zero with S_OK is the regular way for an object to say it offers no type information, so this
  // one succeeds where its neighbours fail.
  STDMETHOD(GetTypeInfoCount)(UINT* count) override {
    if (count)*count = 0;
    return S_OK;
  }
  // Agrees with the count of zero above: there is no index a caller could validly ask for. The out
  // pointer is not written.
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // No name resolves, so late-bound callers such as scripts stop here. The DISPID array is left as
  // the caller had it.
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Fails before looking at the DISPID or the arguments, and leaves the result and the exception
  // record unwritten. A fake that has to answer late-bound calls must override this method, and
  // GetIDsOfNames too if it is called by name.
  STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

// Out parameters are never written by these methods, so a caller must test the HRESULT, or set its
// variable beforehand, and not rely on the value. The override on each method makes the compiler
// check its signature against exdisp.h. Members left abstract work the other way round: a fake
// that forgets one cannot be instantiated, instead of quietly failing at run time.
class UnimplementedWebBrowser2 : public UnimplementedDispatch<IWebBrowser2> {
 public:
  // IWebBrowser
  STDMETHOD(GoBack)() override { return E_NOTIMPL; }
  STDMETHOD(GoForward)() override { return E_NOTIMPL; }
  STDMETHOD(GoHome)() override { return E_NOTIMPL; }
  STDMETHOD(GoSearch)() override { return E_NOTIMPL; }
  // Not forwarded to Navigate2: code that navigates through this older method gets a failure, and
  // a fake's Navigate2 does not see the call.
  STDMETHOD(Navigate)(BSTR, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(Refresh)() override { return E_NOTIMPL; }
  STDMETHOD(Refresh2)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(get_Application)(IDispatch**) override { return E_NOTIMPL; }
  STDMETHOD(get_Parent)(IDispatch**) override { return E_NOTIMPL; }
  STDMETHOD(get_Container)(IDispatch**) override { return E_NOTIMPL; }
  STDMETHOD(get_TopLevelContainer)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_Type)(BSTR*) override { return E_NOTIMPL; }
  // Position and size have no storage behind them. A put fails and a following get does not return
  // the value, so layout cannot be checked through these eight methods.
  STDMETHOD(get_Left)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(put_Left)(LONG) override { return E_NOTIMPL; }
  STDMETHOD(get_Top)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(put_Top)(LONG) override { return E_NOTIMPL; }
  STDMETHOD(get_Width)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(put_Width)(LONG) override { return E_NOTIMPL; }
  STDMETHOD(get_Height)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(put_Height)(LONG) override { return E_NOTIMPL; }
  STDMETHOD(get_LocationName)(BSTR*) override { return E_NOTIMPL; }
  // Gives no address even after a fake has accepted a Navigate2; a test has to learn the target
  // from the fake itself.
  STDMETHOD(get_LocationURL)(BSTR*) override { return E_NOTIMPL; }
  // The flag stays as the caller set it. A loop waiting for VARIANT_FALSE must also stop on a
  // failed HRESULT, or it may not end.
  STDMETHOD(get_Busy)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  // IWebBrowserApp
  STDMETHOD(Quit)() override { return E_NOTIMPL; }
  // Both coordinates are in-out values and stay unchanged, so they must not be taken as converted
  // after the failure.
  STDMETHOD(ClientToWindow)(int*, int*) override { return E_NOTIMPL; }
  // Nothing is stored, so GetProperty has no value to return for a name put here.
  STDMETHOD(PutProperty)(BSTR, VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(GetProperty)(BSTR, VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(get_Name)(BSTR*) override { return E_NOTIMPL; }
  // SHANDLE_PTR is an integer as wide as a pointer, so the signature fits a window handle in both
  // 32-bit and 64-bit builds.
  STDMETHOD(get_HWND)(SHANDLE_PTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_FullName)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_Path)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_Visible)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_Visible)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_StatusBar)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_StatusBar)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_StatusText)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_StatusText)(BSTR) override { return E_NOTIMPL; }
  // The tool bar state is an int, unlike the VARIANT_BOOL of the status bar and menu bar around
  // it; with the neighbours' type this would not override the interface's method.
  STDMETHOD(get_ToolBar)(int*) override { return E_NOTIMPL; }
  STDMETHOD(put_ToolBar)(int) override { return E_NOTIMPL; }
  STDMETHOD(get_MenuBar)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_MenuBar)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_FullScreen)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_FullScreen)(VARIANT_BOOL) override { return E_NOTIMPL; }
  // IWebBrowser2
  STDMETHOD(QueryStatusWB)(OLECMDID, OLECMDF*) override { return E_NOTIMPL; }
  // No command is carried out, and QueryStatusWB above does not fill in the command's flags
  // either.
  STDMETHOD(ExecWB)(OLECMDID, OLECMDEXECOPT, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(ShowBrowserBar)(VARIANT*, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
  // No state is reported, so READYSTATE_COMPLETE is not seen by polling; waiting code needs
  // another signal or a limit.
  STDMETHOD(get_ReadyState)(READYSTATE*) override { return E_NOTIMPL; }
  STDMETHOD(get_Offline)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_Offline)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_Silent)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_Silent)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_RegisterAsBrowser)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_RegisterAsBrowser)(VARIANT_BOOL) override { return E_NOTIMPL; }
  // Only the getter is answered here. The setter stays abstract, so a fake can take note of the
  // value; reading it back through this interface would need an override of the getter as well.
  STDMETHOD(get_RegisterAsDropTarget)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_TheaterMode)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_TheaterMode)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_AddressBar)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_AddressBar)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_Resizable)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_Resizable)(VARIANT_BOOL) override { return E_NOTIMPL; }
};

// The document side, built like the browser class above: get_Script from IHTMLDocument stays
// abstract along with the IUnknown methods, so a fake has to supply those before it can be
// created. Whatever else a test needs from the document must be overridden one method at a time.
class UnimplementedHTMLDocument2 : public UnimplementedDispatch<IHTMLDocument2> {
 public:
  // IHTMLDocument
  // IHTMLDocument2
  STDMETHOD(get_all)(IHTMLElementCollection**) override { return E_NOTIMPL; }
  STDMETHOD(get_body)(IHTMLElement**) override { return E_NOTIMPL; }
  STDMETHOD(get_activeElement)(IHTMLElement**) override { return E_NOTIMPL; }
  STDMETHOD(get_images)(IHTMLElementCollection**) override { return E_NOTIMPL; }
  STDMETHOD(get_applets)(IHTMLElementCollection**) override { return E_NOTIMPL; }
  STDMETHOD(get_links)(IHTMLElementCollection**) override { return E_NOTIMPL; }
  STDMETHOD(get_forms)(IHTMLElementCollection**) override { return E_NOTIMPL; }
  STDMETHOD(get_anchors)(IHTMLElementCollection**) override { return E_NOTIMPL; }
  STDMETHOD(put_title)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(get_title)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_scripts)(IHTMLElementCollection**) override { return E_NOTIMPL; }
  STDMETHOD(put_designMode)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(get_designMode)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_selection)(IHTMLSelectionObject**) override { return E_NOTIMPL; }
  // The document's state is a string, whereas the browser's get_ReadyState uses an enumeration;
  // neither reports progress here.
  STDMETHOD(get_readyState)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_frames)(IHTMLFramesCollection2**) override { return E_NOTIMPL; }
  STDMETHOD(get_embeds)(IHTMLElementCollection**) override { return E_NOTIMPL; }
  STDMETHOD(get_plugins)(IHTMLElementCollection**) override { return E_NOTIMPL; }
  // Colours travel as VARIANT because the interface accepts names as well as numbers; none is
  // kept, so a put has no effect on its get.
  STDMETHOD(put_alinkColor)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_alinkColor)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_bgColor)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_bgColor)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_fgColor)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_fgColor)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_linkColor)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_linkColor)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_vlinkColor)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_vlinkColor)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(get_referrer)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_location)(IHTMLLocation**) override { return E_NOTIMPL; }
  STDMETHOD(get_lastModified)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_URL)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(get_URL)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_domain)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(get_domain)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_cookie)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(get_cookie)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_expando)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_expando)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_charset)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(get_charset)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_defaultCharset)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(get_defaultCharset)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_mimeType)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_fileSize)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_fileCreatedDate)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_fileModifiedDate)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_fileUpdatedDate)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_security)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_protocol)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_nameProp)(BSTR*) override { return E_NOTIMPL; }
  // The array is neither read nor freed and remains the caller's to destroy. This holds for
  // writeln too.
  STDMETHOD(write)(SAFEARRAY*) override { return E_NOTIMPL; }
  STDMETHOD(writeln)(SAFEARRAY*) override { return E_NOTIMPL; }
  // The returned-object pointer is left unwritten, so it must not be used or released after the
  // call.
  STDMETHOD(open)(BSTR, VARIANT, VARIANT, VARIANT, IDispatch**) override { return E_NOTIMPL; }
  STDMETHOD(close)() override { return E_NOTIMPL; }
  STDMETHOD(clear)() override { return E_NOTIMPL; }
  // Through this group of queries, "no" and "not answered" differ only in the HRESULT: the
  // VARIANT_BOOL is not set to VARIANT_FALSE.
  STDMETHOD(queryCommandSupported)(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(queryCommandEnabled)(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(queryCommandState)(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(queryCommandIndeterm)(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(queryCommandText)(BSTR, BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(queryCommandValue)(BSTR, VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(execCommand)(BSTR, VARIANT_BOOL, VARIANT, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(execCommandShowHelp)(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  // Creates no element, so code that builds content in the document has to cope with the failure
  // before using the pointer.
  STDMETHOD(createElement)(BSTR, IHTMLElement**) override { return E_NOTIMPL; }
  // From here on, the event properties take a handler in a VARIANT. It is not stored, so no
  // reference to the handler object is taken, nothing can fire it, and the matching getter cannot
  // return it.
  STDMETHOD(put_onhelp)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onhelp)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onclick)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onclick)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_ondblclick)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_ondblclick)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onkeyup)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onkeyup)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onkeydown)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onkeydown)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onkeypress)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onkeypress)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onmouseup)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onmouseup)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onmousedown)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onmousedown)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onmousemove)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onmousemove)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onmouseout)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onmouseout)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onmouseover)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onmouseover)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onreadystatechange)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onreadystatechange)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onafterupdate)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onafterupdate)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onrowexit)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onrowexit)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onrowenter)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onrowenter)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_ondragstart)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_ondragstart)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onselectstart)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onselectstart)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(elementFromPoint)(LONG, LONG, IHTMLElement**) override { return E_NOTIMPL; }
  // The window cannot be reached by this route; get_Script is the one member a fake supplies
  // itself.
  STDMETHOD(get_parentWindow)(IHTMLWindow2**) override { return E_NOTIMPL; }
  STDMETHOD(get_styleSheets)(IHTMLStyleSheetsCollection**) override { return E_NOTIMPL; }
  STDMETHOD(put_onbeforeupdate)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onbeforeupdate)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_onerrorupdate)(VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_onerrorupdate)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(toString)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(createStyleSheet)(BSTR, LONG, IHTMLStyleSheet**) override { return E_NOTIMPL; }
};

}  // namespace testing_support
