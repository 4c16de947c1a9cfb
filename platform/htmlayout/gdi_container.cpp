/*
 * Draws a laid-out page on a GDI device context for litehtml, and answers its questions about
 * fonts, text widths, images, style sheets and the screen. Text is measured on a private memory
 * context, so layout needs no paint context. Fills, images, gradients and borders build a region
 * from rounded boxes and the stack of clips, then fill it or draw tiles through it; text and list
 * markers select the clips into the context instead. Opaque fills go through GDI, translucent
 * ones, images and gradients through GDI+. Loaded images and sheets are kept by address until
 * Forget.
 */
#include "gdi_container.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "dom_node.h"
#include "gradients.h"

namespace hl {

namespace {

int Px(litehtml::pixel_t v) { return static_cast<int>(std::lround(v.value())); }

// Position and size are rounded apart, so a box keeps its pixel size wherever it lies: x 10.4 and
// width 20.4 give 10 to 30, although the far edge of 30.8 would round to 31.
RECT ToRect(const litehtml::position& p) {
  return RECT{Px(p.x), Px(p.y), Px(p.x) + Px(p.width), Px(p.y) + Px(p.height)};
}

COLORREF ToColor(const litehtml::web_color& c) { return RGB(c.red, c.green, c.blue); }

// GDI+ for images and gradients, started once for the process when a page
// first shows one.
void StartGdiplus() {
  static ULONG_PTR token = 0;
  // Startup leaves a nonzero token, so this can be called before every use of GDI+; it has to come
  // before the first GDI+ object is made.
  if (token) return;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

// Small repeated images are put together into tiles at least this wide and high.
const int kMinTile = 32;

HRGN Copy(HRGN region) {
  // CombineRgn needs an existing region to write into, hence the empty one. The caller deletes the
  // copy.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(copy, region, nullptr, RGN_COPY);
  return copy;
}

// The shadowed colour of inset, outset, groove and ridge borders.
litehtml::web_color Darker(const litehtml::web_color& c) {
  // Two thirds of each channel, so 255 becomes 170 and black stays black; the alpha is kept.
  return litehtml::web_color(static_cast<BYTE>(c.red * 2 / 3), static_cast<BYTE>(c.green * 2 / 3),
                             static_cast<BYTE>(c.blue * 2 / 3), c.alpha);
}

// Opaque colours by GDI (exact pixels), translucent ones blended by GDI+.
void FillRegion(HDC dc, HRGN region, const litehtml::web_color& color) {
  if (color.alpha == 0) return;
  if (color.alpha == 255) {
    HBRUSH brush = CreateSolidBrush(ToColor(color));
    FillRgn(dc, region, brush);
    DeleteObject(brush);
    return;
  }
  StartGdiplus();
  Gdiplus::Graphics g(dc);
  Gdiplus::Region area(region);
  Gdiplus::SolidBrush brush(Gdiplus::Color(color.alpha, color.red, color.green, color.blue));
  g.FillRegion(&brush, &area);
}

// The bounds of what of a region can show on the device context's surface
// (its clip reset first); false when nothing.
bool ShownPart(HDC dc, HRGN region, RECT& shown) {
  RECT surface;
  // With an old clip still selected, GetClipBox would answer that clip's bounds and tiles would go
  // missing. Callers therefore need the clips inside the region itself and find the context
  // unclipped afterwards.
  SelectClipRgn(dc, nullptr);
  return GetRgnBox(region, &shown) != NULLREGION && GetClipBox(dc, &surface) != ERROR &&
         IntersectRect(&shown, &shown, &surface);
}

bool RepeatsAlongX(const litehtml::background_layer& layer) {
  return layer.repeat == litehtml::background_repeat_repeat || layer.repeat == litehtml::background_repeat_repeat_x;
}
bool RepeatsAlongY(const litehtml::background_layer& layer) {
  return layer.repeat == litehtml::background_repeat_repeat || layer.repeat == litehtml::background_repeat_repeat_y;
}

// Only the first name of the list is used: "Open Sans", serif gives Open Sans, and finding a
// substitute is left to GDI. A blank name gives an empty string, which create_font turns into
// Tahoma.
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

// The bitmaps are stored as void*, so the cast is needed for their destructor to run. Failed
// images are stored as null, which delete accepts.
GdiContainer::~GdiContainer() {
  for (auto& i : images_) delete static_cast<Gdiplus::Bitmap*>(i.second);
  DeleteDC(measureDc_);
}

// The HFONT travels through litehtml as a plain number and comes back to text_width and draw_text,
// until delete_font ends it.
litehtml::uint_ptr GdiContainer::create_font(const litehtml::font_description& descr, const litehtml::document*,
                                             litehtml::font_metrics* fm) {
  LOGFONTW lf = {};
  // A negative height asks GDI for the height of the characters, as a CSS font size means it; a
  // positive one would include the internal leading.
  lf.lfHeight = -Px(descr.size);
  lf.lfWeight = descr.weight;
  lf.lfItalic = descr.style != litehtml::font_style_normal;
  lf.lfUnderline = (descr.decoration_line & litehtml::text_decoration_line_underline) != 0;
  lf.lfStrikeOut = (descr.decoration_line & litehtml::text_decoration_line_line_through) != 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = NONANTIALIASED_QUALITY;  // exact colours
  std::wstring face = Widen(FirstFamily(descr.family));
  if (face.empty()) face = L"Tahoma";
  // The structure is zeroed, so copying at most LF_FACESIZE - 1 characters leaves a longer name
  // cut but terminated.
  wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&lf);
  if (fm) {
    HGDIOBJ old = SelectObject(measureDc_, font);
    TEXTMETRICW tm;
    GetTextMetricsW(measureDc_, &tm);
    SIZE x = {0, 0}, zero = {0, 0};
    GetTextExtentPoint32W(measureDc_, L"x", 1, &x);
    GetTextExtentPoint32W(measureDc_, L"0", 1, &zero);
    // The font must not stay selected, since delete_font may later delete it.
    SelectObject(measureDc_, old);
    fm->font_size = descr.size;
    fm->ascent = static_cast<int>(tm.tmAscent);
    fm->descent = static_cast<int>(tm.tmDescent);
    fm->height = static_cast<int>(tm.tmHeight);
    // Half the ascent stands in for the height of a small letter: 13 gives 6.
    fm->x_height = static_cast<int>(tm.tmAscent / 2);
    fm->ch_width = static_cast<int>(zero.cx);
    // A line under or through the text has to run on across the spaces, so these must be drawn
    // too.
    fm->draw_spaces = lf.lfUnderline || lf.lfStrikeOut;
    // Whole-number division: a 16 pixel font is shifted down by 3 for sub and up by 5 for super.
    fm->sub_shift = Px(descr.size) / 5;
    fm->super_shift = Px(descr.size) / 3;
  }
  return reinterpret_cast<litehtml::uint_ptr>(font);
}

void GdiContainer::delete_font(litehtml::uint_ptr font) { DeleteObject(reinterpret_cast<HFONT>(font)); }

// Converts the text as draw_text does and uses the same font, so that the measured width fits what
// is drawn.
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
  // Set anew for each piece of text, because fills, borders and tiles drop the clip of the same
  // context.
  ApplyClip(dc);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColor(color));
  TextOutW(dc, Px(pos.x), Px(pos.y), w.c_str(), static_cast<int>(w.size()));
  SelectObject(dc, old);
}

