/*
 * Keeps attributes in a vector that Set and Find both search through Lookup, so each name occurs
 * once.
 */
#include "attribute_store.h"

#include <wchar.h>

namespace {
// Room for the attributes of a typical theme element in one allocation.
const size_t kTypicalCount = 8;
}  // namespace

// Comparing first characters avoids many full comparisons and also works for an empty name, whose
// first character is the terminator.
CAttributeStore::Entry* CAttributeStore::Lookup(const wchar_t* name) {
  for (Entry& e : entries_)
    if (e.name[0] == name[0] && wcscmp(e.name.c_str(), name) == 0) return &e;
  return nullptr;
}

void CAttributeStore::Set(const wchar_t* name, const wchar_t* value) {
  if (Entry* e = Lookup(name)) {
    e->value.assign(value);
    return;
  }
  if (entries_.empty()) entries_.reserve(kTypicalCount);
  entries_.push_back(Entry{name, value});
}

// The pointer is valid until Clear or until Set adds an entry, because a growing vector moves its
// entries.
const std::wstring* CAttributeStore::Find(const wchar_t* name) const {
  const Entry* e = const_cast<CAttributeStore*>(this)->Lookup(name);
  return e ? &e->value : nullptr;
}
