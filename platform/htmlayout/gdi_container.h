// litehtml's document container: fonts and text by GDI, backgrounds,
// borders and images by GDI and GDI+ (gradients, image tiles, rounded
// corners), into the device context that the view hands to litehtml's draw.
#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "box_shapes.h"
#include "litehtml.h"

namespace hl {

// What the container needs from its view: URL data and the viewport.
class ContainerSite {
 public:
  virtual ~ContainerSite() = default;
  // The bytes of a URL relative to the document (through the host's
  // load-data notification first); false when there are none.
  virtual bool LoadUrl(const std::string& url, UINT dataType, std::string& bytes) = 0;
  virtual void Viewport(litehtml::position& viewport) const = 0;
  virtual const std::string& MediaSwap() const = 0;  // the media type that is read as "screen"
};

class GdiContainer : public litehtml::document_container {
 public:
  explicit GdiContainer(ContainerSite* site);
  ~GdiContainer() override;

  litehtml::uint_ptr create_font(const litehtml::font_description& descr, const litehtml::document* doc,
                                 litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr font) override;
  litehtml::pixel_t text_width(const char* text, litehtml::uint_ptr font) override;
  void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font, litehtml::web_color color,
                 const litehtml::position& pos) override;
  litehtml::pixel_t pt_to_px(float pt) const override;
  litehtml::pixel_t get_default_font_size() const override;
  const char* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const char* src, const char* baseurl, bool redraw_on_ready) override;
  void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override;
  void draw_image(litehtml::uint_ptr hdc, const litehtml::background_layer& layer, const std::string& url,
                  const std::string& base_url) override;
  void draw_solid_fill(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                       const litehtml::web_color& color) override;
  void draw_linear_gradient(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                            const litehtml::background_layer::linear_gradient& gradient) override;
  void draw_radial_gradient(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                            const litehtml::background_layer::radial_gradient& gradient) override;
  void draw_conic_gradient(litehtml::uint_ptr hdc, const litehtml::background_layer& layer,
                           const litehtml::background_layer::conic_gradient& gradient) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const char* caption) override;
  void set_base_url(const char* base_url) override;
  void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
  void on_anchor_click(const char* url, const litehtml::element::ptr& el) override;
  void on_mouse_event(const litehtml::element::ptr& el, litehtml::mouse_event event) override;
  void set_cursor(const char* cursor) override;
  void transform_text(std::string& text, litehtml::text_transform tt) override;
  void import_css(std::string& text, const std::string& url, std::string& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius) override;
  void del_clip() override;
  void get_viewport(litehtml::position& viewport) const override;
  litehtml::element::ptr create_element(const char* tag, const litehtml::string_map& attributes,
                                        const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(std::string& language, std::string& culture) const override;

  // Drops what was loaded for the previous document.
  void Forget();
  const std::string& Cursor() const { return cursor_; }
  // The style sheets imported for the document, by URL; kept while the
  // document is laid out again.
  std::map<std::string, std::string>& ImportedSheets() { return sheets_; }

 private:
  void* Image(const std::string& url);  // a Gdiplus::Bitmap, or null
  void ApplyClip(HDC dc);
  // A new region of what the clips asked for allow (null: everything).
  HRGN ClipRegion() const;
  // A new region of where a background layer may draw: its rounded border
  // box, its clip box and the clips.
  HRGN LayerRegion(const litehtml::background_layer& layer) const;
  // Draws a Gdiplus::Bitmap, or tiles of it, inside a region.
  void DrawTiles(HDC dc, HRGN region, void* bitmap, const RECT& first, bool repeatX, bool repeatY) const;
  template <class Gradient>
  void FillGradient(HDC dc, const litehtml::background_layer& layer, const Gradient& gradient);

  struct Clip {
    RECT box;
    CornerRadii radii;
  };

  ContainerSite* site_;
  std::map<std::string, void*> images_;
  std::vector<Clip> clips_;
  std::string cursor_;
  std::map<std::string, std::string> sheets_;
  HDC measureDc_;
};

}  // namespace hl
