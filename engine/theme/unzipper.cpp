/*
 * Opens a zip archive through minizip and writes its entries below a chosen folder. minizip keeps
 * one current entry inside archive_, and the methods share that position: Open, Locate and
 * MoveNext set it, while the read and extract methods use it. Extraction runs from ExtractCurrent
 * or ExtractFolder to ExtractEntry, which checks the name and the resolved path before it creates
 * anything for the entry, and on to CopyCurrentTo for the bytes.
 */
#include "unzipper.h"

#include <string.h>
#include <wchar.h>
#include <wctype.h>
#include <string>

#include "dual_string.h"
#include "unzip.h"

namespace {

const DWORD kDosFolderAttribute = 0x10;
const int kCopyChunk = 2048;

std::wstring FullPath(const wchar_t* path) {
  wchar_t full[MAX_PATH];
  // A result of MAX_PATH or more is the size needed, not a length, and the buffer then holds no
  // usable path.
  DWORD n = GetFullPathNameW(path, MAX_PATH, full, nullptr);
  return (n == 0 || n >= MAX_PATH) ? std::wstring() : std::wstring(full, n);
}

// The folder as the system resolves it, ending in a backslash (empty when it
// cannot be resolved).
std::wstring ResolvedFolder(const wchar_t* folder) {
  std::wstring base = FullPath(folder);
  if (!base.empty() && base.back() != L'\\') base += L'\\';
  return base;
}

// Whether target, once the system has resolved it, lies in or below the
// resolved folder base.
bool ResolvesBelow(const std::wstring& base, const std::wstring& target) {
  // base ends in a backslash, so "C:\t\theme\" does not match "C:\t\theme2\a.txt". The backslash
  // added to resolved lets the folder itself pass.
  std::wstring resolved = FullPath(target.c_str());
  if (base.empty() || resolved.empty()) return false;
  if (resolved.back() != L'\\') resolved += L'\\';
  return resolved.size() >= base.size() && _wcsnicmp(resolved.c_str(), base.c_str(), base.size()) == 0;
}

// Archive bytes in the ANSI code page, with "/" turned into a backslash.
bool ToEntryText(const char* bytes, wchar_t* out, int size) {
  if (!MultiByteToWideChar(CP_ACP, 0, bytes, -1, out, size)) return false;
  for (wchar_t* p = out; *p; ++p) {
    if (*p == L'/') *p = L'\\';
  }
  return true;
}

// The folder part of an entry name: up to and including its last backslash.
std::wstring FolderPart(const wchar_t* name) {
  const wchar_t* slash = wcsrchr(name, L'\\');
  return slash ? std::wstring(name, slash + 1 - name) : std::wstring();
}

}  // namespace

// A step the system takes for a device wherever it stands in a path ("NUL",
// "con.txt", "COM1 .log"): its part before the first dot, blanks cut off the end.
bool IsDeviceName(const wchar_t* step, const wchar_t* end) {
  // For "COM1 .log" the stem stops at the dot as "COM1 " and loses its blank, leaving COM1.
  // "COM10" has five characters and counts as an ordinary name.
  const wchar_t* stem = step;
  while (stem < end && *stem != L'.') ++stem;
  while (stem > step && stem[-1] == L' ') --stem;
  std::wstring base(step, stem);
  for (wchar_t& c : base) c = static_cast<wchar_t>(towupper(c));
  static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (const wchar_t* d : kDevices)
    if (base == d) return true;
  return base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) && base[3] >= L'1' &&
         base[3] <= L'9';
}

// Cuts the name at either slash and tests each step by itself: "a..b\c" passes, "a\..\c" does not.
// An empty step passes, so a folder entry such as "img\" is accepted.
bool IsContainedEntryName(const wchar_t* name) {
  if (!name || !*name) return false;
  if (name[0] == L'\\' || name[0] == L'/') return false;
  // A colon would bring in a drive ("C:a") or an NTFS stream ("a.txt:b").
  if (wcschr(name, L':')) return false;
  const wchar_t* step = name;
  for (;;) {
    const wchar_t* end = step;
    while (*end && *end != L'\\' && *end != L'/') ++end;
    if (end - step == 2 && step[0] == L'.' && step[1] == L'.') return false;
    if (IsDeviceName(step, end)) return false;
    if (!*end) return true;
    step = end + 1;
  }
}

