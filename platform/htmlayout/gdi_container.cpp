#include "gdi_container.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "dom_node.h"

namespace hl {

namespace {

int Px(litehtml::pixel_t v) { return static_cast<int>(std::lround(v.value())); }

RECT ToRect(const litehtml::position& p) {
  return RECT{Px(p.x), Px(p.y), Px(p.x) + Px(p.width), Px(p.y) + Px(p.height)};
}

COLORREF ToColor(const litehtml::web_color& c) { return RGB(c.red, c.green, c.blue); }

// GDI+ for images, started once for the process when a page first shows one.
void StartGdiplus() {
  static ULONG_PTR token = 0;
  if (token) return;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

std::string FirstFamily(const std::string& families) {
  std::string name = families.substr(0, families.find(','));
  name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
  name.erase(std::remove(name.begin(), name.end(), '\''), name.end());
  size_t b = name.find_first_not_of(" \t"), e = name.find_last_not_of(" \t");
  if (b == std::string::npos) return std::string();
  name = name.substr(b, e - b + 1);
  if (name == "serif") return "Times New Roman";
  if (name == "sans-serif") return "Tahoma";
  if (name == "monospace") return "Courier New";
  return name;
}

}  // namespace

GdiContainer::GdiContainer(ContainerSite* site) : site_(site), measureDc_(CreateCompatibleDC(nullptr)) {}

GdiContainer::~GdiContainer() {
  for (auto& i : images_) delete static_cast<Gdiplus::Bitmap*>(i.second);
  DeleteDC(measureDc_);
}

litehtml::uint_ptr GdiContainer::create_font(const litehtml::font_description& descr, const litehtml::document*,
                                             litehtml::font_metrics* fm) {
  LOGFONTW lf = {};
  lf.lfHeight = -Px(descr.size);
  lf.lfWeight = descr.weight;
  lf.lfItalic = descr.style != litehtml::font_style_normal;
  lf.lfUnderline = (descr.decoration_line & litehtml::text_decoration_line_underline) != 0;
  lf.lfStrikeOut = (descr.decoration_line & litehtml::text_decoration_line_line_through) != 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = NONANTIALIASED_QUALITY;  // exact colours
  std::wstring face = Widen(FirstFamily(descr.family));
  if (face.empty()) face = L"Tahoma";
  wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&lf);
  if (fm) {
    HGDIOBJ old = SelectObject(measureDc_, font);
    TEXTMETRICW tm;
    GetTextMetricsW(measureDc_, &tm);
    SIZE x = {0, 0}, zero = {0, 0};
    GetTextExtentPoint32W(measureDc_, L"x", 1, &x);
    GetTextExtentPoint32W(measureDc_, L"0", 1, &zero);
    SelectObject(measureDc_, old);
    fm->font_size = descr.size;
    fm->ascent = static_cast<int>(tm.tmAscent);
    fm->descent = static_cast<int>(tm.tmDescent);
    fm->height = static_cast<int>(tm.tmHeight);
    fm->x_height = static_cast<int>(tm.tmAscent / 2);
    fm->ch_width = static_cast<int>(zero.cx);
    fm->draw_spaces = lf.lfUnderline || lf.lfStrikeOut;
    fm->sub_shift = Px(descr.size) / 5;
    fm->super_shift = Px(descr.size) / 3;
  }
  return reinterpret_cast<litehtml::uint_ptr>(font);
}

void GdiContainer::delete_font(litehtml::uint_ptr font) { DeleteObject(reinterpret_cast<HFONT>(font)); }

litehtml::pixel_t GdiContainer::text_width(const char* text, litehtml::uint_ptr font) {
  std::wstring w = Widen(text);
  HGDIOBJ old = SelectObject(measureDc_, reinterpret_cast<HFONT>(font));
  SIZE size = {0, 0};
  GetTextExtentPoint32W(measureDc_, w.c_str(), static_cast<int>(w.size()), &size);
  SelectObject(measureDc_, old);
  return litehtml::pixel_t(static_cast<int>(size.cx));
}

void GdiContainer::draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font,
                             litehtml::web_color color, const litehtml::position& pos) {
  HDC dc = reinterpret_cast<HDC>(hdc);
  std::wstring w = Widen(text);
  ApplyClip(dc);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColor(color));
  TextOutW(dc, Px(pos.x), Px(pos.y), w.c_str(), static_cast<int>(w.size()));
  SelectObject(dc, old);
}

