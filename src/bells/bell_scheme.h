#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace tervala {

// The blank value of an unset time field (and the first item of every grid cell).
inline const std::string kBlank = " ";

// The open bell scheme `shema`: ten lessons of 42 values, value 6 * (den - 1) + c
// holding field c (1..6) of weekday den (1 Monday .. 7 Sunday).
class BellScheme {
 public:
  static constexpr int kLessons = 10;
  static constexpr int kValues = 42;
  static constexpr int kFields = 6;
  static constexpr int kDays = 7;

  BellScheme() { clear(); }

  // Every value back to the blank.
  void clear();

  // Lesson 1..10, value index 1..42.
  std::string& at(int lesson, int index) { return values_[lesson - 1][index - 1]; }
  const std::string& at(int lesson, int index) const { return values_[lesson - 1][index - 1]; }
  // Field c (1..6) of a lesson on weekday den (1..7).
  std::string& field(int lesson, int den, int c) { return at(lesson, valueIndex(den, c)); }
  const std::string& field(int lesson, int den, int c) const { return at(lesson, valueIndex(den, c)); }

  static constexpr int valueIndex(int den, int c) { return kFields * (den - 1) + c; }

  friend bool operator==(const BellScheme&, const BellScheme&) = default;

 private:
  std::array<std::array<std::string, kValues>, kLessons> values_;
};

// Reads file lines: value k of lesson i is the text before the k-th ":" of line i;
// missing lines and values read as the empty text.
BellScheme parseScheme(const std::vector<std::string>& lines);
// The ten file lines, every value followed by ":".
std::vector<std::string> schemeLines(const BellScheme& scheme);

// The save normalisation of all seven weekdays: a lesson without an end hour is
// dropped with the break before it, a weekday whose lesson 1 lacks its start or
// end minute is blanked whole, and the break of lesson 10 becomes empty.
void normaliseForSave(BellScheme& scheme);

// `LoadShema`: reads the scheme file into `scheme`; a missing file leaves it as
// it was and gives false. Throws FileError when the file cannot be read.
bool LoadShema(const std::filesystem::path& file, BellScheme& scheme);
// `CreateNewShema`: creates or truncates the file with ten all-blank lines.
void CreateNewShema(const std::filesystem::path& file);
// Rewrites the file from `scheme`.
void writeShema(const std::filesystem::path& file, const BellScheme& scheme);

}  // namespace tervala
