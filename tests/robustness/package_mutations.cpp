/*
 * Makes sound theme packages and spoiled variants of them. XML and script makers return text,
 * SoundEntries and WriteZip turn it into zip bytes, and the zip mutations then patch a copy of
 * those bytes. Every random choice comes from the caller's Random, so adding, removing or moving a
 * draw changes all later cases of the same seed.
 */
#include "package_mutations.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "zip.h"

namespace fuzz {
namespace {

const char kPngHex[] =
    "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da63fcff9fa11e000782027f3dc8"
    "48ef0000000049454e44ae426082";

std::string Png() {
  std::string bytes;
  // Two hex digits make one byte: "1f" gives 31. The loop stops at the terminator, and a single
  // digit left over would be dropped.
  for (const char* p = kPngHex; p[0] && p[1]; p += 2) {
    char pair[3] = {p[0], p[1], 0};
    bytes += static_cast<char>(strtol(pair, nullptr, 16));
  }
  return bytes;
}

// The leading space lets calls be chained straight after an element name. The value is not
// escaped, so it must hold no double quote if the attribute is to stay whole.
std::string Attr(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

// The offsets of every record with that signature.
std::vector<size_t> Records(const std::string& zip, uint32_t signature) {
  std::vector<size_t> at;
  // Looks at every offset, so file data that happens to hold the same four bytes counts as a
  // record. Adding 4 to i, rather than subtracting it from the size, keeps zips shorter than 4
  // bytes from wrapping around.
  for (size_t i = 0; i + 4 <= zip.size(); ++i)
    if (memcmp(zip.data() + i, &signature, 4) == 0) at.push_back(i);
  return at;
}

// A field that would run past the end is left alone, so the zip never grows. The value is stored
// in the machine's byte order, little-endian as the zip format wants.
void Put32(std::string& zip, size_t at, uint32_t value) {
  if (at + 4 <= zip.size()) memcpy(&zip[at], &value, 4);
}

// The zip format's signatures of a local file header and a central directory record.
const uint32_t kLocal = 0x04034b50, kCentral = 0x02014b50;

// Empty lists, wrong separators, too few or too many parts, and values at or past the 32-bit
// limits: 4294967296 is 2^32 and would be 0 if cut to 32 bits. Pick takes a draw modulo the list's
// length, so adding an entry changes what each seed selects.
const std::vector<std::string> kOddNumbers = {
    "", " ", ",", "1,2", "a, b, c, d", "-2147483648, -2147483648, 2147483647, 2147483647", "99999999999, 1, 2, 3",
    "1e9, 1e9, 1e9, 1e9", "%", "50%", "-50%", "200%", "99999999999%", "0x10", "  7  ", "1,,,,", "1;2;3;4", "nan",
    "-0", "4294967296", "%%%", "50%%", "+5", "1.5", "\xef\xbc\x91", "2147483647%", "-2147483648%"};
const std::vector<std::string> kNames = {"button",   "ImageButton",      "Text",   "Canvas", "VerticalLayout",
                                         "HorizontalLayout", "Progress", "State",  "Edit",   "LayerBox",
                                         "Layer",    "Tab",              "TabPage", "List",  "ComboBox",
                                         "PicturePanel", "Gif",          "Static", "unknownthing"};

// extra goes inside the opening tag, right after the script attribute, so it must start with a
// space, as the result of Attr does.
std::string Dialog(const std::string& body, const std::string& extra = "") {
  return "<THEME id=\"theme\" onload=\"MainDlg\">\n  <Dialog id=\"MainDlg\" text=\"Fuzz\" rect=\"0, 0, 300, 200\" "
         "script=\"main.js\"" +
         extra + ">\n" + body + "  </Dialog>\n</THEME>\n";
}

}  // namespace

// Clicked and strip.png must match what SoundEntries puts in the package. The children of g1 bring
// nested elements with percentage widths into the sound case.
std::string SoundThemeXml() {
  return Dialog(
      "    <button id=\"b1\" rect=\"10, 10, 90, 34\" left=\"10\" top=\"10\" Width=\"80\" Height=\"24\" text=\"OK\" "
      "onclick=\"Clicked()\"/>\n"
      "    <ImageButton id=\"i1\" rect=\"10, 40, 50, 60\" image=\"strip.png\" statecount=\"5\"/>\n"
      "    <button id=\"g1\" rect=\"0, 100, 300, 140\">\n"
      "      <button id=\"b2\" Width=\"50%\" Height=\"20\"/>\n"
      "      <ImageButton id=\"b3\" Width=\"50%\" Height=\"20\" image=\"strip.png\"/>\n"
      "    </button>\n");
}

// The order counts: the fuzz test replaces main.js by its index, 1. Deflated and stored entries
// are mixed, so the 3000 equal letters have a compressed size far below 3000, while "bbbb" has 4
// for both sizes.
std::vector<Entry> SoundEntries(const std::string& themeXml) {
  std::vector<Entry> entries = {
      {"theme.xml", themeXml, true},
      {"main.js", "function Clicked() {}\nfunction CanCloseApp() {}\n", true},
      {"strip.png", Png(), false},
      {"fz/", "", false},
      {"fz/a.txt", std::string(3000, 'a'), true},
      {"fz/sub/b.txt", "bbbb", false},
  };
  return entries;
}

std::string WriteZip(const std::wstring& path, const std::vector<Entry>& entries) {
  // zipOpen takes a narrow path; two bytes per character leave room for double-byte code pages. A
  // path that does not fit ends in the empty result.
  char narrow[MAX_PATH * 2];
  if (!WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, narrow, sizeof(narrow), nullptr, nullptr)) return "";
  // Create mode replaces an existing file, so callers can write to the same path again and again.
  zipFile zip = zipOpen(narrow, APPEND_STATUS_CREATE);
  if (!zip) return "";
  for (const Entry& e : entries) {
    zip_fileinfo info = {};
    // A fixed stamp keeps the bytes equal from run to run, so a seed always meets the same input.
    info.dosDate = 0x5A210000;  // 2025-01-01
    // The empty check comes first because back() on an empty string is undefined. 0x10 is the
    // Windows directory attribute.
    if (!e.name.empty() && e.name.back() == '/') info.external_fa = 0x10;
    // An entry that can't be opened is left out and the others are still written, so a result that
    // is not empty does not prove that every entry is in it.
    if (zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, e.deflate ? Z_DEFLATED : 0,
                            e.deflate ? Z_DEFAULT_COMPRESSION : 0) != ZIP_OK)
      continue;
    if (!e.bytes.empty()) zipWriteInFileInZip(zip, e.bytes.data(), static_cast<unsigned>(e.bytes.size()));
    zipCloseFileInZip(zip);
  }
  // Closing writes the central directory, so the file can be read back only after this.
  zipClose(zip, nullptr);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  return bytes;
}

