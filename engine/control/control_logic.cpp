/*
 * Does the shared work of controls: applying attributes, finding windows and themes, layout, hit
 * testing, saving state, copying templates, running scripts and painting. The functions reach a
 * control through its interfaces, so overrides apply, and share its cached drawing values through
 * CommonState. A value enters by SetAttribute, which stores the text and has ApplyCommonAttribute
 * update the base object or CommonState; Paint later draws from these. Order matters for images:
 * their files are looked up through the theme at the root, so a control must be in its tree before
 * "image" is set.
 */
#include "control_logic.h"

#include <math.h>
#include <wchar.h>

#include "atl_ptr.h"
#include "control_links.h"
#include "number_text.h"
#include "rect_string.h"
#include "start_window.h"
#include "theme_registry.h"
#include "ui_buffer.h"
#include "ui_theme.h"
#include "ui_theme_factory.h"
#include "ui_theme_reader.h"
#include "VireoLib.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace control_logic {
namespace {

CComPtr<IUIBaseControl> BaseOf(IUIControl* c) {
  CComPtr<IUIBaseControl> b;
  if (c) c->QueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(&b));
  return b;
}

// An absent attribute, an empty one and a failed read all give an empty string, so callers cannot
// tell them apart.
std::wstring AttributeText(IUIControl* c, LPCWSTR name) {
  CComBSTR v;
  if (c->GetAttribute(name, &v) == S_OK && v) return std::wstring(v);
  return std::wstring();
}

// Takes the getter as a member pointer, so one body serves all the string properties; a failure or
// a null string reads as empty.
std::wstring BaseString(IUIBaseControl* b, HRESULT (STDMETHODCALLTYPE IUIBaseControl::*get)(BSTR*)) {
  CComBSTR v;
  if (SUCCEEDED((b->*get)(&v)) && v) return std::wstring(v);
  return std::wstring();
}

