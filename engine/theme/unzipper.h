// CUnzipper: the theme package's zip layer over minizip.
#pragma once
#include <windows.h>
#include <string>

// What the central directory says of the current entry.
struct UnzipEntryInfo {
  wchar_t name[MAX_PATH + 1];  // ANSI code page, "/" turned into "\"
  wchar_t comment[255];
  DWORD versionMadeBy;
  DWORD versionNeeded;
  DWORD flags;
  DWORD compressionMethod;
  DWORD dosDateTime;  // date in the high word, time in the low word
  DWORD crc;
  DWORD compressedSize;
  DWORD uncompressedSize;
  DWORD internalAttributes;
  DWORD externalAttributes;
  int isFolder;
};

class CUnzipper {
 public:
  CUnzipper();
  virtual ~CUnzipper();
  CUnzipper(const CUnzipper&) = delete;
  CUnzipper& operator=(const CUnzipper&) = delete;

  bool Open(const wchar_t* path);
  bool Close();
  // Makes the entry of that name current: case-insensitive, "\" matches "/".
  bool Locate(const wchar_t* name);
  bool GetCurrentInfo(UnzipEntryInfo* info);
  // Reads the whole current entry, which must hold exactly size bytes and
  // pass its CRC check.
  bool ReadCurrent(BYTE* data, int size);
  bool MoveNext();
  // Writes the current entry below destination (null: the output folder).
  // Names that would leave destination are refused; a failed file is removed.
  bool ExtractCurrent(const wchar_t* destination);
  // Extracts the entries whose folder begins with prefix, starting at the
  // prefix's own entry; false when any of them failed.
  bool ExtractFolder(const wchar_t* prefix, const wchar_t* destination);

  bool IsOpen() const { return archive_ != nullptr; }
  const wchar_t* OutputFolder() const { return outputFolder_; }

 private:
  // Writes the current entry to target; a failed file is removed.
  bool CopyCurrentTo(const wchar_t* target, const UnzipEntryInfo& info);
  // Writes the current entry, described by info, below folder (which exists;
  // resolvedFolder is its resolved form). madeFolder, when given, names the
  // last folder made, so that the entries of one folder make it once.
  bool ExtractEntry(const UnzipEntryInfo& info, const wchar_t* folder, const std::wstring& resolvedFolder,
                    std::wstring* madeFolder);
  // The current entry's name, cut to what the record holds.
  bool ReadCurrentName(std::wstring* name);

  void* archive_ = nullptr;
  wchar_t outputFolder_[MAX_PATH + 1];
};

bool EnsureFolder(const wchar_t* path);
bool EnsureParentFolder(const wchar_t* filePath);
bool SetFileTimeFromDos(const wchar_t* path, DWORD dosDateTime);
// An entry name that stays below the folder it is extracted to: not empty,
// no drive or colon, no leading backslash, no ".." step, no step that names a
// device (CON, NUL, COM1, ...).
bool IsContainedEntryName(const wchar_t* name);