std::string Truncate(Random& r, std::string zip) {
  // Below gives 0 to size - 1, so at least one byte goes: 1000 bytes become 0 to 999. An empty zip
  // stays empty.
  zip.resize(r.Below(static_cast<uint32_t>(zip.size())));
  return zip;
}

std::string FlipBytes(Random& r, std::string zip) {
  if (zip.empty()) return zip;
  const uint32_t flips = 1 + r.Below(16);
  // The mask is 1 to 255, never 0, so each flip changes its byte. Two flips may still hit the same
  // byte.
  for (uint32_t i = 0; i < flips; ++i) zip[r.Below(static_cast<uint32_t>(zip.size()))] ^= static_cast<char>(1 + r.Below(255));
  return zip;
}

std::string HugeSizes(Random& r, std::string zip) {
  static const std::vector<uint32_t> sizes = {0xFFFFFFFF, 0xFFFFFFFE, 0x7FFFFFFF, 0x7FFFFFFE, 0x80000000, 0x40000000,
                                              0x10000000, 0,          1};
  // One value serves every field patched in this case. The list also holds 0 and 1, which are too
  // small for most data.
  const uint32_t value = r.Pick(sizes);
  const bool all = r.Below(2) == 0;
  // The offsets are collected before patching, so a patched value can't be taken for a record.
  // They stay right because patching keeps the length.
  std::vector<size_t> central = Records(zip, kCentral), local = Records(zip, kLocal);
  // Compressed size, uncompressed size or both, in the central and/or local records.
  const uint32_t which = r.Below(3);
  auto patch = [&](const std::vector<size_t>& at, size_t compressed, size_t uncompressed) {
    for (size_t i = 0; i < at.size(); ++i) {
      // Unless all are patched, each of n records is chosen with a chance of 1 in n, so a case may
      // patch several or none.
      if (!all && r.Below(static_cast<uint32_t>(at.size())) != 0) continue;
      if (which != 1) Put32(zip, at[i] + compressed, value);
      if (which != 0) Put32(zip, at[i] + uncompressed, value);
    }
  };
  // The size fields lie at 20 and 24 in a central record and at 18 and 22 in a local one. In about
  // half the cases the local records stay as they were, so the two can disagree.
  patch(central, 20, 24);
  if (r.Below(2)) patch(local, 18, 22);
  return zip;
}

std::string BadCrc(Random& r, std::string zip) {
  std::vector<size_t> central = Records(zip, kCentral), local = Records(zip, kLocal);
  if (central.empty()) return zip;
  // The same index is used in both lists, because the writer adds local and central records in the
  // same order.
  const uint32_t pick = r.Below(static_cast<uint32_t>(central.size()));
  const uint32_t crc = r.Next();
  Put32(zip, central[pick] + 16, crc);
  // With both patched, the two records agree with each other and only the data contradicts them.
  if (pick < local.size() && r.Below(2)) Put32(zip, local[pick] + 14, crc);
  return zip;
}

