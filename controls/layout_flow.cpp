/*
 * Turns the anchors and sizes of a control's children into rectangles along one axis. Run reads
 * the children in order and lets them wait in a run, so that percentage children can share what
 * fixed neighbours leave over; Place gives a run its lengths and stores interim rectangles on the
 * children. Align comes last because it reads those rectangles back, applies anchors and alignment
 * and sends out the final ones. Rows and stacks use the same code, with mainStart_ and crossStart_
 * choosing the edges.
 */
#include "layout_flow.h"

#include <wchar.h>

#include <vector>

#include "atl_ptr.h"
#include "number_text.h"
#include "rect_string.h"
#include "ui_message.h"
#include "VireoLib.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

// A rectangle's edges by index: 0 left, 1 top, 2 right, 3 bottom.
LONG& Edge(RECT& r, int i) { return (&r.left)[i]; }
// Relies on RECT's four LONGs lying in a row, so index i + 2 is the edge opposite i.
LONG Edge(const RECT& r, int i) { return (&r.left)[i]; }

// A failed read or a null string gives 0, and the layout takes 0 as no anchor.
long Anchor(IUIBaseControl* base, HRESULT (STDMETHODCALLTYPE IUIBaseControl::*get)(BSTR*)) {
  CComBSTR v;
  if (FAILED((base->*get)(&v)) || !v) return 0;
  return LeadingInteger(v);
}

struct Child {
  CComPtr<IUIControl> control;
  long lead = 0, trail = 0;            // anchors along the main axis
  long crossLead = 0, crossTrail = 0;  // anchors across it
  bool percent = false;                // a share of the length it is given
  long size = 0;                       // along the main axis, against the whole layout
  long crossSize = 0;
  long share = 0;                      // of the free length of its run
};

class Flow {
 public:
  Flow(IUIControl* self, const RECT& own, FlowAxis axis, int alignment)
      : self_(self), own_(own), stack_(axis == FlowAxis::kStack), alignment_(alignment) {
    mainStart_ = stack_ ? 1 : 0;
    crossStart_ = stack_ ? 0 : 1;
    origin_ = Edge(own, mainStart_);
    far_ = Edge(own, mainStart_ + 2);
    crossOrigin_ = Edge(own, crossStart_);
    crossFar_ = Edge(own, crossStart_ + 2);
  }

  BOOL Run() {
    const UINT count = self_->GetChildCount();
    if (count == 0) return stack_ ? TRUE : FALSE;
    long pos = origin_, runEnd = far_;
    std::vector<Child*> run;
    // Sized once before the loop, because run holds pointers into this vector that later growth
    // would leave dangling.
    children_.resize(count);
    for (UINT i = 0; i < count; ++i) {
      Child& c = children_[i];
      if (!Read(i, &c)) return static_cast<BOOL>(E_FAIL);
      if (c.percent && !c.lead && !c.trail) {
        run.push_back(&c);
      } else if (c.size == 0) {
        // takes no part in any run
      } else if (c.lead) {
        if (!stack_) {
          run.push_back(&c);
          pos = origin_ + c.lead;
        } else if (run.empty()) {
          pos = origin_ + c.lead;
          run.push_back(&c);
        } else {
          pos = Place(&run, pos, origin_ + c.lead) + c.lead;
          if (c.percent && !c.trail) run.push_back(&c);
        }
      } else if (c.trail) {
        if (!c.percent) {
          // Leaves room for this child at the far end: with far_ 300, size 50 and trailing anchor
          // 10, the waiting children get the length up to 240 and this child starts there.
          runEnd = far_ - c.size - c.trail;
          Place(&run, pos, runEnd);
          pos = runEnd;
          run.push_back(&c);
        } else {
          run.push_back(&c);
          Place(&run, pos, far_ - c.trail);
          pos = far_ - c.trail;
        }
        runEnd = far_;
      } else {
        run.push_back(&c);
        // A fixed child settles the run: percentages waiting before it get their lengths now, and
        // what follows starts at its end.
        pos = Place(&run, pos, runEnd);
      }
    }
    if (!run.empty()) Place(&run, pos, runEnd);
    Align();
    return TRUE;
  }

 private:
  bool Read(UINT index, Child* c) {
    if (FAILED(self_->GetChild(index, &c->control)) || !c->control) return false;
    CComQIPtr<IUIBaseControl> base(c->control);
    if (!base) return false;
    c->lead = Anchor(base, stack_ ? &IUIBaseControl::get_top : &IUIBaseControl::get_left);
    c->trail = Anchor(base, stack_ ? &IUIBaseControl::get_bottom : &IUIBaseControl::get_right);
    c->crossLead = Anchor(base, stack_ ? &IUIBaseControl::get_left : &IUIBaseControl::get_top);
    c->crossTrail = Anchor(base, stack_ ? &IUIBaseControl::get_right : &IUIBaseControl::get_bottom);
    c->percent = Resolve(c->control, stack_, far_ - origin_, &c->size) == S_OK;
    Resolve(c->control, !stack_, crossFar_ - crossOrigin_, &c->crossSize);
    return true;
  }

  // The size along a dimension (vertical: the height) against a length;
  // S_OK for a percentage, S_FALSE for a plain number, a failure when empty.
  static HRESULT Resolve(IUIControl* c, bool vertical, long length, long* size) {
    SIZE s = {0, 0};
    HRESULT hr = vertical ? c->ResolveSize(&s, 0, length) : c->ResolveSize(&s, length, 0);
    *size = vertical ? s.cy : s.cx;
    return hr;
  }

