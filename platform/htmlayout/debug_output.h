// The engine's debug output: what the host set with HTMLayoutSetupDebugOutput
// receives the engine's reports, one character a call.
#pragma once
#include <string>

namespace hl {

// Writes one line (and its line feed) to the debug output, when one is set.
void DebugLine(const std::wstring& line);

}  // namespace hl
