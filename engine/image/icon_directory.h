// The directory of an icon file (.ico): which image entries it has and
// where their data lies. Nothing is trusted that does not fit in the file.
#pragma once
#include <windows.h>

#include <vector>

struct IconEntry {
  int width;  // pixels; a size byte of 0 reads as 256, or a PNG entry's own size
  int height;
  const BYTE* data;  // null when the entry's data does not lie inside the file
  ULONG length;
};

// Whether the bytes begin as an icon file does (00 00 01 00).
bool IsIconFile(const BYTE* bytes, ULONG size);
// The entries of an icon file in directory order; an entry's data counts
// only when it lies inside the file, length above 0. False when the header
// and the whole directory (at least one 16-byte entry) do not fit in size bytes.
bool ReadIconDirectory(const BYTE* bytes, ULONG size, std::vector<IconEntry>* entries);
// The entry of the most pixels whose data counts; null when there is none.
const IconEntry* LargestIconEntry(const std::vector<IconEntry>& entries);