// Climbs until it meets an existing folder and creates on the way back: for "C:\t\a\b" with only
// "C:\t" present it makes a, then b. A file in the way gives false.
bool EnsureFolder(const wchar_t* path) {
  if (!path || !*path) return false;
  DWORD attributes = GetFileAttributesW(path);
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  std::wstring text(path);
  size_t slash = text.rfind(L'\\');
  if (slash != std::wstring::npos && slash > 0) {
    std::wstring parent = text.substr(0, slash);
    if (!EnsureFolder(parent.c_str())) return false;
  }
  if (CreateDirectoryW(path, nullptr)) return true;
  // CreateDirectoryW also fails when the folder exists by now: for a path ending in a backslash
  // the recursive call has just made it, or another process was quicker.
  attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool EnsureParentFolder(const wchar_t* filePath) {
  if (!filePath) return false;
  const wchar_t* slash = wcsrchr(filePath, L'\\');
  if (!slash) return false;
  std::wstring parent(filePath, slash - filePath);
  return EnsureFolder(parent.c_str());
}

namespace {

// DOS times are local, and SetFileTime expects UTC. A low word of 0x6000, for example, is 12:00.
// Creation and write time are set; the access time is left alone.
bool SetHandleTimeFromDos(HANDLE file, DWORD dosDateTime) {
  FILETIME local = {}, utc = {};
  return DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) &&
         LocalFileTimeToFileTime(&local, &utc) && SetFileTime(file, &utc, nullptr, &utc);
}

}  // namespace

bool SetFileTimeFromDos(const wchar_t* path, DWORD dosDateTime) {
  HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = SetHandleTimeFromDos(file, dosDateTime);
  CloseHandle(file);
  return ok;
}

CUnzipper::CUnzipper() { outputFolder_[0] = L'\0'; }

CUnzipper::~CUnzipper() { Close(); }

// Close runs first, so a failed Open leaves no archive and an empty output folder. After success
// the first entry is current.
bool CUnzipper::Open(const wchar_t* path) {
  Close();
  if (!path || !*path) return false;
  std::wstring full = FullPath(path);
  if (full.empty()) return false;
  CDualString text(full.c_str());
  const char* ansi = text.GetAnsi(CP_ACP);
  if (!ansi) return false;
  archive_ = unzOpen(ansi);
  if (!archive_) return false;
  // C:\t\theme.zip extracts to C:\t\theme by default.
  std::wstring folder = full;
  size_t slash = folder.rfind(L'\\');
  size_t dot = folder.rfind(L'.');
  // A dot counts only behind the last backslash: "C:\t.x\theme" stays whole instead of shrinking
  // to "C:\t".
  if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) folder.erase(dot);
  wcsncpy(outputFolder_, folder.c_str(), MAX_PATH);
  outputFolder_[MAX_PATH] = L'\0';
  return true;
}

bool CUnzipper::Close() {
  outputFolder_[0] = L'\0';
  if (!archive_) return false;
  unzCloseCurrentFile(archive_);
  int rc = unzClose(archive_);
  archive_ = nullptr;
  return rc == UNZ_OK;
}

// minizip compares stored names, where "skin/a.png" differs from "skin\a.png", so its lookup is
// only the quick path. The walk compares names already converted to backslashes and finds that
// entry. A failed search may leave a different entry current.
bool CUnzipper::Locate(const wchar_t* name) {
  if (!archive_ || !name) return false;
  CDualString text(name);
  const char* ansi = text.GetAnsi(CP_ACP);
  if (ansi && unzLocateFile(archive_, ansi, 2) == UNZ_OK) return true;
  for (int rc = unzGoToFirstFile(archive_); rc == UNZ_OK; rc = unzGoToNextFile(archive_)) {
    UnzipEntryInfo info;
    if (!GetCurrentInfo(&info)) return false;
    if (lstrcmpiW(info.name, name) == 0) return true;
  }
  return false;
}