std::wstring Truncated(const std::wstring& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

HRESULT LoadControlImage(IUIControl* self, CommonState& state, LPCWSTR value) {
  HRESULT hr = LoadThemeImage(self, &state.image, value);
  if (FAILED(hr)) return hr;
  // An animated image counts as a single state. A "statecount" applied later still overrides this,
  // so the order of the two attributes matters.
  if (state.image->IsAnimated()) state.stateCount = 1;
  self->Invalidate();
  return S_OK;
}

void RebuildFormattedText(IUIControl* self, CommonState& state) {
  // Without a pattern there is nothing to format: most texts have none.
  std::wstring pattern = Truncated(AttributeText(self, L"format"), 511);
  if (pattern.empty()) return;
  std::wstring text = Truncated(AttributeText(self, L"text"), 512);
  if (text.empty()) return;
  // With format "%s km" and text "5" this caches "5 km", which Paint prefers over the plain "text"
  // attribute.
  state.formattedText = Truncated(FormatText(pattern, text), 511);
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

double Distance(POINT a, POINT b) {
  // The differences are turned into doubles before they are squared, so large distances do not
  // overflow an integer.
  double dx = a.x - b.x, dy = a.y - b.y;
  return sqrt(dx * dx + dy * dy);
}

}  // namespace

// Succeeds only when the topmost ancestor is an IUITheme, so a control outside a theme's tree gets
// E_FAIL. The reader is passed on as GetThemeReader returned it, without an AddRef, and
// LoadThemeImage releases it.
HRESULT RootThemeReader(IUIControl* self, IUIThemeReader** out) {
  if (!self || !out) return E_INVALIDARG;
  *out = nullptr;
  CComPtr<IUIControl> root;
  self->GetRoot(&root);
  CComQIPtr<IUITheme> theme(root);
  if (!theme) return E_FAIL;
  *out = theme->GetThemeReader();
  return *out ? S_OK : E_FAIL;
}

// Looks for value among the theme's files first and takes it as a path of its own only if that
// fails. On success *image is not null, which LoadControlImage relies on.
HRESULT LoadThemeImage(IUIControl* self, IUIImage** image, LPCWSTR value) {
  if (!self || !image || !value) return E_INVALIDARG;
  CComPtr<IUIThemeReader> reader;
  if (FAILED(RootThemeReader(self, &reader))) return E_FAIL;
  CComPtr<IUIBuffer> buffer;
  HRESULT loaded = reader->LoadFile(value, &buffer);
  // An existing image object is loaded again in place, so pointers to it stay valid.
  if (!*image) {
    if (FAILED(CreateImageObject(image)) || !*image) return E_FAIL;
  }
  if (SUCCEEDED(loaded)) {
    if (!buffer) return E_FAIL;
    (*image)->LoadFromBuffer(buffer);
    return S_OK;
  }
  return (*image)->LoadFromFile(value);
}

// Replaces each "%s" and copies everything else, a lone % included: "100%%s" with "x" gives
// "100%x". The inserted text is not scanned again, so a "%s" inside it stays as it is.
std::wstring FormatText(const std::wstring& pattern, const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == L'%' && i + 1 < pattern.size() && pattern[i + 1] == L's') {
      out += text;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

void ApplyNodeAttributes(IUIControl* self, IUIThemeNode* node) {
  const long count = node->GetAttributeCount();
  for (long i = 0; i < count; ++i) {
    CComBSTR name, value;
    if (FAILED(node->GetAttributeAt(i, &name, &value)) || !name || !value) continue;
    // The result is ignored because names outside the common set return E_NOTIMPL although they
    // were stored. The node's order is kept, which counts for attributes that affect each other.
    self->SetAttribute(name, value);
  }
}

namespace {

// The values index kCommonNames, so both lists must keep the same order, and kOther must stay last
// because it is also the number of names.
enum CommonName {
  kId, kRect, kTop, kBottom, kLeft, kRight, kText, kFormat, kBackColor, kVisible, kEnabled, kHeader, kWidth,
  kHeight, kTooltip, kData, kDrawTextFlag, kImage, kStateCount, kOther
};

// The setter's names, in its order, folded to lower case.
const wchar_t* const kCommonNames[] = {
    L"id",      L"rect",    L"top",    L"bottom", L"left",  L"right",   L"text",
    L"format",  L"backcolor", L"visible", L"enabled", L"header", L"width", L"height",
    L"tooltip", L"data",    L"drawtextflag", L"image", L"statecount",
};

// The name's entry without regard to case (the names are ASCII).
CommonName Classify(LPCWSTR name) {
  // Holds 15 characters and the terminator; the longest known name, "drawtextflag", has 12.
  wchar_t folded[16];
  size_t n = 0;
  for (; name[n]; ++n) {
    if (n == 15) return kOther;  // longer than any of them
    wchar_t c = name[n];
    folded[n] = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
  }
  folded[n] = 0;
  for (int i = 0; i < kOther; ++i)
    if (kCommonNames[i][0] == folded[0] && wcscmp(folded, kCommonNames[i]) == 0) return static_cast<CommonName>(i);
  return kOther;
}

}  // namespace

HRESULT ApplyCommonAttribute(IUIControl* self, IUIBaseControl* base, CommonState& state, LPCWSTR name, LPCWSTR value) {
  if (!base) return E_FAIL;
  const CommonName which = Classify(name);
  // These names are recognised but not applied here. The caller has already stored them, so the
  // attribute can still be read.
  if (which == kOther || which == kHeader) return E_NOTIMPL;
  if (which == kBackColor) return E_FAIL;
  CComBSTR v(value);
  switch (which) {
    case kId: return base->put_id(v);
    case kRect:
      // Keeps a parsed copy next to the base object's string, since Paint draws by drawRect. A new
      // rectangle must therefore come in through SetAttribute to reach the screen.
      state.drawRect = ParseRectString(value);
      return base->put_rect(v);
    case kTop: return base->put_top(v);
    case kBottom: return base->put_bottom(v);
    case kLeft: return base->put_left(v);
    case kRight: return base->put_right(v);
    case kText:
    case kFormat:
      RebuildFormattedText(self, state);
      return S_OK;
    // Only the exact text FALSE switches off; other values, the empty one included, switch on.
    case kVisible: return base->put_visible(wcscmp(value, L"FALSE") == 0 ? 0 : 1);
    case kEnabled: return base->put_enabled(wcscmp(value, L"FALSE") == 0 ? 0 : 1);
    // From here to "data" the setter's result is dropped and the attribute counts as applied.
    case kWidth: base->put_width(v); return S_OK;
    case kHeight: base->put_height(v); return S_OK;
    case kTooltip: base->put_tooltip(v); return S_OK;
    case kData: base->put_data(v); return S_OK;
    case kDrawTextFlag:
      state.textFormatFlags = static_cast<UINT>(LeadingInteger(value));
      return S_OK;
    case kImage: return LoadControlImage(self, state, value);
    case kStateCount: {
      long n = LeadingInteger(value);
      // A value that reads as 0 keeps the former count.
      if (n != 0) state.stateCount = static_cast<int>(n);
      return S_OK;
    }
    default: return E_NOTIMPL;
  }
}

// Reads the live rectangle of the base object, whereas RectAttribute reads the stored attribute.
// Without a base object, or when the read fails, the result is all zeros.
RECT BaseRect(IUIControl* self) {
  RECT r = {0, 0, 0, 0};
  CComPtr<IUIBaseControl> base = BaseOf(self);
  CComBSTR text;
  if (base && SUCCEEDED(base->get_rect(&text))) r = ParseRectString(text);
  return r;
}

HRESULT RectAttribute(IUIControl* self, RECT* out) {
  if (!out) return E_INVALIDARG;
  *out = RECT{0, 0, 0, 0};
  CComBSTR value;
  HRESULT hr = self->GetAttribute(L"rect", &value);
  if (FAILED(hr)) return hr;
  // An empty store answers S_FALSE, which passes the check above, so the null string is caught
  // here.
  if (!value) return E_FAIL;
  *out = ParseRectString(value);
  return S_OK;
}

// A control without a parent is its own root. The caller gets a counted reference.
HRESULT Root(IUIControl* self, IUIControl** out) {
  CComPtr<IUIControl> cur(self);
  for (;;) {
    CComPtr<IUIControl> parent;
    cur->GetParent(&parent);
    if (!parent) break;
    cur = parent;
  }
  *out = cur.Detach();
  return S_OK;
}

// Looks at direct children only and compares with regard to case; of several equal ids the first
// in the list wins.
HRESULT FindChildById(const std::vector<IUIControl*>& children, LPCWSTR id, IUIControl** out) {
  for (size_t i = 0; i < children.size(); ++i) {
    IUIControl* c = children[i];
    if (!c) continue;
    CComBSTR childId;
    if (c->GetAttribute(L"id", &childId) == S_OK && childId && wcscmp(childId, id) == 0) {
      c->AddRef();
      *out = c;
      return S_OK;
    }
  }
  return E_FAIL;
}

// Starts with the control itself, so a window finds itself. The result is a counted reference, or
// null when the chain ends without a window.
void FindWindowUpwards(IUIControl* self, IUIWindow** out) {
  *out = nullptr;
  CComPtr<IUIControl> cur(self);
  while (cur) {
    if (SUCCEEDED(cur->QueryInterface(__uuidof(IUIWindow), reinterpret_cast<void**>(out))) && *out) return;
    CComPtr<IUIControl> parent;
    cur->GetParent(&parent);
    cur = parent;
  }
}

HWND AncestorWindowHandle(IUIControl* parent) {
  CComPtr<IUIControl> cur(parent);
  while (cur) {
    CComQIPtr<IUIWindow> w(cur);
    // The nearest window decides, even if its handle is still null; the search does not go on
    // above it.
    if (w) return w->GetHWND();
    CComPtr<IUIControl> next;
    cur->GetParent(&next);
    cur = next;
  }
  return nullptr;
}

// The caller owns the DC and must give it back with ReleaseDC for the start window. Null when
// there is no theme, no start window or no handle yet.
HDC StartWindowDC() {
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  CComPtr<IUIWindow> start;
  if (!theme || FAILED(GetStartWindow(theme, &start)) || !start->GetHWND()) return nullptr;
  return ::GetDC(start->GetHWND());
}

HRESULT WindowScriptEngine(IUIWindow* window, IUIScriptEngine** out) {
  CComQIPtr<IUIScriptOwner> owner(window);
  // out is left untouched here, so callers start from a null pointer and test it as well as the
  // result.
  if (!owner) return S_OK;  // a window without scripts: no engine
  CComPtr<IUIScriptEngine> engine;
  HRESULT hr = owner->GetScriptEngine(&engine);
  if (FAILED(hr)) return hr;
  *out = engine.Detach();
  return S_OK;
}

// Returns the deepest hit, since each child tests its own children first. A child is asked only
// when the point lies in this control's rectangle, so parts that stick out of the parent get no
// hits. The same point is passed down unchanged: all rectangles share one coordinate space.
HRESULT HitTest(IUIControl* self, const POINT* pt, IUIControl** out) {
  if (!pt || !out) return E_INVALIDARG;
  *out = nullptr;
  CComPtr<IUIBaseControl> base = BaseOf(self);
  CComBSTR text;
  if (!base || FAILED(base->get_rect(&text)) || !text) return E_FAIL;
  RECT own = ParseRectString(text);
  // PtInRect leaves out the right and bottom edges, so of two controls that touch only one is hit.
  if (!PtInRect(&own, *pt)) return S_FALSE;

  CComPtr<IUIControl> best;
  RECT bestRect = {0, 0, 0, 0};
  for (UINT i = 0; i < self->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    if (FAILED(self->GetChild(i, &child)) || !child || !child->IsVisible()) continue;
    CComPtr<IUIControl> hit;
    if (child->HitTest(pt, &hit) != S_OK || !hit || hit->IsMouseTransparent()) continue;
    RECT hitRect = {0, 0, 0, 0};
    hit->GetRect(&hitRect);
    // Of overlapping hits the one with the nearest centre wins. For (70,70), {0,0,100,100} has its
    // centre about 28 away and {60,60,100,100} about 14, so the second is taken. On a tie the
    // earlier child stays.
    if (!best || IsRectEmpty(&bestRect) ||
        Distance(Centre(hitRect), *pt) < Distance(Centre(bestRect), *pt)) {
      best = hit;
      bestRect = hitRect;
    }
  }
  if (!best) best = self;
  *out = best.Detach();
  return S_OK;
}

// An available size of 0 means that this axis is not wanted, and its result stays 0. DefaultLayout
// uses this to resolve one axis at a time.
HRESULT ResolveSize(IUIControl* self, SIZE* out, long availWidth, long availHeight) {
  if (!out) return E_INVALIDARG;
  out->cx = out->cy = 0;
  if (availWidth == 0 && availHeight == 0) return E_INVALIDARG;
  CComPtr<IUIBaseControl> base = BaseOf(self);
  if (!base) return E_FAIL;
  HRESULT result = S_OK;
  if (availWidth != 0) {
    CComBSTR w;
    base->get_width(&w);
    long v = 0;
    result = AbsoluteValue(availWidth, w ? static_cast<const wchar_t*>(w) : L"", &v);
    out->cx = v;
  }
  if (availHeight != 0) {
    CComBSTR h;
    base->get_height(&h);
    long v = 0;
    HRESULT hr = AbsoluteValue(availHeight, h ? static_cast<const wchar_t*>(h) : L"", &v);
    out->cy = v;
    // OR keeps the failure bit of either axis. The mixed value is good for SUCCEEDED and FAILED,
    // not for comparing with a particular code.
    result = (availWidth != 0) ? (result | hr) : hr;
  }
  return result;
}

// Works relative to the area: the results are offsets from its top left corner, and left and top
// serve only to get its size.
HRESULT CalcRect(IUIControl* self, RECT* out, long left, long top, long right, long bottom) {
  if (!out) return E_INVALIDARG;
  CComPtr<IUIBaseControl> base = BaseOf(self);
  if (!base) return E_FAIL;
  const long W = right - left, H = bottom - top;
  // -1 marks an edge or size that is not given, and a negative edge is later treated in the same
  // way.
  long L = -1, T = -1, R = -1, B = -1, SW = -1, SH = -1;
  std::wstring s;
  if (!(s = BaseString(base, &IUIBaseControl::get_left)).empty()) L = LeadingInteger(s.c_str());
  if (!(s = BaseString(base, &IUIBaseControl::get_width)).empty()) AbsoluteValue(W, s.c_str(), &SW);
  // The right offset is added, so insets are negative: width 200 and right "-10" put the edge at
  // 190.
  if (!(s = BaseString(base, &IUIBaseControl::get_right)).empty()) R = W + LeadingInteger(s.c_str());
  if (!(s = BaseString(base, &IUIBaseControl::get_top)).empty()) T = LeadingInteger(s.c_str());
  HRESULT result = E_FAIL;  // an empty height
  if (!(s = BaseString(base, &IUIBaseControl::get_height)).empty()) result = AbsoluteValue(H, s.c_str(), &SH);
  if (!(s = BaseString(base, &IUIBaseControl::get_bottom)).empty()) B = H + LeadingInteger(s.c_str());

  // A missing edge follows from the other one and the size, kept within the area. With W 200, L 10
  // and SW 50 the right edge is 60; with R 190 instead of L the left edge is 140.
  if (L < 0 && R >= 0) L = (R - SW > 0) ? R - SW : 0;
  else if (L >= 0 && R < 0) R = (L + SW < W) ? L + SW : W;
  if (T < 0 && B >= 0) T = (B - SH > 0) ? B - SH : 0;
  else if (T >= 0 && B < 0) B = (T + SH < H) ? T + SH : H;
  out->left = L < 0 ? -1 : L;
  out->top = T < 0 ? -1 : T;
  out->right = R < 0 ? -1 : R;
  out->bottom = B < 0 ? -1 : B;
  return result;
}

// Flags of 0 give the control the parent's whole rectangle. Otherwise the edges come from the
// attributes, and a 0 counts as not given.
BOOL DefaultLayout(IUIControl* self, DWORD flags, const RECT* parent) {
  if (!parent || !self) return FALSE;
  if (flags == 0) return SUCCEEDED(self->SetAttribute(L"rect", RectToString(*parent).c_str()));

  auto value = [self](LPCWSTR name) { return LeadingInteger(AttributeText(self, name).c_str()); };
  const long left = value(L"left"), right = value(L"right"), top = value(L"top"), bottom = value(L"bottom");
  // Only tells whether a size is given; ResolveSize works out the real one from the base object.
  const long width = value(L"Width"), height = value(L"Height");
  RECT r = {0, 0, 0, 0};
  if (left) r.left = parent->left + left;
  // Here a positive right offset moves the edge inwards. In a parent {0,0,200,100}, left 10 and
  // right 20 give the edges 10 and 180, and the width is not consulted.
  if (right) r.right = parent->right - right;
  if (top) r.top = parent->top + top;
  if (bottom) r.bottom = parent->bottom - bottom;

  const long W = parent->right - parent->left, H = parent->bottom - parent->top;
  if ((r.left == 0 || r.right == 0) && width != 0) {
    SIZE size = {0, 0};
    if (r.left != 0 || left) {
      self->ResolveSize(&size, W - r.left, 0);
      r.right = r.left + size.cx;
    } else if (r.right != 0 || right) {
      self->ResolveSize(&size, W - r.right, 0);
      r.left = r.right - size.cx;
    } else {
      self->ResolveSize(&size, W, 0);
      r.left = parent->left;
      r.right = parent->left + size.cx;
    }
  }
  if ((r.top == 0 || r.bottom == 0) && height != 0) {
    SIZE size = {0, 0};
    if (r.top != 0 || top) {
      self->ResolveSize(&size, 0, H - r.top);
      r.bottom = r.top + size.cy;
    } else if (r.bottom != 0 || bottom) {
      self->ResolveSize(&size, 0, H - r.bottom);
      r.top = r.bottom - size.cy;
    } else {
      self->ResolveSize(&size, 0, H);
      r.top = parent->top;
      r.bottom = parent->top + size.cy;
    }
  }
  // Set as an attribute and not on the base object, so the store, the base rectangle and drawRect
  // all change together.
  return SUCCEEDED(self->SetAttribute(L"rect", RectToString(r).c_str()));
}

HRESULT SaveStateDeep(IUIControl* self) {
  CComPtr<IUIBaseControl> base = BaseOf(self);
  if (!base) return E_FAIL;
  CComBSTR state;
  self->SaveState(&state);
  CComBSTR id;
  base->get_id(&id);
  // States are filed in the theme registry under the control's id alone. A control whose SaveState
  // yields no string, as by default, leaves no entry.
  if (state && id) GetThemeRegistry()->SetValue(id, state);
  for (UINT i = 0; i < self->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    if (SUCCEEDED(self->GetChild(i, &child)) && child) child->SaveStateDeep();
  }
  return S_OK;
}

HRESULT LoadStateDeep(IUIControl* self) {
  CComPtr<IUIBaseControl> base = BaseOf(self);
  if (!base) return E_FAIL;
  CComBSTR id;
  base->get_id(&id);
  CComBSTR state;
  // A control without an id or a saved state is skipped, but its children are still visited.
  if (id && id.Length() > 0 && GetThemeRegistry()->GetValue(id, &state) && state.Length() > 0)
    self->LoadState(state);
  for (UINT i = 0; i < self->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    if (SUCCEEDED(self->GetChild(i, &child)) && child) child->LoadStateDeep();
  }
  return S_OK;
}

// Takes visibility back to what the attribute says, undoing changes made on the base object alone.
// A control without the attribute becomes visible.
HRESULT ResetVisibleDeep(IUIControl* self) {
  CComPtr<IUIBaseControl> base = BaseOf(self);
  if (!base) return E_FAIL;
  std::wstring v = AttributeText(self, L"visible");
  CharUpperBuffW(&v[0], static_cast<DWORD>(v.size()));
  HRESULT hr = base->put_visible(v == L"FALSE" ? 0 : 1);
  if (FAILED(hr)) return hr;
  for (UINT i = 0; i < self->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    if (SUCCEEDED(self->GetChild(i, &child)) && child) child->ResetVisibleDeep();
  }
  return S_OK;
}

// Fills self from tmpl and then rebuilds the children one by one. A failure on the way leaves what
// was copied so far in place, so E_FAIL does not mean that self is unchanged.
HRESULT CopyFromTemplate(IUIControl* self, IUIControl* tmpl, BOOL attach) {
  if (!tmpl) return E_INVALIDARG;
  // Registers self first, so attributes set on the template from now on reach it too.
  tmpl->AddTemplateCopy(self);
  // A copy that joins the template's parent joins it first: its "image" is
  // loaded from the theme its tree leads to.
  if (attach) {
    CComPtr<IUIControl> parent;
    tmpl->GetParent(&parent);
    if (parent) {
      self->SetParent(parent);
      parent->AddChild(self);
    }
  }
  for (LPCWSTR name : {L"image", L"format", L"DrawTextFlag", L"onclick"}) {
    std::wstring v = AttributeText(tmpl, name);
    // Empty values are not passed on: an empty "image" would be sent to the loader. "format" is
    // set before "text" below, so setting the text finds its pattern.
    if (!v.empty()) self->SetAttribute(name, v.c_str());
  }
  CComPtr<IUIBaseControl> t = BaseOf(tmpl);
  if (!t) return E_FAIL;
  self->SetAttribute(L"id", BaseString(t, &IUIBaseControl::get_id).c_str());
  self->SetAttribute(L"top", BaseString(t, &IUIBaseControl::get_top).c_str());
  self->SetAttribute(L"bottom", BaseString(t, &IUIBaseControl::get_bottom).c_str());
  self->SetAttribute(L"left", BaseString(t, &IUIBaseControl::get_left).c_str());
  self->SetAttribute(L"right", BaseString(t, &IUIBaseControl::get_right).c_str());
  self->SetAttribute(L"text", BaseString(t, &IUIBaseControl::get_text).c_str());
  LONG visible = 1, enabled = 1;
  t->get_visible(&visible);
  // The live flag is copied straight to the base object, since it may differ from the template's
  // "visible" attribute.
  if (CComPtr<IUIBaseControl> own = BaseOf(self)) own->put_visible(visible);
  self->SetAttribute(L"Width", BaseString(t, &IUIBaseControl::get_width).c_str());
  self->SetAttribute(L"Height", BaseString(t, &IUIBaseControl::get_height).c_str());
  self->SetAttribute(L"tooltip", BaseString(t, &IUIBaseControl::get_tooltip).c_str());
  t->get_enabled(&enabled);
  self->SetAttribute(L"enabled", enabled ? L"TRUE" : L"FALSE");

  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return E_FAIL;
  CComPtr<IUIThemeFactory> factory;
  // Attach takes over the returned reference without adding one; the current theme is used through
  // a plain pointer and not released.
  factory.Attach(theme->GetThemeFactory());
  if (!factory) return E_FAIL;
  for (UINT i = 0; i < tmpl->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    HRESULT hr = tmpl->GetChild(i, &child);
    if (FAILED(hr)) return hr;
    if (!child) return E_FAIL;
    CComPtr<IUIControl> copy;
    if (FAILED(factory->CreateControl(child->GetType(), &copy)) || !copy) return E_FAIL;
    // The parent is set before the child is filled, so that the child's "image" finds the theme at
    // the root. FALSE below keeps the copy from joining the template's parent as well.
    copy->SetParent(self);
    self->AddChild(copy);
    copy->CopyFromTemplate(child, FALSE);
  }

  CComPtr<IUIControl> root;
  self->GetRoot(&root);
  CComQIPtr<IUITheme> rootTheme(root);
  if (!rootTheme) return E_FAIL;
  CComPtr<IUIWindow> window;
  // Done last, because the window is found by climbing the tree that self now belongs to.
  FindWindowUpwards(self, &window);
  if (!window) return E_FAIL;
  self->SetOwnerWindow(window);
  return S_OK;
}

void RunScriptText(IUIControl* self, const wchar_t* code) {
  if (!code) return;
  CComPtr<IUIScriptEngine> engine;
  // Success can come with a null engine, when the window has no scripts, so both are tested.
  if (FAILED(self->GetScriptEngine(&engine)) || !engine) return;
  CComBSTR text(code);
  atl::CComVariant result;
  engine->Execute(text, &result);
}

void RunAttributeScript(IUIControl* self, LPCWSTR attributeName) {
  if (!attributeName) return;
  std::wstring code = AttributeText(self, attributeName);
  if (!code.empty()) RunScriptText(self, code.c_str());
}

void RunTimerScript(IUIControl* self, UINT id, const std::wstring& func, const std::wstring& param) {
  CComPtr<IUIScriptEngine> engine;
  if (FAILED(self->GetScriptEngine(&engine)) || !engine) return;
  // Arguments stay with the engine between calls, so old ones are cleared before the timer's own
  // is pushed.
  engine->ClearArgs();
  if (!param.empty()) {
    atl::CComVariant arg(param.c_str());
    engine->PushArg(&arg);
  }
  CComBSTR name(func.c_str());
  atl::CComVariant result;
  engine->CallFunction(name, &result);
  // The script function ends its timer by returning the exact string "killtimer". The type is
  // tested first because V_BSTR is meaningful only for VT_BSTR.
  if (V_VT(&result) == VT_BSTR && V_BSTR(&result) && wcscmp(V_BSTR(&result), L"killtimer") == 0) self->KillTimer(id);
}

// Draws the image first and the text over it. Without a theme or a start window nothing is drawn,
// and this counts as success.
HRESULT Paint(IUIControl* self, CommonState& state, HDC hdc, long stateIndex, BSTR text) {
  if (!self->IsDrawEnabled() || !self->IsVisible()) return S_OK;
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  CComPtr<IUIWindow> start;
  if (!theme || FAILED(GetStartWindow(theme, &start))) return S_OK;
  const RECT& r = state.drawRect;
  if (state.image)
    DrawImageFrame(hdc, state.image, r.left, r.top, r.right, r.bottom, static_cast<UINT>(stateIndex),
                   static_cast<UINT>(state.stateCount), TRUE);
  // The text passed in comes first, then the formatted text, then the attribute. An empty string
  // passed in is still a choice and draws no text.
  std::wstring shown = text ? std::wstring(text)
                            : !state.formattedText.empty() ? state.formattedText : AttributeText(self, L"text");
  if (shown.empty()) return S_OK;
  // Two units are left free on each side: {10,10,110,40} becomes {12,12,108,38}. link is the same
  // area in screen coordinates.
  RECT textRect = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  RECT link = textRect;
  MapWindowPoints(start->GetHWND(), HWND_DESKTOP, reinterpret_cast<POINT*>(&link), 2);
  int count = 1;
  DrawMarkupText(hdc, theme, &textRect, shown.c_str(), 49, 90, &link, &count, state.textFormatFlags | 0x8000);
  return S_OK;
}

}  // namespace control_logic
