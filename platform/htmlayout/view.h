// One engine window's document: the DOM, its litehtml layout, the host's
// callback and event handlers, loading and painting.
#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dom_node.h"
#include "edits.h"
#include "gdi_container.h"
#include "htmlayout.h"
#include "layout_tree.h"
#include "native_controls.h"

namespace hl {

struct EventHandler {
  LPELEMENT_EVENT_PROC proc;
  LPVOID tag;
  UINT subscription;
};

class View : public ContainerSite {
 public:
  explicit View(HWND hwnd);
  ~View() override;

  static View* Of(HWND hwnd, bool create = false);
  static void Destroy(HWND hwnd);

  HWND hwnd() const { return hwnd_; }
  Node* root() const { return root_; }
  const std::wstring& url() const { return url_; }

  void SetCallback(LPHTMLAYOUT_NOTIFY callback, LPVOID param) {
    callback_ = callback;
    callbackParam_ = param;
  }
  LRESULT Notify(NMHDR* header);
  std::vector<EventHandler>& handlers() { return handlers_; }

  BOOL LoadFile(const std::wstring& path);
  BOOL LoadHtml(const std::string& html, const std::wstring& baseUrl);
  void DataReady(const std::wstring& uri, const BYTE* data, DWORD length);
  void SetMedia(const std::wstring& media);
  std::wstring Combine(const std::wstring& relative) const;

  // Lays the DOM out again (after any change) and repaints.
  void Relayout();
  // Lays the same layout tree out at the window's width.
  void Resize();
  void Paint(HDC dc, const RECT& area);
  int MinWidth();
  int MinHeight(int width);
  // The element's box in window coordinates (border box: with borders).
  // Inline elements and table rows have only line boxes: with `lines` their
  // box is the union of those, else it is the empty box litehtml keeps.
  bool Box(Node* node, UINT areas, RECT& out, bool lines = true);
  Node* NodeAt(int x, int y);
  std::shared_ptr<litehtml::document> layout() const { return doc_; }
  Node* NodeOf(const litehtml::element* el) const;
  const std::vector<Node*>& LaidOutNodes() const { return tree_.Nodes(); }
  PageEdits& edits() { return edits_; }
  PageControls& controls() { return controls_; }

  // ContainerSite
  bool LoadUrl(const std::string& url, UINT dataType, std::string& bytes) override;
  void Viewport(litehtml::position& viewport) const override;
  const std::string& MediaSwap() const override { return mediaSwap_; }

 private:
  void Build(int width);
  void AttachBehaviors();
  void Complete();

  HWND hwnd_;
  Node* root_ = nullptr;
  std::wstring url_;
  std::string mediaSwap_;
  LPHTMLAYOUT_NOTIFY callback_ = nullptr;
  LPVOID callbackParam_ = nullptr;
  std::vector<EventHandler> handlers_;
  std::map<std::wstring, std::string> ready_;
  std::set<std::wstring> unloaded_;  // reported to the debug output
  std::unique_ptr<GdiContainer> container_;
  std::shared_ptr<litehtml::document> doc_;
  LayoutTree tree_;
  int laidOutWidth_ = -1;
  PageEdits edits_;
  PageControls controls_;
};

}  // namespace hl
