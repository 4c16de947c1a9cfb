// The named behaviors that handle events of their own. Each kind is one
// class; the process-wide list (behaviors.cpp) holds one instance per name.
// State lives in the page (attributes, classes, styles), never in the
// instance, which serves every element and window that names it.
#pragma once
#include "htmlayout_host.h"

namespace htmlayout {

// "command", "actions", "hyperlink": a press and release inside the element
// is one event of `code` raised by the element; the press and release are
// taken, so the page sees the one event.
class click_behavior : public behavior {
 public:
  click_behavior(const char* name, UINT code) : behavior(HANDLE_MOUSE, name), code_(code) {}
  void attached(HELEMENT he) override;
  BOOL handle_mouse(HELEMENT he, MOUSE_PARAMS& params) override;

 private:
  UINT code_;
};

// "hover-click": the pointer coming onto the element is its click (one
// BUTTON_CLICK); a press and release on it raise nothing more.
class hover_click_behavior : public behavior {
 public:
  explicit hover_click_behavior(const char* name) : behavior(HANDLE_MOUSE, name) {}
  void attached(HELEMENT he) override;
  BOOL handle_mouse(HELEMENT he, MOUSE_PARAMS& params) override;
};

// A behavior that changes its element's state on a click (press and release
// inside the element). It takes no event: the click stays the page's.
class toggle_behavior : public behavior {
 public:
  explicit toggle_behavior(const char* name) : behavior(HANDLE_MOUSE, name) {}
  void attached(HELEMENT he) override;
  BOOL handle_mouse(HELEMENT he, MOUSE_PARAMS& params) override;

 protected:
  virtual void clicked(HELEMENT he, HELEMENT pressed, HELEMENT released) = 0;
};

// "collapsible-list", "expandable-list", "collapsible-by-icon": the element's
// child elements are items; a click on an item outside its content (the
// last child element, after a caption) opens or closes it: an open item has
// the class "expanded", a closed one "collapsed" (neither counts as closed).
class list_behavior : public toggle_behavior {
 public:
  enum Mode {
    kEachItem,   // every item opens and closes by itself
    kOneOpen,    // opening an item closes the others
    kByIcon,     // only a click on an element of the class "icon" does it
  };
  list_behavior(const char* name, Mode mode) : toggle_behavior(name), mode_(mode) {}

 protected:
  void clicked(HELEMENT he, HELEMENT pressed, HELEMENT released) override;

 private:
  Mode mode_;
};

// "tabs": elements inside with a "panel" attribute are tabs; a panel is the
// element inside whose "name" is a tab's "panel". A click on a tab selects
// it: the tab and its panel get the attribute "selected", the panel's own
// display is left to the page, every other panel is hidden (display: none).
class tabs_behavior : public toggle_behavior {
 public:
  explicit tabs_behavior(const char* name) : toggle_behavior(name) {}

 protected:
  void clicked(HELEMENT he, HELEMENT pressed, HELEMENT released) override;
};

// "dropdown", "popup": a click inside the element shows or hides its popup
// (the first element inside of the class "popup", else its last child
// element when it has two): shown display: block, hidden display: none; the
// element has the class "expanded" while it is shown, "collapsed" after.
class popup_behavior : public toggle_behavior {
 public:
  explicit popup_behavior(const char* name) : toggle_behavior(name) {}

 protected:
  void clicked(HELEMENT he, HELEMENT pressed, HELEMENT released) override;
};

// "grid", "sortable-grid": the element is a table; its rows of cells (rows
// without "th" cells) are its body rows. A click on a body row makes it the
// current one (the attribute "selected", taken from the others). The
// sortable grid also sorts its body rows by the column of a clicked "th"
// cell: ascending, then descending on the next click of the same cell (the
// cell's attribute "sort"); numbers as numbers, other texts ignoring case.
class grid_behavior : public toggle_behavior {
 public:
  grid_behavior(const char* name, bool sortable) : toggle_behavior(name), sortable_(sortable) {}

 protected:
  void clicked(HELEMENT he, HELEMENT pressed, HELEMENT released) override;

 private:
  void Sort(HELEMENT table, HELEMENT header);
  bool sortable_;
};

}  // namespace htmlayout
