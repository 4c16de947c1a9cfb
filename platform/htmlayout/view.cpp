/*
 * Turns an HTML page into a litehtml layout for one window, and paints, measures and hit-tests
 * from that layout. LoadHtml parses the page, replaces the old nodes and calls Relayout, which
 * builds a new layout, asks the host for behaviors and then syncs the edits and native controls.
 * Resources come through LoadUrl, which asks the host's callback first and then tries local files.
 * The layout is built from the nodes, so it is released before they are dropped. A host callback
 * can change the page while it runs, so code that goes on afterwards must not rely on plain node
 * pointers.
 */
#include "view.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "behavior_rules.h"
#include "debug_output.h"
#include "events.h"
#include "held_node.h"
#include "litehtml/render_item.h"

namespace hl {

namespace {

std::map<HWND, View*>& Views() {
  static std::map<HWND, View*> views;
  return views;
}

bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.compare(0, wcslen(prefix), prefix) == 0; }

// Halves round away from zero: 10.5 gives 11 and -10.5 gives -11.
int Px(litehtml::pixel_t v) { return static_cast<int>(std::lround(v.value())); }

bool ReadFileBytes(const std::wstring& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD size = GetFileSize(file, nullptr), read = 0;
  bytes.assign(size, '\0');
  // An empty file counts as read, with no bytes. A read that returns fewer bytes than the file's
  // size counts as a failure.
  BOOL ok = size == 0 || ReadFile(file, &bytes[0], size, &read, nullptr);
  CloseHandle(file);
  return ok && read == size;
}

// A local path of a "file:" URL.
std::wstring LocalPath(const std::wstring& url) {
  std::wstring path = url;
  if (StartsWith(path, L"file:")) {
    path = path.substr(5);
    while (StartsWith(path, L"/") && path.size() > 2 && (path[1] == L'/' || path[2] == L':')) path = path.substr(1);
  }
  return path;
}

}  // namespace

View::View(HWND hwnd) : hwnd_(hwnd), container_(new GdiContainer(this)) {}

View::~View() {
  controls_.Clear(nullptr);
  edits_.Clear();
  doc_.reset();
  tree_.Clear();
  if (root_) {
    // The nodes are detached from the view before they are dropped, so a node that someone still
    // holds does not point to a deleted view.
    root_->inTree = false;
    SetView(root_, nullptr);
    DropNode(root_);
  }
}

View* View::Of(HWND hwnd, bool create) {
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  auto& views = Views();
  auto found = views.find(hwnd);
  if (found != views.end()) return found->second;
  if (!create) return nullptr;
  View* v = new View(hwnd);
  views[hwnd] = v;
  return v;
}

void View::Destroy(HWND hwnd) {
  auto& views = Views();
  auto found = views.find(hwnd);
  if (found == views.end()) return;
  View* v = found->second;
  // Taken out of the map first, so that a lookup made while the destructor runs does not find a
  // half-destroyed view.
  views.erase(found);
  delete v;
}

LRESULT View::Notify(NMHDR* header) {
  if (!callback_) return 0;
  header->hwndFrom = hwnd_;
  header->idFrom = GetDlgCtrlID(hwnd_);
  return callback_(WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header), callbackParam_);
}

std::wstring View::Combine(const std::wstring& relative) const {
  if (relative.empty() || url_.empty()) return relative;
  // Absolute: a scheme, a drive or a rooted path.
  size_t colon = relative.find(L':');
  // A colon makes the name absolute only if it comes before the first slash: "res:a.png" is
  // returned as it is, "img/a:b.png" is still relative.
  if (colon != std::wstring::npos && relative.find_first_of(L"/\\") > colon) return relative;
  if (relative[0] == L'/' || relative[0] == L'\\') return relative;
  // What follows the last slash of the page's url is replaced: "C:\p\main.htm" with "img/a.png"
  // gives "C:\p\img/a.png".
  size_t cut = url_.find_last_of(L"/\\");
  if (cut == std::wstring::npos) {
    // "res:main.html" and the like: the scheme stays.
    size_t scheme = url_.find(L':');
    // With a page at "res:main.html", "a.png" becomes "res:a.png"; a url with neither slash nor
    // scheme adds nothing.
    return scheme == std::wstring::npos ? relative : url_.substr(0, scheme + 1) + relative;
  }
  return url_.substr(0, cut + 1) + relative;
}

