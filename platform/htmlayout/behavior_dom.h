// What the named behaviors read and change of their elements: attributes,
// class tokens, the display of an element's own style, and where an element
// sits in the tree. Every change goes through the engine's API, so the page
// is laid out again.
#pragma once
#include <string>
#include <vector>

#include "htmlayout_host.h"

namespace hl {

// `he` is `ancestor` or lies inside it (false for a null `he`).
bool Within(HELEMENT he, HELEMENT ancestor);
// The child element of `parent` that is or holds `inner`, or null.
HELEMENT ChildHolding(HELEMENT parent, HELEMENT inner);
// The nearest of `he` and its ancestors with a behavior that `matches`.
template <class Match>
HELEMENT NearestWithBehavior(HELEMENT he, Match matches);
std::vector<HELEMENT> ChildElements(HELEMENT he);
// Elements below `he` (whole depth) that have the attribute.
std::vector<HELEMENT> ElementsWithAttribute(HELEMENT he, const char* name);
// The last child element when something comes before it in the element
// (text or another element): what an item of a list holds below its caption.
HELEMENT ContentOf(HELEMENT item);

bool HasAttribute(HELEMENT he, const char* name);
std::wstring AttributeText(HELEMENT he, const char* name);
// Sets (null: removes) the attribute, when that changes it.
void ChangeAttribute(HELEMENT he, const char* name, const wchar_t* value);

bool HasClass(HELEMENT he, const std::wstring& token);
// Adds one class token and removes another, keeping the element's other classes.
void SwapClass(HELEMENT he, const std::wstring& add, const std::wstring& remove);

// Sets the "display" of the element's own style ("": removes it, so the
// page's style sheets decide again); its other declarations stay.
void SetOwnDisplay(HELEMENT he, const std::wstring& display);

std::wstring InnerTextOf(HELEMENT he);
// Puts the listed child elements of `parent` into the given order, each in
// the place one of them had; the page is laid out again.
void Reorder(HELEMENT parent, const std::vector<HELEMENT>& order);

// The behaviors attached to an element by the host's default answer.
std::vector<htmlayout::behavior*> BehaviorsOf(HELEMENT he);

template <class Match>
HELEMENT NearestWithBehavior(HELEMENT he, Match matches) {
  for (; he; HTMLayoutGetParentElement(he, &he))
    for (htmlayout::behavior* b : BehaviorsOf(he))
      if (matches(b)) return he;
  return nullptr;
}

}  // namespace hl
