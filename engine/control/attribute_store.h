// CAttributeStore: a control's attribute pairs as one flat list. A control
// has a handful, so a search of the list beats a tree of separately
// allocated entries; short names and values stay inside their strings.
#pragma once
#include <string>
#include <vector>

class CAttributeStore {
 public:
  // Sets name to value, replacing an earlier value of the same name.
  void Set(const wchar_t* name, const wchar_t* value);
  // The value of name (case counts), or null when it was never set.
  const std::wstring* Find(const wchar_t* name) const;
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::wstring name;
    std::wstring value;
  };
  Entry* Lookup(const wchar_t* name);

  std::vector<Entry> entries_;
};
