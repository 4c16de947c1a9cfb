// A fixed-seed generator of theme packages and theme texts, and the ways it
// spoils them: zip bytes cut, flipped, given huge sizes or wrong CRCs; theme
// XML cut or garbled, odd rectangles and percentages, deep and wide trees,
// broken scripts, entry names that try to leave the unzip folder.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

namespace fuzz {

// A small deterministic generator (the same cases on every machine).
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
  template <class T>
  const T& Pick(const std::vector<T>& items) { return items[Below(static_cast<uint32_t>(items.size()))]; }

 private:
  uint32_t state_;
};

struct Entry {
  std::string name;  // "/" between folders; a trailing "/" makes a folder
  std::string bytes;
  bool deflate = true;
};

// The entries of a sound package: theme.xml, main.js, an image, and the
// folder "fz/" with files of its own.
std::vector<Entry> SoundEntries(const std::string& themeXml);
std::string SoundThemeXml();

// The package's bytes (written through minizip) or empty on failure.
std::string WriteZip(const std::wstring& path, const std::vector<Entry>& entries);

// Zip byte mutations.
std::string Truncate(Random& r, std::string zip);
std::string FlipBytes(Random& r, std::string zip);
std::string HugeSizes(Random& r, std::string zip);  // 0xFFFFFFFF and other huge sizes
std::string BadCrc(Random& r, std::string zip);

// Theme text mutations.
std::string GarbleXml(Random& r, std::string xml);
std::string OddGeometryXml(Random& r);
std::string DeepXml(Random& r);
std::string WideXml(Random& r);
std::string BrokenScript(Random& r);

// Names below "fz/" that would leave the folder, or are devices, streams or
// too long; those that lead to a file end in a name that starts with "fzout".
std::vector<std::string> EscapingNames();
// Odd names that still stay below the folder.
std::vector<std::string> OddButContainedNames();

}  // namespace fuzz
