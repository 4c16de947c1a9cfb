// OnLayout of a horizontal and a vertical layout of 2,000 and 8,000 mixed
// children (plain, percentage, anchored) against the bare cost of giving
// every child its final rectangle: formatting it and writing it once
// through IUIControl::SetAttribute.
#include <windows.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "atl.h"
#include "bench_clock.h"
#include "rect_string.h"
#include "ui_button.h"
#include "ui_horizontal_layout.h"
#include "ui_message.h"
#include "ui_vertical_layout.h"

namespace {

// MakeLayout builds one layout with its children, and Measure runs 15 rounds on it, keeping the
// fastest OnLayout and the fastest bare write separately. The bare half of a round needs the
// OnLayout before it, since it writes back the rectangles that call produced. The worst of the
// four ratios, two layouts at two sizes, is held against this limit.
const double kGoal = 6.0;

// A layout with n children: every eighth anchored along the main axis,
// every fourth a percentage, the others plain; all anchored across it.
template <class Layout>
atl::CComPtr<IUIControl> MakeLayout(int n, bool stack, std::vector<atl::CComPtr<IUIControl>>* children) {
  atl::CComPtr<IUIControl> layout;
  atl::CreateComObject<Layout, IUIControl>(&layout);
  const wchar_t* along = stack ? L"Height" : L"Width";
  const wchar_t* across = stack ? L"Width" : L"Height";
  const wchar_t* lead = stack ? L"top" : L"left";
  const wchar_t* crossLead = stack ? L"left" : L"top";
  for (int i = 0; i < n; ++i) {
    atl::CComPtr<IUIControl> child;
    atl::CreateComObject<CUIButton, IUIControl>(&child);
    const std::wstring id = L"c" + std::to_wstring(i);
    child->SetAttribute(L"id", id.c_str());
    // The two tests never meet: i % 8 == 7 implies i % 4 == 3. Of the first eight children, 1 and
    // 5 are percentages, 7 is anchored and the other five are plain. Child 7 gets the lead 72.
    // With n = 2000 the last child, 1999, starts at 19992 and ends at 19998, inside the length of
    // 20000 that Measure gives.
    if (i % 8 == 7) {
      child->SetAttribute(along, L"6");
      child->SetAttribute(lead, std::to_wstring(i * 10 + 2).c_str());
    } else if (i % 4 == 1) {
      child->SetAttribute(along, L"0.05%");
    } else {
      child->SetAttribute(along, L"8");
    }
    child->SetAttribute(across, L"50%");
    child->SetAttribute(crossLead, L"2");
    layout->AddChild(child);
    // The caller gets its own references in creation order, so it can reach the children without
    // asking the layout.
    children->push_back(child);
  }
  return layout;
}

// Both start far above any real time, so the first round replaces them.
struct Timing {
  double layout = 1e9, bare = 1e9;
};

template <class Layout>
Timing Measure(int n, bool stack) {
  std::vector<atl::CComPtr<IUIControl>> children;
  atl::CComPtr<IUIControl> layout = MakeLayout<Layout>(n, stack, &children);
  atl::CComQIPtr<IUIMessage> msg(layout);
  const long length = n * 10;
  // The length grows with n, ten units per child, so 2,000 and 8,000 children are equally crowded.
  const RECT area = stack ? RECT{0, 0, 200, length} : RECT{0, 0, length, 200};
  Timing t;
  std::vector<RECT> finals(children.size());
  for (int round = 0; round < 15; ++round) {
    double start = Now();
    msg->OnLayout(0, &area);
    t.layout = (std::min)(t.layout, Now() - start);
    // The rectangles are read between the two timed spans, so GetRect is charged to neither side.
    for (size_t i = 0; i < children.size(); ++i) children[i]->GetRect(&finals[i]);
    start = Now();
    // Formatting is part of the bare cost, so RectToString stays inside the timed loop.
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetAttribute(L"rect", RectToString(finals[i]).c_str());
    t.bare = (std::min)(t.bare, Now() - start);
  }
  layout->ReleaseTree();
  return t;
}

}  // namespace

int main() {
  CoInitialize(nullptr);
  double worst = 0;
  for (int n : {2000, 8000}) {
    const Timing timings[] = {Measure<CUIHorizontalLayout>(n, false), Measure<CUIVerticalLayout>(n, true)};
    const wchar_t* names[] = {L"horizontal", L"vertical"};
    for (int k = 0; k < 2; ++k) {
      const double ratio = timings[k].layout / timings[k].bare;
      if (ratio > worst) worst = ratio;
      printf("%ls layout of %d children: OnLayout %.2f ms, bare rect writes %.2f ms, %.2f times\n", names[k], n,
             timings[k].layout * 1000, timings[k].bare * 1000, ratio);
    }
  }
  printf("ratio: %.2f (goal: at most %.1f at both sizes)\n", worst, kGoal);
  CoUninitialize();
  return worst <= kGoal ? 0 : 1;
}
