/*
 * Holds one bell scheme as ten lessons of 42 text values and converts it to and from the ten lines
 * of its file, with values separated by ':'. `normaliseForSave` tidies all seven weekdays before
 * `writeShema` writes them. Writing goes through `writeLinesAtomic`, and `CreateNewShema` writes a
 * default-built scheme whose values are all `kBlank`.
 */
#include "bells/bell_scheme.h"

#include "common/fields.h"
#include "common/file_io.h"

namespace tervala {

void BellScheme::clear() {
  for (auto& lesson : values_) lesson.fill(kBlank);
}

BellScheme parseScheme(const std::vector<std::string>& lines) {
  BellScheme scheme;
  for (int lesson = 1; lesson <= BellScheme::kLessons; ++lesson) {
    // A missing line parses as the empty text, so each of its 42 values is empty rather than
    // `kBlank`.
    std::string work = lesson <= static_cast<int>(lines.size()) ? lines[lesson - 1] : std::string();
    for (int k = 1; k <= BellScheme::kValues; ++k) scheme.at(lesson, k) = cutField(work, ':');
  }
  return scheme;
}

std::vector<std::string> schemeLines(const BellScheme& scheme) {
  std::vector<std::string> lines;
  for (int lesson = 1; lesson <= BellScheme::kLessons; ++lesson) {
    std::string line;
    // Each value is followed by ':', 42 per line, even when the value is empty.
    for (int k = 1; k <= BellScheme::kValues; ++k) line += scheme.at(lesson, k) + ":";
    lines.push_back(std::move(line));
  }
  return lines;
}

void normaliseForSave(BellScheme& scheme) {
  for (int den = 1; den <= BellScheme::kDays; ++den) {
    for (int lesson = 2; lesson <= BellScheme::kLessons; ++lesson) {
      // For lessons 2..10, a blank end hour (field 3) blanks the whole lesson and the previous
      // lesson's break (field 6); lesson 1 is handled below.
      if (scheme.field(lesson, den, 3) != kBlank) continue;
      for (int c = 1; c <= BellScheme::kFields; ++c) scheme.field(lesson, den, c) = kBlank;
      scheme.field(lesson - 1, den, 6) = kBlank;
    }
  }
  for (int den = 1; den <= BellScheme::kDays; ++den) {
    // Lesson 1 needs its start hour, start minute and end minute (fields 1, 2, 4); lacking any of
    // them, all ten lessons of that weekday are blanked.
    if (scheme.field(1, den, 1) != kBlank && scheme.field(1, den, 2) != kBlank &&
        scheme.field(1, den, 4) != kBlank) {
      continue;
    }
    for (int lesson = 1; lesson <= BellScheme::kLessons; ++lesson) {
      for (int c = 1; c <= BellScheme::kFields; ++c) scheme.field(lesson, den, c) = kBlank;
    }
  }
  // Lesson 10's break becomes the empty text, not `kBlank`.
  for (int den = 1; den <= BellScheme::kDays; ++den) scheme.field(BellScheme::kLessons, den, 6).clear();
}

bool LoadShema(const std::filesystem::path& file, BellScheme& scheme) {
  if (!std::filesystem::exists(file)) return false;
  scheme = parseScheme(readLines(file));
  return true;
}

void CreateNewShema(const std::filesystem::path& file) { writeShema(file, BellScheme()); }

void writeShema(const std::filesystem::path& file, const BellScheme& scheme) {
  writeLinesAtomic(file, schemeLines(scheme));
}

}  // namespace tervala
