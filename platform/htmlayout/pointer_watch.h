// What the named behaviors need to know of the pointer beyond their own
// elements: where the main button went down and where the pointer was
// before its latest move. One watcher per window, among its window handlers.
#pragma once
#include "htmlayout.h"

namespace hl {

// Makes sure the window of the element is watched.
void WatchPointer(HELEMENT he);
// The element under the pointer when the main button went down in the
// window of `he`; null once it is released, or when nothing was there.
HELEMENT PressTarget(HELEMENT he);
// The target of the move before the latest one in the window of `he`.
HELEMENT PreviousMoveTarget(HELEMENT he);

}  // namespace hl