// At 96 pixels and 72 points to the inch, 12pt gives 16 pixels.
litehtml::pixel_t GdiContainer::pt_to_px(float pt) const { return litehtml::pixel_t(pt * 96.0f / 72.0f); }
litehtml::pixel_t GdiContainer::get_default_font_size() const { return litehtml::pixel_t(16); }
const char* GdiContainer::get_default_font_name() const { return "Tahoma"; }

void GdiContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  HDC dc = reinterpret_cast<HDC>(hdc);
  ApplyClip(dc);
  RECT r = ToRect(marker.pos);
  HBRUSH brush = CreateSolidBrush(ToColor(marker.color));
  // A circle is a one pixel outline of the marker's box; the other types fill the box.
  if (marker.marker_type == litehtml::list_style_type_circle) FrameRect(dc, &r, brush);
  else FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Loads and decodes at the first request, then answers from the cache. A failure is cached as
// null, so a broken address is not asked for again before Forget. The container owns the bitmap;
// callers must not delete it.
void* GdiContainer::Image(const std::string& url) {
  auto found = images_.find(url);
  if (found != images_.end()) return found->second;
  Gdiplus::Bitmap* bitmap = nullptr;
  std::string bytes;
  if (site_->LoadUrl(url, 1, bytes) && !bytes.empty()) {
    StartGdiplus();
    // CreateStreamOnHGlobal needs movable memory.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (memory) {
      memcpy(GlobalLock(memory), bytes.data(), bytes.size());
      GlobalUnlock(memory);
      IStream* stream = nullptr;
      // TRUE hands the memory to the stream, which frees it with its last reference. It is freed
      // by hand only where no stream was made.
      if (SUCCEEDED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        bitmap = new Gdiplus::Bitmap(stream);
        // The bitmap holds its own reference to the stream and may read from it later, so only
        // ours is given up.
        stream->Release();
        // The constructor also returns an object for bytes that are no image; only its status
        // tells.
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

// Ends every pointer that Image has given out, so it must not run while one is in use. The next
// request loads again.
void GdiContainer::Forget() {
  for (auto& i : images_) delete static_cast<Gdiplus::Bitmap*>(i.second);
  images_.clear();
  sheets_.clear();
}

// Fills the cache early, so that the size and drawing calls for the same address find the image
// there.
void GdiContainer::load_image(const char* src, const char*, bool) { Image(src); }

void GdiContainer::get_image_size(const char* src, const char*, litehtml::size& sz) {
  auto* bitmap = static_cast<Gdiplus::Bitmap*>(Image(src));
  // An image that failed to load has size zero, for the layout to reckon with.
  sz.width = bitmap ? static_cast<int>(bitmap->GetWidth()) : 0;
  sz.height = bitmap ? static_cast<int>(bitmap->GetHeight()) : 0;
}

void GdiContainer::draw_image(litehtml::uint_ptr hdc, const litehtml::background_layer& layer, const std::string& url,
                              const std::string&) {
  auto* bitmap = static_cast<Gdiplus::Bitmap*>(Image(url));
  if (!bitmap) return;
  HRGN region = LayerRegion(layer);
  // The origin box is the place and size of the first tile; the bitmap is stretched to it.
  DrawTiles(reinterpret_cast<HDC>(hdc), region, bitmap, ToRect(layer.origin_box), RepeatsAlongX(layer),
            RepeatsAlongY(layer));
  DeleteObject(region);
}

void GdiContainer::draw_solid_fill(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                                   const litehtml::web_color& color) {
  if (color.alpha == 0) return;
  HDC dc = reinterpret_cast<HDC>(hdc);
  HRGN region = LayerRegion(layer);
  // The region already holds the current clips, while the one still selected may belong to a box
  // that is finished.
  SelectClipRgn(dc, nullptr);
  FillRegion(dc, region, color);
  DeleteObject(region);
}

template <class Gradient>
void GdiContainer::FillGradient(HDC dc, const litehtml::background_layer& layer, const Gradient& gradient) {
  // The gradient makes one tile the size of the layer's origin box, which
  // repeats as an image does. Where one tile covers what shows along a
  // direction, only the part that can show is made.
  const RECT tile = ToRect(layer.origin_box);
  // An empty tile has nothing to repeat, and without colour points there is no colour to compute.
  if (tile.right <= tile.left || tile.bottom <= tile.top || gradient.color_points.empty()) return;
  HRGN region = LayerRegion(layer);
  RECT shown;
  if (ShownPart(dc, region, shown)) {
    // With a tile from 0 to 100 and 20 to 80 showing, no repeat is needed and a block 60 wide is
    // made. With 20 to 250 showing, the whole tile of 100 is made and repeated.
    const bool repeatX = RepeatsAlongX(layer) && (shown.left < tile.left || shown.right > tile.right);
    const bool repeatY = RepeatsAlongY(layer) && (shown.top < tile.top || shown.bottom > tile.bottom);
    RECT block = tile;
    if (!repeatX) block.left = std::max(tile.left, shown.left), block.right = std::min(tile.right, shown.right);
    if (!repeatY) block.top = std::max(tile.top, shown.top), block.bottom = std::min(tile.bottom, shown.bottom);
    const int width = block.right - block.left, height = block.bottom - block.top;
    // A tile that does not repeat and lies wholly outside the shown part gives a negative size
    // here.
    if (width > 0 && height > 0) {
      StartGdiplus();
      Gdiplus::Bitmap pixels(width, height, PixelFormat32bppARGB);
      Gdiplus::Rect all(0, 0, width, height);
      Gdiplus::BitmapData data;
      if (pixels.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) == Gdiplus::Ok) {
        // Stride counts bytes and the pointer steps by four-byte pixels, hence the division by 4.
        // The block's left and top go along because the block may be just a piece of the tile.
        PaintGradient(gradient, PixelBlock{static_cast<DWORD*>(data.Scan0), data.Stride / 4,
                                           static_cast<int>(block.left), static_cast<int>(block.top), width, height});
        // GDI+ cannot draw a bitmap while its bits are locked.
        pixels.UnlockBits(&data);
        DrawTiles(dc, region, &pixels, block, repeatX, repeatY);
      }
    }
  }
  DeleteObject(region);
}

void GdiContainer::draw_linear_gradient(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                                        const litehtml::background_layer::linear_gradient& gradient) {
  FillGradient(reinterpret_cast<HDC>(hdc), layer, gradient);
}
void GdiContainer::draw_radial_gradient(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                                        const litehtml::background_layer::radial_gradient& gradient) {
  FillGradient(reinterpret_cast<HDC>(hdc), layer, gradient);
}
void GdiContainer::draw_conic_gradient(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                                       const litehtml::background_layer::conic_gradient& gradient) {
  FillGradient(reinterpret_cast<HDC>(hdc), layer, gradient);
}

// Draws the image stretched to `first`, once or repeated from there in both directions along each
// repeating axis. The region stays the caller's and must already contain the clips.
void GdiContainer::DrawTiles(HDC dc, HRGN region, void* image, const RECT& first, bool repeatX, bool repeatY) const {
  auto* bitmap = static_cast<Gdiplus::Bitmap*>(image);
  const int w = first.right - first.left, h = first.bottom - first.top;
  // Tiles are drawn only where the region meets the surface.
  RECT bounds;
  if (w <= 0 || h <= 0 || !ShownPart(dc, region, bounds)) return;
  StartGdiplus();
  // Small repeated images are first put together into a tile of some size,
  // so that a box takes few draws.
  const int kx = repeatX && w < kMinTile ? (kMinTile + w - 1) / w : 1;
  // A height of 5 gives (32 + 5 - 1) / 5 = 7 copies, 35 pixels high. A direction that does not
  // repeat keeps one copy, as more would show.
  const int ky = repeatY && h < kMinTile ? (kMinTile + h - 1) / h : 1;
  if (kx > 1 || ky > 1) {
    Gdiplus::Bitmap tile(w * kx, h * ky, PixelFormat32bppARGB);
    {
      // The inner block ends this Graphics before the finished tile is drawn from.
      Gdiplus::Graphics g(&tile);
      // Smoothing would blend the edges of the copies with what lies beside them and show seams in
      // the pattern.
      g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
      g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
      // Copies the alpha values as they are into the new tile instead of blending them.
      g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
      for (int y = 0; y < ky; ++y)
        for (int x = 0; x < kx; ++x) g.DrawImage(bitmap, Gdiplus::Rect(x * w, y * h, w, h));
    }
    // The larger tile starts at the same corner and spans whole copies, so the pattern keeps its
    // place. Each repeated side is now at least kMinTile, so the second call builds no further
    // tile.
    DrawTiles(dc, region, &tile, RECT{first.left, first.top, first.left + w * kx, first.top + h * ky}, repeatX,
              repeatY);
    return;
  }
  // The first tile at or before the region's start, so that the tiles keep
  // their places.
  auto start = [](LONG origin, LONG low, int size) {
    // Division cuts towards zero, so the two signs are handled apart. With size 10 and low 35,
    // origin 50 gives d = 15, k = 2 and a start at 30; origin 10 gives d = -25, k = -2 and also
    // 30.
    const LONG d = origin - low;
    const LONG k = d >= 0 ? (d + size - 1) / size : -((-d) / size);
    return origin - k * size;
  };
  const LONG x0 = repeatX ? start(first.left, bounds.left, w) : first.left;
  const LONG y0 = repeatY ? start(first.top, bounds.top, h) : first.top;
  // Without repetition the end lies one past the start, so the loop runs exactly once.
  const LONG x1 = repeatX ? bounds.right : x0 + 1, y1 = repeatY ? bounds.bottom : y0 + 1;
  Gdiplus::Graphics g(dc);
  // Whole tiles stick out past the box; the region cuts them to its edges and rounded corners.
  g.SetClip(region);
  g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  for (LONG y = y0; y < y1; y += h)
    for (LONG x = x0; x < x1; x += w) g.DrawImage(bitmap, Gdiplus::Rect(x, y, w, h));
}

void GdiContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                const litehtml::position& draw_pos, bool) {
  HDC dc = reinterpret_cast<HDC>(hdc);
  SelectClipRgn(dc, nullptr);
  const RECT box = ToRect(draw_pos);
  const CornerRadii radii = CornerRadii::From(borders.radius);
  const SideWidths widths{static_cast<float>(borders.left.width), static_cast<float>(borders.top.width),
                          static_cast<float>(borders.right.width), static_cast<float>(borders.bottom.width)};
  // Null when no clip is set, which `paint` takes as no limit.
  HRGN clip = ClipRegion();
  const struct {
    const litehtml::border& b;
    Side side;
  } sides[] = {{borders.top, Side::kTop}, {borders.bottom, Side::kBottom}, {borders.left, Side::kLeft},
               {borders.right, Side::kRight}};
  // Paints the side's area as far as `mask` (taken; null: all of it) allows.
  auto paint = [&](HRGN area, HRGN mask, const litehtml::web_color& color) {
    // The area and the clip go in as copies, because both serve further calls; a mask is used up
    // by one call, so each call needs a new one.
    HRGN part = Intersect(Intersect(Copy(area), mask), clip ? Copy(clip) : nullptr);
    FillRegion(dc, part, color);
    DeleteObject(part);
  };
  // The limits are fractions of the border's width: 0 to 1/3 and 2/3 to 1 are the two lines of a
  // double border, with the middle third left open.
  auto band = [&](float from, float to) { return BorderBand(box, radii, widths, from, to); };
  for (const auto& s : sides) {
    const litehtml::border& b = s.b;
    const int width = Px(b.width);
    if (b.style == litehtml::border_style_none || b.style == litehtml::border_style_hidden) continue;
    // A width that rounds to zero, such as 0.4, paints nothing.
    if (width <= 0 || b.color.alpha == 0) continue;
    HRGN area = SideArea(box, radii, widths, s.side);
    // The upper and left sides of inset and groove borders lie in shadow,
    // the lower and right ones of outset and ridge borders.
    const bool upper = s.side == Side::kTop || s.side == Side::kLeft;
    const litehtml::web_color dark = Darker(b.color);
    switch (b.style) {
      // The stripe length follows the width: a 2 pixel side gets 6 for dashes and 2 for dots.
      case litehtml::border_style_dashed: paint(area, DashStripes(box, s.side, 3 * width), b.color); break;
      case litehtml::border_style_dotted: paint(area, DashStripes(box, s.side, width), b.color); break;
      case litehtml::border_style_double:
        // Two lines and a gap need a pixel each, so a thinner double border is painted solid.
        if (width < 3) {
          paint(area, nullptr, b.color);
        } else {
          paint(area, band(0, 1.0f / 3), b.color);
          paint(area, band(2.0f / 3, 1), b.color);
        }
        break;
      case litehtml::border_style_inset: paint(area, nullptr, upper ? dark : b.color); break;
      case litehtml::border_style_outset: paint(area, nullptr, upper ? b.color : dark); break;
      case litehtml::border_style_groove:
        // The halves are shaded in opposite ways: a top side has the dark colour in the first half
        // and the full one in the second, a bottom side the reverse. A ridge exchanges the two.
        paint(area, band(0, 0.5f), upper ? dark : b.color);
        paint(area, band(0.5f, 1), upper ? b.color : dark);
        break;
      case litehtml::border_style_ridge:
        paint(area, band(0, 0.5f), upper ? b.color : dark);
        paint(area, band(0.5f, 1), upper ? dark : b.color);
        break;
      default: paint(area, nullptr, b.color); break;
    }
    DeleteObject(area);
  }
  if (clip) DeleteObject(clip);
}

void GdiContainer::set_caption(const char*) {}
void GdiContainer::set_base_url(const char*) {}
void GdiContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}
void GdiContainer::on_anchor_click(const char*, const litehtml::element::ptr&) {}
void GdiContainer::on_mouse_event(const litehtml::element::ptr&, litehtml::mouse_event) {}
void GdiContainer::set_cursor(const char* cursor) { cursor_ = cursor ? cursor : ""; }

