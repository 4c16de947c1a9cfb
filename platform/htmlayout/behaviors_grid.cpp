// The grid behaviors: the current row of a table, and sorting by a column.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <map>

#include "behavior_dom.h"
#include "named_behaviors.h"

namespace htmlayout {

namespace {

std::string Tag(HELEMENT he) {
  LPCSTR tag = nullptr;
  if (he) HTMLayoutGetElementType(he, &tag);
  return tag ? tag : "";
}

// The nearest of `he` and its ancestors, up to `top`, with the tag.
HELEMENT Nearest(HELEMENT he, HELEMENT top, const char* tag) {
  // The parent is written back into the loop variable, so the walk ends with null above the root.
  // Since the tag is tested before `top`, `top` itself can be the answer; clicked relies on that
  // when it looks for the table.
  for (; he; HTMLayoutGetParentElement(he, &he)) {
    if (Tag(he) == tag) return he;
    if (he == top) break;
  }
  return nullptr;
}

bool IsHeaderRow(HELEMENT row) {
  for (HELEMENT cell : hl::ChildElements(row))
    if (Tag(cell) == "th") return true;
  return false;
}

// The rows of the table itself (not of tables inside it).
std::vector<HELEMENT> Rows(HELEMENT table) {
  std::vector<HELEMENT> rows;
  for (HELEMENT part : hl::ChildElements(table)) {
    if (Tag(part) == "tr") rows.push_back(part);
    else if (Tag(part) == "thead" || Tag(part) == "tbody" || Tag(part) == "tfoot")
      for (HELEMENT row : hl::ChildElements(part))
        if (Tag(row) == "tr") rows.push_back(row);
  }
  return rows;
}

// The whole text has to be a number, with white space allowed around it: "12 " passes, while
// "12px" and an empty cell count as text.
bool AsNumber(const std::wstring& text, double& value) {
  const wchar_t* begin = text.c_str();
  wchar_t* end = nullptr;
  value = wcstod(begin, &end);
  if (end == begin) return false;
  while (*end && iswspace(*end)) ++end;
  return *end == 0;
}

// Numbers before texts; numbers by value, texts ignoring case.
bool Before(const std::wstring& a, const std::wstring& b) {
  double x = 0, y = 0;
  const bool na = AsNumber(a, x), nb = AsNumber(b, y);
  if (na && nb) return x < y;
  if (na != nb) return na;
  return _wcsicmp(a.c_str(), b.c_str()) < 0;
}

std::wstring CellText(HELEMENT row, size_t column) {
  std::vector<HELEMENT> cells = hl::ChildElements(row);
  // A row with too few cells is compared as empty text, which puts it after the numbers in
  // ascending order.
  return column < cells.size() ? hl::InnerTextOf(cells[column]) : L"";
}

}  // namespace

void grid_behavior::clicked(HELEMENT table, HELEMENT pressed, HELEMENT released) {
  if (Tag(table) != "table") return;
  HELEMENT row = Nearest(released, table, "tr");
  // Press and release must fall in the same row, and that row's closest table must be this one, so
  // rows of a nested table are left alone.
  if (!row || !hl::Within(pressed, row) || Nearest(row, table, "table") != table) return;
  if (IsHeaderRow(row)) {
    HELEMENT header = Nearest(released, row, "th");
    if (sortable_ && header && hl::Within(pressed, header)) Sort(table, header);
    return;
  }
  for (HELEMENT other : Rows(table)) hl::ChangeAttribute(other, "selected", other == row ? L"" : nullptr);
}

void grid_behavior::Sort(HELEMENT table, HELEMENT header) {
  HELEMENT headerRow = nullptr;
  HTMLayoutGetParentElement(header, &headerRow);
  std::vector<HELEMENT> cells = hl::ChildElements(headerRow);
  const size_t column = std::find(cells.begin(), cells.end(), header) - cells.begin();
  // Read before the loop below overwrites it: the first click on a header gives ascending, the
  // second descending, the third ascending again.
  const bool descending = hl::AttributeText(header, "sort") == L"ascending";
  for (HELEMENT cell : cells)
    hl::ChangeAttribute(cell, "sort", cell != header ? nullptr : descending ? L"descending" : L"ascending");
  // Body rows are sorted among the rows of their own part of the table.
  std::map<HELEMENT, std::vector<HELEMENT>> parts;
  for (HELEMENT row : Rows(table)) {
    if (IsHeaderRow(row)) continue;
    HELEMENT part = nullptr;
    HTMLayoutGetParentElement(row, &part);
    parts[part].push_back(row);
  }
  for (auto& part : parts) {
    std::vector<HELEMENT>& rows = part.second;
    // Descending swaps the arguments instead of negating the result, so equal cells still compare
    // as equal and the stable sort keeps their order. Cells 10, 9 and "n/a" become 9, 10, "n/a"
    // ascending and "n/a", 10, 9 descending.
    std::stable_sort(rows.begin(), rows.end(), [&](HELEMENT a, HELEMENT b) {
      const std::wstring ta = CellText(a, column), tb = CellText(b, column);
      return descending ? Before(tb, ta) : Before(ta, tb);
    });
    hl::Reorder(part.first, rows);
  }
}

}  // namespace htmlayout
