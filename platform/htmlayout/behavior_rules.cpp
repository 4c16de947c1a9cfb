/*
 * Pulls behavior declarations out of style text with a small brace scanner instead of a full CSS
 * parser. Comments are removed first, so that braces inside them can't upset the nesting. The
 * scanner then moves one shared position through the text and records selector and names for rules
 * that declare a behavior.
 */
#include "behavior_rules.h"

namespace hl {

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string WithoutComments(const std::string& css) {
  std::string out;
  for (size_t i = 0; i < css.size(); ++i) {
    if (css.compare(i, 2, "/*") == 0) {
      size_t end = css.find("*/", i + 2);
      if (end == std::string::npos) break;
      // Lands on the closing slash; the loop's own step moves past it. An unclosed comment drops
      // the rest.
      i = end + 1;
      continue;
    }
    out += css[i];
  }
  return out;
}

// Reads rules until the '}' that closes the current block. `at` is shared with the recursion, so
// after a media block the caller resumes just behind it.
void Rules(const std::string& css, size_t& at, std::vector<std::pair<std::string, std::string>>& out) {
  while (at < css.size()) {
    size_t open = css.find_first_of("{}", at);
    if (open == std::string::npos || css[open] == '}') {
      at = open == std::string::npos ? css.size() : open + 1;
      return;
    }
    std::string selector = Trim(css.substr(at, open - at));
    at = open + 1;
    if (!selector.empty() && selector[0] == '@') {
      Rules(css, at, out);  // the rules inside a media block
      continue;
    }
    size_t close = css.find('}', at);
    if (close == std::string::npos) close = css.size();
    std::string names = BehaviorDeclaration(css.substr(at, close - at));
    if (!names.empty()) out.emplace_back(selector, names);
    at = close + 1;
  }
}

}  // namespace

// The last declaration wins: "behavior:a; behavior:b" gives "b".
std::string BehaviorDeclaration(const std::string& declarations) {
  size_t at = 0;
  std::string found;
  while (at < declarations.size()) {
    size_t end = declarations.find(';', at);
    if (end == std::string::npos) end = declarations.size();
    std::string decl = declarations.substr(at, end - at);
    size_t colon = decl.find(':');
    if (colon != std::string::npos && Trim(decl.substr(0, colon)) == "behavior") found = Trim(decl.substr(colon + 1));
    at = end + 1;
  }
  return found;
}

std::vector<std::pair<std::string, std::string>> BehaviorRules(const std::string& css) {
  std::vector<std::pair<std::string, std::string>> out;
  std::string text = WithoutComments(css);
  size_t at = 0;
  while (at < text.size()) Rules(text, at, out);
  return out;
}

}  // namespace hl