bool View::LoadUrl(const std::string& url, UINT dataType, std::string& bytes) {
  std::wstring uri = Combine(Widen(url));
  if (uri.empty()) return false;
  // Bytes left over from an earlier request would otherwise pass for the host's answer to this
  // one.
  ready_.erase(uri);
  NMHL_LOAD_DATA request = {};
  request.hdr.code = HLN_LOAD_DATA;
  request.uri = uri.c_str();
  request.dataType = dataType;
  request.principal = root_;
  if (Notify(&request.hdr) == LOAD_DISCARD) {
    ready_.erase(uri);
    return false;
  }
  // The host can answer during the callback in two ways. Bytes given to DataReady are found here
  // if they were stored under the same combined uri, and they win over outData, which is copied.
  auto found = ready_.find(uri);
  if (found != ready_.end()) {
    bytes.swap(found->second);
    ready_.erase(found);
    return true;
  }
  if (request.outData) {
    bytes.assign(static_cast<const char*>(request.outData), request.outDataSize);
    return true;
  }
  // Left to the engine: local files only.
  bool read = !StartsWith(uri, L"http:") && !StartsWith(uri, L"https:") && !StartsWith(uri, L"res:") &&
              ReadFileBytes(LocalPath(uri), bytes);
  // Reported once a document: a page is laid out again after every change.
  if (!read && unloaded_.insert(uri).second) DebugLine(L"cannot load " + uri);
  return read;
}

void View::DataReady(const std::wstring& uri, const BYTE* data, DWORD length) {
  ready_[uri].assign(reinterpret_cast<const char*>(data), length);
}

void View::SetMedia(const std::wstring& media) {
  // litehtml knows all, print and screen: another media type is read as
  // "screen" in the page's style sheets while it is set.
  std::string swap = media == L"screen" || media.empty() ? std::string() : Narrow(media);
  // "screen" and an empty name both give an empty swap, so changing from one to the other costs no
  // layout.
  if (swap == mediaSwap_) return;
  mediaSwap_ = swap;
  if (root_) Relayout();
}

BOOL View::LoadFile(const std::wstring& path) {
  std::wstring previous = url_;
  url_ = path;
  std::string bytes;
  // The document itself is asked for as it is named, not combined.
  std::wstring saved;
  saved.swap(url_);
  // Combine returns the path unchanged while url_ is empty; otherwise a relative path would be
  // resolved against the page loaded before.
  url_ = L"";
  unloaded_.erase(path);  // every load of a document that fails is reported
  bool ok = LoadUrl(Narrow(path), HLRT_DATA_HTML, bytes);
  url_ = saved;
  if (!ok) {
    // The previous page is still the one shown, and its relative links need its own url.
    url_ = previous;
    return FALSE;
  }
  return LoadHtml(bytes, path);
}

BOOL View::LoadHtml(const std::string& html, const std::wstring& baseUrl) {
  Node* parsed = ParseDocument(html);
  // Parsing comes before the teardown, so a failure here leaves the current page in place.
  if (!parsed) return FALSE;
  controls_.Clear(this);
  doc_.reset();
  tree_.Clear();
  if (root_) {
    root_->inTree = false;
    SetView(root_, nullptr);
    DropNode(root_);
  }
  container_->Forget();
  unloaded_.clear();
  root_ = parsed;
  root_->inTree = true;
  SetView(root_, this);
  // Must be set before Relayout, because resources requested while the layout is built are
  // resolved against url_.
  url_ = baseUrl;
  Relayout();
  Complete();
  return TRUE;
}

void View::Complete() {
  NMHDR done = {};
  done.code = HLN_DOCUMENT_COMPLETE;
  Notify(&done);
}

void View::Viewport(litehtml::position& viewport) const {
  RECT client = {0, 0, 0, 0};
  GetClientRect(hwnd_, &client);
  viewport = litehtml::position(0, 0, static_cast<int>(client.right), static_cast<int>(client.bottom));
}

void View::Build(int width) {
  doc_.reset();
  tree_.Clear();
  if (!root_) return;
  doc_ = tree_.Build(root_, container_.get(), mediaSwap_);
  if (!doc_) return;
  doc_->render(litehtml::pixel_t(width));
  // Resize and Paint compare this with the client width to decide whether the layout must be
  // rendered again.
  laidOutWidth_ = width;
}

