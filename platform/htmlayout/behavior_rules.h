// The "behavior" declarations of a page: litehtml drops properties it does
// not know, so they are read from the style text itself.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace hl {

// (selector list, behavior names) of every rule that declares a behavior.
std::vector<std::pair<std::string, std::string>> BehaviorRules(const std::string& css);
// The value of the "behavior" declaration in a declaration block, or "".
std::string BehaviorDeclaration(const std::string& declarations);

}  // namespace hl
