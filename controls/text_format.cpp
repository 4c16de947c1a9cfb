#include "text_format.h"

namespace {

// Where the last "%s" or "%S" starts in the first end characters; npos for none.
size_t LastPlaceholder(const std::wstring& text, size_t end) {
  for (size_t i = end; i >= 2; --i) {
    if (text[i - 2] == L'%' && (text[i - 1] == L's' || text[i - 1] == L'S')) return i - 2;
  }
  return std::wstring::npos;
}

}  // namespace

std::wstring FillPlaceholdersFromRight(const std::wstring& pattern, const std::vector<std::wstring>& items) {
  std::wstring head = pattern.substr(0, kFormatLimit), tail;
  for (const std::wstring& item : items) {
    const size_t at = LastPlaceholder(head, head.size());
    if (at == std::wstring::npos) break;
    tail = item + head.substr(at + 2) + tail;
    head.resize(at);
  }
  std::wstring text = head + tail;
  if (text.size() > kFormatLimit) text.resize(kFormatLimit);
  return text;
}