void GdiContainer::transform_text(std::string& text, litehtml::text_transform tt) {
  std::wstring w = Widen(text);
  // The buffer is changed in place, character for character, so its length stays. Capitalizing
  // touches only the first character of the text given.
  if (tt == litehtml::text_transform_uppercase) CharUpperBuffW(&w[0], static_cast<DWORD>(w.size()));
  else if (tt == litehtml::text_transform_lowercase) CharLowerBuffW(&w[0], static_cast<DWORD>(w.size()));
  else if (tt == litehtml::text_transform_capitalize && !w.empty()) CharUpperBuffW(&w[0], 1);
  text = Narrow(w);
}

void GdiContainer::import_css(std::string& text, const std::string& url, std::string&) {
  auto cached = sheets_.find(url);
  if (cached == sheets_.end()) {
    std::string bytes;
    // On failure the text is left as it came and nothing is cached, so the next import asks again,
    // unlike a failed image.
    if (!site_->LoadUrl(url, 2, bytes)) return;
    cached = sheets_.emplace(url, bytes).first;
  }
  // The words are swapped in this copy; the cache keeps the sheet as it was loaded.
  text = cached->second;
  const std::string& swap = site_->MediaSwap();
  // An empty word would be found at every position.
  if (swap.empty()) return;
  // The search goes on 6 characters later, the length of "screen", so the inserted word is never
  // searched again and the loop ends.
  for (size_t at = text.find(swap); at != std::string::npos; at = text.find(swap, at + 6)) text.replace(at, swap.size(), "screen");
}