bool CUnzipper::ReadCurrentName(std::wstring* name) {
  unz_file_info64 raw = {};
  char bytes[MAX_PATH + 1] = {};
  if (!archive_ || unzGetCurrentFileInfo64(archive_, &raw, bytes, MAX_PATH, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  wchar_t text[MAX_PATH + 1];
  if (!ToEntryText(bytes, text, MAX_PATH + 1)) return false;
  *name = text;
  return true;
}

bool CUnzipper::GetCurrentInfo(UnzipEntryInfo* info) {
  if (!archive_ || !info) return false;
  unz_file_info64 raw = {};
  // One byte more than minizip is told, so that a cut name stays terminated.
  char name[MAX_PATH + 1] = {};
  char comment[256] = {};
  if (unzGetCurrentFileInfo64(archive_, &raw, name, MAX_PATH, nullptr, 0, comment, 255) != UNZ_OK) return false;
  // A name that did not fit would be another name; sizes must fit the record.
  if (raw.size_filename >= MAX_PATH) return false;
  // The record holds 32-bit sizes; an entry of 5 GiB would otherwise be recorded as 1 GiB.
  if (raw.compressed_size > 0xFFFFFFFFull || raw.uncompressed_size > 0xFFFFFFFFull) return false;
  if (!ToEntryText(name, info->name, MAX_PATH + 1)) return false;
  // A comment that does not fit becomes empty, and the entry stays usable.
  if (!ToEntryText(comment, info->comment, 255)) info->comment[0] = L'\0';
  info->versionMadeBy = raw.version;
  info->versionNeeded = raw.version_needed;
  info->flags = raw.flag;
  info->compressionMethod = raw.compression_method;
  info->dosDateTime = raw.dosDate;
  info->crc = raw.crc;
  info->compressedSize = static_cast<DWORD>(raw.compressed_size);
  info->uncompressedSize = static_cast<DWORD>(raw.uncompressed_size);
  info->internalAttributes = raw.internal_fa;
  info->externalAttributes = raw.external_fa;
  // Some archives leave this attribute bit clear on folders, so ExtractEntry also takes a final
  // backslash as the sign of one.
  info->isFolder = (raw.external_fa & kDosFolderAttribute) ? 1 : 0;
  return true;
}

// For an entry of 100 bytes, size 80 fails at unzeof and size 120 at the read count. Null data is
// allowed with size 0, which suits an empty entry.
bool CUnzipper::ReadCurrent(BYTE* data, int size) {
  if (!archive_ || size < 0 || (!data && size > 0)) return false;
  if (unzOpenCurrentFile(archive_) != UNZ_OK) return false;
  int read = size > 0 ? unzReadCurrentFile(archive_, data, static_cast<unsigned>(size)) : 0;
  bool whole = read == size && unzeof(archive_) == 1;
  // Closing checks the CRC once the whole entry has been read.
  int closed = unzCloseCurrentFile(archive_);
  return whole && closed == UNZ_OK;
}

bool CUnzipper::MoveNext() {
  return archive_ && unzGoToNextFile(archive_) == UNZ_OK;
}

bool CUnzipper::CopyCurrentTo(const wchar_t* target, const UnzipEntryInfo& info) {
  HANDLE file = CreateFileW(target, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = unzOpenCurrentFile(archive_) == UNZ_OK;
  if (ok) {
    BYTE chunk[kCopyChunk];
    DWORD total = 0;
    for (;;) {
      int n = unzReadCurrentFile(archive_, chunk, sizeof(chunk));
      if (n == 0) break;
      DWORD written = 0;
      if (n < 0 || !WriteFile(file, chunk, n, &written, nullptr) || written != static_cast<DWORD>(n)) {
        ok = false;
        break;
      }
      total += written;
    }
    // Runs after a failed loop too, so that the entry does not stay open, and reports a wrong CRC
    // once all of it was read.
    if (unzCloseCurrentFile(archive_) != UNZ_OK || total != info.uncompressedSize) ok = false;
  }
  // The entry's time, set through the handle that wrote it, after the last write.
  if (ok) SetHandleTimeFromDos(file, info.dosDateTime);
  CloseHandle(file);
  // The handle shares nothing, so the file can be deleted only after CloseHandle.
  if (!ok) DeleteFileW(target);
  return ok;
}

bool CUnzipper::ExtractCurrent(const wchar_t* destination) {
  if (!archive_) return false;
  const wchar_t* folder = destination ? destination : outputFolder_;
  // EnsureFolder refuses an empty path, so ExtractEntry gets at least one character, which its
  // base.back() needs.
  if (!EnsureFolder(folder)) return false;
  UnzipEntryInfo info;
  if (!GetCurrentInfo(&info)) return false;
  return ExtractEntry(info, folder, ResolvedFolder(folder), nullptr);
}

// Folder "C:\t" and name "img\a.png" give the target "C:\t\img\a.png" with the parent "C:\t\img".
// The name is tested as text first, then the path as the system resolves it, since the two can
// differ.
bool CUnzipper::ExtractEntry(const UnzipEntryInfo& info, const wchar_t* folder, const std::wstring& resolvedFolder,
                             std::wstring* madeFolder) {
  if (!IsContainedEntryName(info.name)) return false;
  std::wstring base(folder);
  if (base.back() == L'\\') base.pop_back();
  std::wstring target = base + L"\\" + info.name;
  if (target.size() >= MAX_PATH || !ResolvesBelow(resolvedFolder, target)) return false;

  size_t length = wcslen(info.name);
  if (info.isFolder || info.name[length - 1] == L'\\') return EnsureFolder(target.c_str());
  // Entries of one folder come together: its parent is made once for them.
  const std::wstring parent = target.substr(0, target.rfind(L'\\'));
  if (!madeFolder || *madeFolder != parent) {
    if (!EnsureFolder(parent.c_str())) return false;
    if (madeFolder) *madeFolder = parent;
  }
  return CopyCurrentTo(target.c_str(), info);
}

// Goes on after a failure, so the remaining entries are still written. With the prefix "skin\" it
// takes "skin\a.png" and "skin\img\b.png" but not "skins\c.png". A destination that cannot be made
// fails the call only if an entry matches.
bool CUnzipper::ExtractFolder(const wchar_t* prefix, const wchar_t* destination) {
  if (!archive_ || !prefix) return false;
  // The walk starts at the prefix's own entry; without one nothing is extracted.
  if (!Locate(prefix)) return true;
  const wchar_t* folder = destination ? destination : outputFolder_;
  const bool folderMade = EnsureFolder(folder);
  const std::wstring resolvedFolder = ResolvedFolder(folder);
  std::wstring madeFolder;
  size_t prefixLength = wcslen(prefix);
  bool ok = true;
  for (;;) {
    UnzipEntryInfo info;
    if (GetCurrentInfo(&info)) {
      if (FolderPart(info.name).compare(0, prefixLength, prefix) == 0 &&
          !(folderMade && ExtractEntry(info, folder, resolvedFolder, &madeFolder)))
        ok = false;
    } else {
      // An entry that cannot be described fails the folder it belongs to.
      std::wstring name;
      if (!ReadCurrentName(&name) || FolderPart(name.c_str()).compare(0, prefixLength, prefix) == 0) ok = false;
    }
    int rc = unzGoToNextFile(archive_);
    if (rc != UNZ_OK) {
      if (rc != UNZ_END_OF_LIST_OF_FILE) ok = false;
      break;
    }
  }
  return ok;
}
