/*
 * Parses an icon file's directory into entries and picks the largest one. The entries point into
 * the caller's bytes, which therefore have to outlive the list.
 */
#include "icon_directory.h"

#include <string.h>

namespace {

const ULONG kHeaderSize = 6;
const ULONG kEntrySize = 16;
const BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
// The top byte is cast because shifting it as an int could reach the sign bit.
DWORD Dword(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }
DWORD BigEndian(const BYTE* p) { return (static_cast<DWORD>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// A size byte of 0 means 256, or for a PNG entry the size in its header.
int EntrySize(BYTE sizeByte, const BYTE* data, ULONG length, ULONG headerOffset) {
  if (sizeByte) return sizeByte;
  // 24 bytes take in the PNG header's width at 16 and its height at 20, four bytes each.
  if (length >= 24 && memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0) {
    DWORD v = BigEndian(data + headerOffset);
    // The cap keeps the product in LargestIconEntry inside an int: 32767 squared is 1073676289.
    if (v > 0 && v <= 0x7FFF) return static_cast<int>(v);
  }
  return 256;
}

}  // namespace

bool IsIconFile(const BYTE* bytes, ULONG size) {
  return bytes && size >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0;
}

bool ReadIconDirectory(const BYTE* bytes, ULONG size, std::vector<IconEntry>* entries) {
  entries->clear();
  if (!bytes || size < kHeaderSize) return false;
  const ULONG count = Word(bytes + 4);
  // Dividing avoids an overflow: 38 bytes leave 32 after the header, room for two entries.
  if (count == 0 || count > (size - kHeaderSize) / kEntrySize) return false;
  for (ULONG i = 0; i < count; ++i) {
    const BYTE* e = bytes + kHeaderSize + i * kEntrySize;
    const DWORD length = Dword(e + 8);
    const DWORD offset = Dword(e + 12);
    // offset is tested first, so size - offset can't wrap around.
    if (length == 0 || offset > size || length > size - offset) {
      entries->push_back(IconEntry{e[0] ? e[0] : 256, e[1] ? e[1] : 256, nullptr, 0});
      continue;
    }
    const BYTE* data = bytes + offset;
    entries->push_back(IconEntry{EntrySize(e[0], data, length, 16), EntrySize(e[1], data, length, 20), data, length});
  }
  return true;
}

const IconEntry* LargestIconEntry(const std::vector<IconEntry>& entries) {
  const IconEntry* best = nullptr;
  for (const IconEntry& e : entries) {
    if (!e.data) continue;
    // Strictly greater, so the first of equally large entries wins.
    if (!best || e.width * e.height > best->width * best->height) best = &e;
  }
  return best;
}
