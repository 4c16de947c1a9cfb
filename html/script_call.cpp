/*
 * Splits a call text into a function name and its arguments by repeatedly cutting the front piece
 * off the remaining text.
 */
#include "script_call.h"

std::wstring SplitNextArgument(std::wstring& rest) {
  static const wchar_t kOpen[] = L"#{{";
  static const wchar_t kClose[] = L"}}#";
  const size_t s = rest.find(kOpen), c = rest.find(L','), e = rest.find(kClose);
  std::wstring arg;
  if (s != std::wstring::npos && c != std::wstring::npos && e != std::wstring::npos && s < c && c < e) {
    // For "#{{a,b}}#,c" the positions are s=0, c=4 and e=6: the argument is "a,b" and the rest
    // starts at 10, which is "c".
    arg = rest.substr(s + 3, e - (s + 3));
    // The marker and the separator after it.
    rest = e + 4 <= rest.size() ? rest.substr(e + 4) : std::wstring();
  } else if (c != std::wstring::npos) {
    arg = rest.substr(0, c);
    rest = rest.substr(c + 1);
  } else {
    arg.swap(rest);
    rest.clear();
  }
  return arg;
}

ScriptCall ParseScriptCall(const std::wstring& call) {
  ScriptCall result;
  const size_t open = call.find(L'(');
  if (open == std::wstring::npos) {
    result.name = call;
    return result;
  }
  result.name = call.substr(0, open);
  // "f(" leaves nothing between the parenthesis and the last character.
  if (open + 1 >= call.size()) return result;
  // "f(1,2)" has six characters and open is 1, so three are taken from position 2: "1,2".
  std::wstring rest = call.substr(open + 1, call.size() - 1 - (open + 1));
  while (!rest.empty()) {
    std::wstring arg = SplitNextArgument(rest);
    if (arg.empty()) break;
    result.args.push_back(arg);
  }
  return result;
}