  // Places the waiting children from pos within runEnd; empties the run
  // and answers where it ended.
  long Place(std::vector<Child*>* run, long pos, long runEnd) {
    // Kept in 64 bits so that share * free below does not overflow a 32-bit long. Fixed sizes come
    // off free as the loop goes, so a percentage is resolved against what the fixed children
    // before it left.
    long long free = runEnd - pos, total = 0;
    for (Child* c : *run) {
      if (c->percent) {
        c->share = 0;
        if (free != 0) Resolve(c->control, stack_, static_cast<long>(free), &c->share);
        total += c->share;
      } else {
        free -= c->size;
      }
    }
    for (Child* c : *run) {
      RECT r = {0, 0, 0, 0};
      Edge(r, crossStart_) = crossOrigin_ + c->crossLead;
      // A trailing anchor overrides the cross size: from 0 to 100 with anchors 10 and 20 the child
      // spans 10 to 80.
      Edge(r, crossStart_ + 2) = c->crossTrail ? crossFar_ - c->crossTrail : Edge(r, crossStart_) + c->crossSize;
      long length = c->size;
      if (c->percent) {
        // Shares that add up to nothing, or no free length, give nothing.
        length = 0;
        // A stack scales the shares to fill the free length; a row scales them down when they
        // exceed it. With length 400, a 50% child and then a fixed one of 100, share is 200 and
        // free 300: the stack gives 200 * 300 / 200 = 300, the row 200.
        if (total > 0 && free > 0)
          length = (stack_ || free < total) ? static_cast<long>(c->share * free / total) : c->share;
      }
      Edge(r, mainStart_) = pos;
      long end = pos + length;
      // A fixed child of a row is cut off at the far edge; in a stack it may run past it.
      if (!stack_ && !c->percent && end > far_) end = far_;
      Edge(r, mainStart_ + 2) = end;
      c->control->SetAttribute(L"rect", RectToString(r).c_str());
      pos = end;
    }
    run->clear();
    return pos;
  }

  // Unanchored children move together by one offset, while anchored ones are pinned to their own
  // edges. Children with empty rectangles are skipped and get no OnLayout.
  void Align() {
    std::vector<RECT> rects(children_.size());
    long free = far_ - origin_;
    for (size_t i = 0; i < children_.size(); ++i) {
      children_[i].control->GetRect(&rects[i]);
      if (!IsRectEmpty(&rects[i])) free -= Edge(rects[i], mainStart_ + 2) - Edge(rects[i], mainStart_);
    }
    long offset = 0;
    // On an axis of 300 with two children of 50, free is 200, so centring shifts by 100 and far
    // alignment by 200. Children longer than the axis make free negative and the shift goes
    // backwards.
    if (alignment_ == (stack_ ? kAlignCenterStack : kAlignCenterRow)) offset = free / 2;
    else if (alignment_ == (stack_ ? kAlignBottom : kAlignRight)) offset = free;
    for (size_t i = 0; i < children_.size(); ++i) {
      RECT& r = rects[i];
      if (IsRectEmpty(&r)) continue;
      const Child& c = children_[i];
      const long length = Edge(r, mainStart_ + 2) - Edge(r, mainStart_);
      if (c.lead) {
        Edge(r, mainStart_) = origin_ + c.lead;
        // Both anchors together stretch the child: 10 and 20 on an axis from 0 to 300 give 10 to
        // 280.
        Edge(r, mainStart_ + 2) = c.trail ? far_ - c.trail : Edge(r, mainStart_) + length;
      } else if (c.trail) {
        Edge(r, mainStart_ + 2) = far_ - c.trail;
        Edge(r, mainStart_) = Edge(r, mainStart_ + 2) - length;
      } else {
        Edge(r, mainStart_) += offset;
        Edge(r, mainStart_ + 2) += offset;
      }
      // OnLayout lets a child that is itself a layout place its own children in turn.
      CComQIPtr<IUIMessage> msg(c.control);
      if (msg) msg->OnLayout(0, &r);
      else c.control->SetAttribute(L"rect", RectToString(r).c_str());
    }
  }

  IUIControl* self_;
  RECT own_;
  bool stack_;
  int alignment_;
  int mainStart_, crossStart_;
  long origin_, far_, crossOrigin_, crossFar_;
  std::vector<Child> children_;
};

}  // namespace

BOOL LayoutFlow(IUIControl* self, const RECT& own, FlowAxis axis, int alignment) {
  if (!self) return FALSE;
  return Flow(self, own, axis, alignment).Run();
}

bool ApplyLayoutAttribute(FlowAxis axis, LPCWSTR name, LPCWSTR value, int* alignment) {
  const bool row = axis == FlowAxis::kRow;
  // For example, "center" sets 256 on a row, while a stack finds no exact match and keeps its
  // alignment.
  auto same = [row](LPCWSTR a, LPCWSTR b) { return (row ? _wcsicmp(a, b) : wcscmp(a, b)) == 0; };
  if (!name || !value || !same(name, L"Layout")) return false;
  const struct {
    const wchar_t* text;
    int value;
  } values[] = {
      {L"Left", kAlignLeft},
      {L"Right", kAlignRight},
      {row ? L"top" : L"Top", kAlignTop},
      {row ? L"bottom" : L"Bottom", kAlignBottom},
      {L"Center", row ? kAlignCenterRow : kAlignCenterStack},
  };
  for (const auto& v : values) {
    if (same(value, v.text)) {
      *alignment = v.value;
      break;
    }
  }
  return true;
}
