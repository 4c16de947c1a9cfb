// CUnzipper::ExtractFolder of a package of 500 files (about 20 MB, deflated)
// against minizip's own walk of the same entries to files with the same
// buffer size, in the same run.
#include <windows.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "bench_util.h"
#include "unzip.h"
#include "unzipper.h"

namespace {

// Each round empties both output folders, times PlainMinizip and then Ours on one package, and
// keeps the quotient of the two times, so a slow spell of the machine tends to weigh on both sides
// of a ratio. RemoveTree stays outside the timed spans. The results of all extractions, the
// warm-up round's included, are folded into one flag, which decides the exit code together with
// the median ratio.
const int kChunk = 2048;  // the buffer CUnzipper copies with

// Goes depth first, because RemoveDirectoryW removes nothing but an empty folder. A folder that
// does not exist, as on a first run, fails both calls and is simply passed over.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = data.cFileName;
      // Following "." would recurse into this same folder, and ".." would climb out and delete its
      // parent's content.
      if (name == L"." || name == L"..") continue;
      std::wstring path = folder + L"\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
      else DeleteFileW(path.c_str());
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

// Every entry to a file below destination: folders made as their entries
// come, files written chunk by chunk.
bool PlainMinizip(const std::string& package, const std::string& destination) {
  unzFile zip = unzOpen(package.c_str());
  if (!zip) return false;
  CreateDirectoryA(destination.c_str(), nullptr);
  bool ok = true;
  char chunk[kChunk];
  for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    unz_file_info info;
    char name[MAX_PATH];
    if (unzGetCurrentFileInfo(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) {
      ok = false;
      break;
    }
    std::string target = destination + "\\" + name;
    // Zip entries separate folders with '/'. An entry "data/" becomes a target ending in "data\",
    // and that trailing backslash is what marks it as a folder below.
    for (char& c : target)
      if (c == '/') c = '\\';
    if (target.back() == '\\') {
      CreateDirectoryA(target.c_str(), nullptr);
      continue;
    }
    HANDLE file = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be created or opened marks the run as failed but the walk goes on, while
    // an unreadable entry header above ends it.
    if (file == INVALID_HANDLE_VALUE || unzOpenCurrentFile(zip) != UNZ_OK) {
      ok = false;
      if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
      continue;
    }
    int n;
    while ((n = unzReadCurrentFile(zip, chunk, sizeof(chunk))) > 0) {
      DWORD written = 0;
      WriteFile(file, chunk, n, &written, nullptr);
    }
    // n is 0 at the end of the data and negative on a read error. minizip reports a checksum
    // mismatch from unzCloseCurrentFile, so its result counts too.
    if (n < 0 || unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    CloseHandle(file);
  }
  unzClose(zip);
  return ok;
}

bool Ours(const std::wstring& package, const std::wstring& destination) {
  CUnzipper zip;
  return zip.Open(package.c_str()) && zip.ExtractFolder(L"data\\", destination.c_str());
}

}  // namespace

int main() {
  const std::wstring folder = ExeFolder() + L"bench\\";
  const std::wstring package = folder + L"extract.zip";
  const std::wstring oursOut = folder + L"extract-ours", plainOut = folder + L"extract-minizip";
  char narrowPackage[MAX_PATH], narrowPlain[MAX_PATH];
  // minizip and the A calls take narrow paths, so both are converted to the ANSI code page. The
  // length -1 makes the conversion include the terminator.
  WideCharToMultiByte(CP_ACP, 0, package.c_str(), -1, narrowPackage, MAX_PATH, nullptr, nullptr);
  WideCharToMultiByte(CP_ACP, 0, plainOut.c_str(), -1, narrowPlain, MAX_PATH, nullptr, nullptr);

  bool ok = true;
  std::vector<double> ours, plain, ratios;
  const int rounds = 5;
  for (int i = 0; i <= rounds; ++i) {  // the first round warms the file cache
    RemoveTree(oursOut);
    RemoveTree(plainOut);
    double start = Now();
    // The extraction stands left of &&, so it runs and is timed even after an earlier failure.
    ok = PlainMinizip(narrowPackage, narrowPlain) && ok;
    const double p = Now() - start;
    start = Now();
    ok = Ours(package, oursOut) && ok;
    const double o = Now() - start;
    if (i == 0) continue;
    ours.push_back(o);
    plain.push_back(p);
    ratios.push_back(o / p);
  }
  RemoveTree(oursOut);
  RemoveTree(plainOut);
  const double ratio = Median(ratios);
  printf("ExtractFolder of 500 files (20 MB): %.1f ms; minizip to files: %.1f ms (medians of %d rounds)%s\n",
         Median(ours) * 1000, Median(plain) * 1000, rounds, ok ? "" : " (EXTRACTION FAILED)");
  printf("ratio: %.2f (ExtractFolder against minizip; goal: at most 1.2)\n", ratio);
  return ok && ratio <= 1.2 ? 0 : 1;
}