std::string GarbleXml(Random& r, std::string xml) {
  static const char kNoise[] = "<>&\"'=/ ;%\x80\xff\x01";
  const uint32_t edits = 1 + r.Below(6);
  // An earlier edit may have cut the text to nothing, which ends the loop.
  for (uint32_t i = 0; i < edits && !xml.empty(); ++i) {
    const size_t at = r.Below(static_cast<uint32_t>(xml.size()));
    switch (r.Below(4)) {
      case 0: xml.resize(at); break;
      // The - 1 leaves out the literal's terminator, so no NUL is inserted.
      case 1: xml.insert(at, 1, kNoise[r.Below(sizeof(kNoise) - 1)]); break;
      // erase stops at the end of the text, so a count that reaches past it is harmless.
      case 2: xml.erase(at, 1 + r.Below(20)); break;
      // Repeats up to 199 characters in place, which can double tags, quotes or attributes.
      default: xml.insert(at, xml.substr(at, r.Below(200))); break;
    }
  }
  return xml;
}

std::string OddGeometryXml(Random& r) {
  std::string body;
  const uint32_t count = 1 + r.Below(30);
  for (uint32_t i = 0; i < count; ++i) {
    body += "    <" + r.Pick(kNames) + Attr("id", "g" + std::to_string(i));
    if (r.Below(2)) body += Attr("rect", r.Pick(kOddNumbers));
    for (const char* a : {"left", "top", "Width", "Height", "right", "bottom"})
      if (r.Below(2)) body += Attr(a, r.Pick(kOddNumbers));
    body += "/>\n";
  }
  // About half the cases also give the dialog itself odd numbers.
  return Dialog(body, r.Below(2) ? "" : Attr("minWidth", r.Pick(kOddNumbers)) + Attr("lfWidth", r.Pick(kOddNumbers)));
}

std::string DeepXml(Random& r) {
  static const std::vector<uint32_t> depths = {64, 256, 1000, 3000};
  // "button" is listed twice and so gets about half of the picks.
  static const std::vector<std::string> nesting = {"button", "ImageButton", "button", "VerticalLayout"};
  const uint32_t depth = r.Pick(depths);
  std::string open, close;
  for (uint32_t i = 0; i < depth; ++i) {
    const std::string& name = r.Pick(nesting);
    open += "<" + name + Attr("id", "d" + std::to_string(i)) + Attr("Width", "100%") + Attr("Height", "50%") + ">";
    // Each closing tag goes to the front, so the tags close in reverse order: a, then b, gives
    // <a><b></b></a>.
    close.insert(0, "</" + name + ">");
  }
  return Dialog(open + close + "\n");
}

std::string WideXml(Random& r) {
  static const std::vector<uint32_t> widths = {500, 2000};
  const uint32_t width = r.Pick(widths);
  std::string body;
  // Ids are drawn from as many values as there are elements, so repeats are nearly certain. The
  // first rect number runs from 0 to 49 and starts over.
  for (uint32_t i = 0; i < width; ++i) {
    // Some ids repeat on purpose.
    body += "<" + r.Pick(kNames) + Attr("id", "w" + std::to_string(r.Below(width))) +
            Attr("rect", std::to_string(i % 50) + ", 0, 10, 10") + "/>";
  }
  return Dialog(body + "\n");
}

std::vector<std::string> OddButContainedNames() {
  return {"fz///host/share/fzout6.txt", "fz/./././fzout11.txt", "fz/dots.../fzout12.txt"};
}

// The script with a zero byte is given its length, 2 + 1 + 7 = 10, since a plain literal would end
// at the zero after two bytes. The empty script needs a caller that does not take "" as no script.
std::string BrokenScript(Random& r) {
  static const std::vector<std::string> scripts = {
      "function (",
      "throw new Error('at load');",
      "}}}}",
      "var a = ;",
      std::string("\xff\xfe\x00garbage", 10),
      "while(",
      "function CanCloseApp() { return undefined.x; }\nCanCloseApp();",
      "MainDlg.child('nothing').text = 1;",
      "theme.getcontrol(null, 2);",
      "for (;;) { break; } function Clicked() { throw 1; }",
      "",
  };
  return r.Pick(scripts);
}

// Besides parent steps, drive paths and streams, the list has names over the 255 characters
// Windows allows in one part: 300, and 250 + 11 = 261. Device names are reserved even with an
// extension, a trailing dot or a space, hence "nul.txt", "PRN." and "con .txt".
std::vector<std::string> EscapingNames() {
  return {
      "fz/../../fzout1.txt",
      "fz/..\\..\\fzout2.txt",
      "fz/C:\\fzout3.txt",
      "fz/C:/fzout4.txt",
      "fz/\\\\?\\C:\\fzout5.txt",
      "fz/fzout7.txt:stream",
      "fz/sub/../../../fzout8.txt",
      "fz/" + std::string(300, 'a') + "/fzout9.txt",
      "fz/" + std::string(250, 'b') + "fzout10.txt",
      "fz/CON",
      "fz/NUL",
      "fz/nul.txt",
      "fz/AUX",
      "fz/sub/COM1",
      "fz/LPT1.log",
      "fz/PRN.",
      "fz/con .txt",
  };
}

}  // namespace fuzz