void View::Relayout() {
  RECT client = {0, 0, 0, 0};
  GetClientRect(hwnd_, &client);
  Build(static_cast<int>(client.right));
  // Comes after Build because the selectors are matched against litehtml elements. It comes before
  // the syncs because a host that changes the page here causes a nested layout, and the controls
  // and edits must follow the final one.
  AttachBehaviors();
  LaidOut(this);
  controls_.Sync(this);
  edits_.Sync(this);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// Elements whose style names behaviors ask the host for them, once.
void View::AttachBehaviors() {
  if (!doc_) return;
  // Later entries overwrite earlier ones: imported sheets first, then style elements, then the
  // element's own style attribute. Between sheet rules that match the same element, order alone
  // decides.
  std::map<Node*, std::string> names;
  std::vector<std::string> sheets;
  for (const auto& s : container_->ImportedSheets()) sheets.push_back(s.second);
  for (Node* n : tree_.Nodes())
    if (n->tag == "style") sheets.push_back(InnerText(n));
  for (const std::string& sheet : sheets) {
    for (const auto& rule : BehaviorRules(sheet)) {
      size_t start = 0;
      for (;;) {
        // A selector list is matched piece by piece: "a, .b" is looked up as "a" and then " .b",
        // and blank pieces are skipped.
        size_t comma = rule.first.find(',', start);
        std::string selector = rule.first.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (selector.find_first_not_of(" \t\r\n") != std::string::npos)
          for (const auto& el : doc_->root()->select_all(selector))
            if (Node* n = NodeOf(el.get())) names[n] = rule.second;
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
  }
  for (Node* n : tree_.Nodes()) {
    if (const Attribute* style = n->Find("style")) {
      std::string inline_ = BehaviorDeclaration(style->value);
      if (!inline_.empty()) names[n] = inline_;
    }
  }
  // The host may change the page while it is asked (which lays it out again
  // and refills the node list): walk a held copy, skipping what left.
  std::vector<std::pair<std::unique_ptr<HeldNode>, std::string>> pending;
  for (Node* n : tree_.Nodes()) {
    if (n->behaviorsAsked) continue;
    // Marked even if no rule names a behavior, so an element is considered only in the first
    // layout that reaches this point with it.
    n->behaviorsAsked = true;
    auto found = names.find(n);
    if (found != names.end()) pending.emplace_back(std::make_unique<HeldNode>(n), found->second);
  }
  for (const auto& entry : pending) {
    Node* n = entry.first->In(this);
    if (!n) continue;
    size_t at = 0;
    const std::string& list = entry.second;
    // Names are separated by blanks or tabs. With two blanks, "a  b" yields "a", an empty piece
    // that is skipped, and "b".
    while (at < list.size()) {
      size_t end = list.find_first_of(" \t", at);
      if (end == std::string::npos) end = list.size();
      std::string name = list.substr(at, end - at);
      at = end + 1;
      if (name.empty()) continue;
      NMHL_ATTACH_BEHAVIOR request = {};
      request.hdr.code = HLN_ATTACH_BEHAVIOR;
      request.element = n;
      request.behaviorName = name.c_str();
      Notify(&request.hdr);
      if (!request.elementProc) continue;
      // Added before the attach call, so that events delivered to the element from within that
      // call can already reach the handler.
      n->behaviors.push_back(ElementHandler{request.elementProc, request.elementTag, request.elementEvents});
      INITIALIZATION_PARAMS attach = {BEHAVIOR_ATTACH};
      request.elementProc(request.elementTag, n, HANDLE_INITIALIZATION, &attach);
    }
  }
}

void View::Resize() {
  RECT client = {0, 0, 0, 0};
  GetClientRect(hwnd_, &client);
  // Only the width affects the layout, so a change of height alone just repaints. The nodes are
  // the same, so the controls are placed again rather than synced.
  if (doc_ && laidOutWidth_ != client.right) {
    doc_->render(litehtml::pixel_t(static_cast<int>(client.right)));
    laidOutWidth_ = static_cast<int>(client.right);
    edits_.Sync(this);
    controls_.Place(this);
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}

Node* View::NodeOf(const litehtml::element* el) const { return tree_.NodeOf(el); }

void View::Paint(HDC dc, const RECT& area) {
  RECT client = {0, 0, 0, 0};
  GetClientRect(hwnd_, &client);
  // Catches a width that changed without a Resize, so the page is not drawn with an outdated
  // layout.
  if (doc_ && laidOutWidth_ != client.right) Resize();
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  FillRect(dc, &area, white);
  if (!doc_) return;
  litehtml::position clip(static_cast<int>(area.left), static_cast<int>(area.top), static_cast<int>(area.right - area.left),
                          static_cast<int>(area.bottom - area.top));
  doc_->draw(reinterpret_cast<litehtml::uint_ptr>(dc), 0, 0, &clip);
  SelectClipRgn(dc, nullptr);
}

int View::MinWidth() {
  if (!doc_) return 0;
  // At a width of one pixel everything that can wrap does, so the document's width becomes that of
  // its widest unbreakable content.
  doc_->render(litehtml::pixel_t(1));
  int width = Px(doc_->width());
  RECT client = {0, 0, 0, 0};
  GetClientRect(hwnd_, &client);
  // The measurement used the layout that Paint and Box read, so it is rendered again at the
  // window's width.
  doc_->render(litehtml::pixel_t(static_cast<int>(client.right)));
  return width;
}

int View::MinHeight(int width) {
  if (!doc_) return 0;
  doc_->render(litehtml::pixel_t(width));
  int height = Px(doc_->height());
  RECT client = {0, 0, 0, 0};
  GetClientRect(hwnd_, &client);
  doc_->render(litehtml::pixel_t(static_cast<int>(client.right)));
  return height;
}

bool View::Box(Node* node, UINT areas, RECT& out, bool lines) {
  out = RECT{0, 0, 0, 0};
  if (!node || !node->layout) return false;
  auto ri = node->layout->get_render_item();
  if (!ri) return false;
  litehtml::position p = node->layout->get_placement();  // content box, relative to the root
  int l = Px(p.x), t = Px(p.y), r = l + Px(p.width), b = t + Px(p.height);
  if (lines && ri->for_inline_boxes([](const litehtml::position&, bool, bool) { return false; })) {
    bool first = true;
    litehtml::position all;
    ri->get_rendering_boxes([&](const litehtml::position& line) {  // border boxes, absolute
      if (first) {
        all = line;
        first = false;
        return;
      }
      // Right and bottom are computed from x and y, so they are taken before those move. Boxes at
      // 40 with width 60 and at 0 with width 30 give right 100, x 0 and width 100.
      litehtml::pixel_t right = std::max(all.right(), line.right()), bottom = std::max(all.bottom(), line.bottom());
      all.x = std::min(all.x, line.x), all.y = std::min(all.y, line.y);
      all.width = right - all.x, all.height = bottom - all.y;
    });
    if (!first) {
      // The union is made of border boxes. It is shrunk to the content box here, because the steps
      // below grow outwards from that.
      p.x = all.x + ri->border_left() + ri->padding_left();
      p.y = all.y + ri->border_top() + ri->padding_top();
      l = Px(p.x), t = Px(p.y);
      r = Px(all.right() - ri->border_right() - ri->padding_right());
      b = Px(all.bottom() - ri->border_bottom() - ri->padding_bottom());
    }
  }
  // Each larger box adds one ring to the one before. Content from 10 to 50 with padding 5 and
  // border 1 gives 4 to 56 for BORDER_BOX.
  const UINT box = areas & 0xF0;
  if (box >= PADDING_BOX) {
    l -= Px(ri->padding_left()), t -= Px(ri->padding_top());
    r += Px(ri->padding_right()), b += Px(ri->padding_bottom());
  }
  if (box >= BORDER_BOX) {
    l -= Px(ri->border_left()), t -= Px(ri->border_top());
    r += Px(ri->border_right()), b += Px(ri->border_bottom());
  }
  if (box >= MARGIN_BOX) {
    l -= Px(ri->margin_left()), t -= Px(ri->margin_top());
    r += Px(ri->margin_right()), b += Px(ri->margin_bottom());
  }
  if ((areas & 0x0F) == SELF_RELATIVE) {
    // The origin is the corner of the content box, so with padding 5 a self-relative padding box
    // starts at -5.
    int dx = Px(p.x), dy = Px(p.y);
    l -= dx, r -= dx, t -= dy, b -= dy;
  }
  out = RECT{l, t, r, b};
  return true;
}

Node* View::NodeAt(int x, int y) {
  if (!doc_ || !doc_->root_render()) return nullptr;
  // Document and client coordinates are the same here, since Paint draws the document at 0, 0.
  auto el = doc_->root_render()->get_element_by_point(x, y, x, y, [](const std::shared_ptr<litehtml::render_item>&) {
    return true;
  });
  return NodeOf(el.get());
}

}  // namespace hl