litehtml::pixel_t GdiContainer::pt_to_px(float pt) const { return litehtml::pixel_t(pt * 96.0f / 72.0f); }
litehtml::pixel_t GdiContainer::get_default_font_size() const { return litehtml::pixel_t(16); }
const char* GdiContainer::get_default_font_name() const { return "Tahoma"; }

void GdiContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  HDC dc = reinterpret_cast<HDC>(hdc);
  ApplyClip(dc);
  RECT r = ToRect(marker.pos);
  HBRUSH brush = CreateSolidBrush(ToColor(marker.color));
  if (marker.marker_type == litehtml::list_style_type_circle) FrameRect(dc, &r, brush);
  else FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void* GdiContainer::Image(const std::string& url) {
  auto found = images_.find(url);
  if (found != images_.end()) return found->second;
  Gdiplus::Bitmap* bitmap = nullptr;
  std::string bytes;
  if (site_->LoadUrl(url, 1, bytes) && !bytes.empty()) {
    StartGdiplus();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (memory) {
      memcpy(GlobalLock(memory), bytes.data(), bytes.size());
      GlobalUnlock(memory);
      IStream* stream = nullptr;
      if (SUCCEEDED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        bitmap = new Gdiplus::Bitmap(stream);
        stream->Release();
        if (bitmap->GetLastStatus() != Gdiplus::Ok) {
          delete bitmap;
          bitmap = nullptr;
        }
      } else {
        GlobalFree(memory);
      }
    }
  }
  images_[url] = bitmap;
  return bitmap;
}

void GdiContainer::Forget() {
  for (auto& i : images_) delete static_cast<Gdiplus::Bitmap*>(i.second);
  images_.clear();
  sheets_.clear();
}

void GdiContainer::load_image(const char* src, const char*, bool) { Image(src); }

void GdiContainer::get_image_size(const char* src, const char*, litehtml::size& sz) {
  auto* bitmap = static_cast<Gdiplus::Bitmap*>(Image(src));
  sz.width = bitmap ? static_cast<int>(bitmap->GetWidth()) : 0;
  sz.height = bitmap ? static_cast<int>(bitmap->GetHeight()) : 0;
}