void GdiContainer::ApplyClip(HDC dc) {
  HRGN clip = ClipRegion();
  // The context takes a copy, so the region can be deleted at once. A null region removes the
  // clip, which is right for an empty stack.
  SelectClipRgn(dc, clip);
  if (clip) DeleteObject(clip);
}

HRGN GdiContainer::ClipRegion() const {
  HRGN region = nullptr;
  // Nested clips narrow each other. With no clips the answer stays null, meaning unlimited, which
  // differs from an empty region, where nothing shows. The caller deletes the result.
  for (const Clip& c : clips_) region = Intersect(region, RoundedRegion(c.box, c.radii));
  return region;
}

HRGN GdiContainer::LayerRegion(const litehtml::background_layer& layer) const {
  const RECT border = ToRect(layer.border_box), clip = ToRect(layer.clip_box);
  const CornerRadii radii = CornerRadii::From(layer.border_radius);
  // A clip box inside the border box has the inner edge's smaller radii.
  auto inset = [](LONG d) { return static_cast<float>(std::max(0L, d)); };
  // A clip box 4 pixels inside the border box shrinks the radii by 4 on that side; one reaching
  // outside would give a negative inset, which counts as 0.
  HRGN inner = RoundedRegion(clip, radii.Shrunk(inset(clip.left - border.left), inset(clip.top - border.top),
                                                inset(border.right - clip.right), inset(border.bottom - clip.bottom)));
  // What is left lies inside the rounded border box, the clip box and all open clips. The caller
  // deletes it.
  return Intersect(Intersect(RoundedRegion(border, radii), inner), ClipRegion());
}

void GdiContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius) {
  // Only the shape is stored; the regions are built at each draw. set_clip and del_clip work as a
  // stack, so the last clip set is the first to go.
  clips_.push_back(Clip{ToRect(pos), CornerRadii::From(radius)});
}

void GdiContainer::del_clip() {
  if (!clips_.empty()) clips_.pop_back();
}

void GdiContainer::get_viewport(litehtml::position& viewport) const { site_->Viewport(viewport); }

litehtml::element::ptr GdiContainer::create_element(const char*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) {
  // Null lets litehtml make its own element for the tag.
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
  // The same 96 to the inch as in pt_to_px, so that resolution queries and point sizes agree.
  media.resolution = 96;
}

void GdiContainer::get_language(std::string& language, std::string& culture) const {
  language = "en";
  culture = "";
}

}  // namespace hl
