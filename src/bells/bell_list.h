#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tervala {

// The contents of the bell list "zvonok\spisok.ini": the four texts for clients
// (`zakonch1` .. `zakonch4`) and the scheme names in list order.
struct BellList {
  static constexpr size_t kMaxSchemes = 10;
  std::array<std::string, 4> zakonch;  // zakonch1 .. zakonch4
  std::vector<std::string> schemes;
};

// The default of text `zakonch[i]` (i = 0..3).
std::string defaultZakonch(size_t i);
// Empty texts replaced by their defaults.
void fillDefaults(BellList& list);

// Reads the file: lines 1, 2, 4, 5 are the texts (empty ones take their
// defaults), lines 3 and 6 are skipped, the non-empty lines of 7 to 16 are the
// schemes. A missing file gives nothing. Throws FileError when unreadable.
std::optional<BellList> readBellList(const std::filesystem::path& file);
// The file lines: the texts (defaults for empty ones), "---" in lines 3 and 6,
// then every scheme name.
std::vector<std::string> bellListLines(const BellList& list);

}  // namespace tervala