void GdiContainer::draw_image(litehtml::uint_ptr hdc, const litehtml::background_layer& layer, const std::string& url,
                              const std::string&) {
  auto* bitmap = static_cast<Gdiplus::Bitmap*>(Image(url));
  if (!bitmap) return;
  HDC dc = reinterpret_cast<HDC>(hdc);
  Gdiplus::Graphics g(dc);
  RECT clip = ToRect(layer.clip_box);
  g.SetClip(Gdiplus::Rect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
  for (const RECT& c : clips_)
    g.IntersectClip(Gdiplus::Rect(c.left, c.top, c.right - c.left, c.bottom - c.top));
  RECT o = ToRect(layer.origin_box);
  g.DrawImage(bitmap, Gdiplus::Rect(o.left, o.top, o.right - o.left, o.bottom - o.top));
}

void GdiContainer::draw_solid_fill(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                                   const litehtml::web_color& color) {
  if (color.alpha == 0) return;
  HDC dc = reinterpret_cast<HDC>(hdc);
  ApplyClip(dc);
  RECT r = ToRect(layer.border_box), clip = ToRect(layer.clip_box);
  IntersectRect(&r, &r, &clip);
  HBRUSH brush = CreateSolidBrush(ToColor(color));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Gradients are drawn in their first colour.
void GdiContainer::draw_linear_gradient(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                                        const litehtml::background_layer::linear_gradient& gradient) {
  if (!gradient.color_points.empty()) draw_solid_fill(hdc, layer, gradient.color_points.front().color);
}
void GdiContainer::draw_radial_gradient(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                                        const litehtml::background_layer::radial_gradient& gradient) {
  if (!gradient.color_points.empty()) draw_solid_fill(hdc, layer, gradient.color_points.front().color);
}
void GdiContainer::draw_conic_gradient(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                                       const litehtml::background_layer::conic_gradient& gradient) {
  if (!gradient.color_points.empty()) draw_solid_fill(hdc, layer, gradient.color_points.front().color);
}

void GdiContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                const litehtml::position& draw_pos, bool) {
  HDC dc = reinterpret_cast<HDC>(hdc);
  ApplyClip(dc);
  RECT box = ToRect(draw_pos);
  struct Edge {
    const litehtml::border& b;
    RECT r;
  };
  const int l = Px(borders.left.width), t = Px(borders.top.width), r = Px(borders.right.width),
            b = Px(borders.bottom.width);
  Edge edges[] = {
      {borders.top, RECT{box.left, box.top, box.right, box.top + t}},
      {borders.bottom, RECT{box.left, box.bottom - b, box.right, box.bottom}},
      {borders.left, RECT{box.left, box.top, box.left + l, box.bottom}},
      {borders.right, RECT{box.right - r, box.top, box.right, box.bottom}},
  };
  for (const Edge& e : edges) {
    if (e.b.style == litehtml::border_style_none || e.b.style == litehtml::border_style_hidden) continue;
    if (e.r.right <= e.r.left || e.r.bottom <= e.r.top || e.b.color.alpha == 0) continue;
    HBRUSH brush = CreateSolidBrush(ToColor(e.b.color));
    FillRect(dc, &e.r, brush);
    DeleteObject(brush);
  }
}

void GdiContainer::set_caption(const char*) {}
void GdiContainer::set_base_url(const char*) {}
void GdiContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}
void GdiContainer::on_anchor_click(const char*, const litehtml::element::ptr&) {}
void GdiContainer::on_mouse_event(const litehtml::element::ptr&, litehtml::mouse_event) {}
void GdiContainer::set_cursor(const char* cursor) { cursor_ = cursor ? cursor : ""; }

void GdiContainer::transform_text(std::string& text, litehtml::text_transform tt) {
  std::wstring w = Widen(text);
  if (tt == litehtml::text_transform_uppercase) CharUpperBuffW(&w[0], static_cast<DWORD>(w.size()));
  else if (tt == litehtml::text_transform_lowercase) CharLowerBuffW(&w[0], static_cast<DWORD>(w.size()));
  else if (tt == litehtml::text_transform_capitalize && !w.empty()) CharUpperBuffW(&w[0], 1);
  text = Narrow(w);
}

void GdiContainer::import_css(std::string& text, const std::string& url, std::string&) {
  auto cached = sheets_.find(url);
  if (cached == sheets_.end()) {
    std::string bytes;
    if (!site_->LoadUrl(url, 2, bytes)) return;
    cached = sheets_.emplace(url, bytes).first;
  }
  text = cached->second;
  const std::string& swap = site_->MediaSwap();
  if (swap.empty()) return;
  for (size_t at = text.find(swap); at != std::string::npos; at = text.find(swap, at + 6)) text.replace(at, swap.size(), "screen");
}

void GdiContainer::ApplyClip(HDC dc) {
  SelectClipRgn(dc, nullptr);
  for (const RECT& c : clips_) IntersectClipRect(dc, c.left, c.top, c.right, c.bottom);
}

void GdiContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&) {
  clips_.push_back(ToRect(pos));
}

void GdiContainer::del_clip() {
  if (!clips_.empty()) clips_.pop_back();
}

void GdiContainer::get_viewport(litehtml::position& viewport) const { site_->Viewport(viewport); }

litehtml::element::ptr GdiContainer::create_element(const char*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) {
  return nullptr;
}

void GdiContainer::get_media_features(litehtml::media_features& media) const {
  litehtml::position viewport;
  site_->Viewport(viewport);
  media.type = litehtml::media_type_screen;
  media.width = viewport.width;
  media.height = viewport.height;
  media.device_width = static_cast<int>(GetSystemMetrics(SM_CXSCREEN));
  media.device_height = static_cast<int>(GetSystemMetrics(SM_CYSCREEN));
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 96;
}

void GdiContainer::get_language(std::string& language, std::string& culture) const {
  language = "en";
  culture = "";
}

}  // namespace hl
