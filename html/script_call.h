// A call text of the form name(arguments) as the browser window runs it in
// a page: the function name and its text arguments.
#pragma once
#include <string>
#include <vector>

struct ScriptCall {
  std::wstring name;
  std::vector<std::wstring> args;  // first argument first
};

// The name is the text up to the first '(' (all of it without one). The
// argument text lies between that '(' and the last character, which stands
// for ')'; pieces are taken by SplitNextArgument until one comes out empty.
ScriptCall ParseScriptCall(const std::wstring& call);

// The next argument from the front of rest, which keeps what follows it.
// A "#{{...}}#" section that holds the first comma is one argument without
// its markers; otherwise the argument ends at the first comma.
std::wstring SplitNextArgument(std::wstring& rest);
