/*
 * Reads and rewrites the line-per-record stores at adr/<folder>/data.ini, and scrambles author
 * credentials for those records. DobObjav and DelRedaktNews each read the whole store through
 * readStore, change the vector of lines and write it back with writeLinesAtomic. Nothing is kept
 * between calls. DelRedaktNews finds a record by its key prefix together with fields 3 and 4,
 * which must equal the caller's login and password as scrambled by StrToHex. HexToStr reads
 * scrambled text back as digit pairs through characterOf.
 */
#include "content/board_store.h"

#include <vector>

#include "common/cp1251.h"
#include "common/fields.h"
#include "common/file_io.h"

namespace tervala {
namespace {

// An edit's key is this many leading fields, each closed by simv; afterKey counts exactly this
// many separators.
constexpr size_t kKeyFields = 5;

std::vector<std::string> readStore(const std::filesystem::path& path) {
  // A missing store reads as no records, so the first DobObjav creates the file.
  if (!std::filesystem::exists(path)) return {};
  return untilEmptyLine(readLines(path));
}

// Field `number` (from 1) of a record line, cut by the usual rule: a field
// with no separator after it reads as empty.
std::string recordField(std::string line, int number) {
  std::string field;
  // Each cutField call strips the leading field from the local copy, so the value left after
  // `number` cuts is that field; for example, number 3 yields the third field.
  for (int i = 0; i < number; ++i) field = cutField(line, simv);
  return field;
}

bool isAuthorsRecord(const std::string& line, const std::string& key, const std::string& hexLogin,
                     const std::string& hexPassword) {
  // All three checks must pass, so only records that carry the caller's own scrambled login and
  // password are touched.
  return line.starts_with(key) && recordField(line, 3) == hexLogin &&
         recordField(line, 4) == hexPassword;
}

// The position just after the fifth separator, or npos when there are fewer.
size_t afterKey(const std::string& soobs) {
  // Example, writing | for simv: in "a|b|c|d|e|txt" the fifth separator is at index 9, so the
  // result is 10 and the key is "a|b|c|d|e|".
  size_t pos = 0;
  for (size_t n = 0; n < kKeyFields; ++n) {
    pos = soobs.find(simv, pos);
    if (pos == std::string::npos) return pos;
    ++pos;
  }
  return pos;
}

// The Unicode code of a windows-1251 byte, as the client sees the character.
char32_t codeOf(char byte) {
  // Round-trips the byte through UTF-8 and strips the prefix bits of the one-, two- or three-byte
  // sequence; for example, 'A' gives 0x41.
  const std::string utf8 = cp1251ToUtf8(std::string(1, byte));
  const auto b = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  if (utf8.size() == 1) return b(0);
  if (utf8.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

std::string characterOf(unsigned code) {
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  // Codes from 0x80 are built as a two-byte UTF-8 sequence and then converted to windows-1251.
  const std::string utf8{static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
  return utf8ToCp1251(utf8);
}

int digitOfLetter(char letter) {
  const std::string_view table(kScrambleLetters);
  const auto pos = table.find(letter);
  // -1 marks a letter outside the table, which HexToStr drops.
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

}  // namespace

std::filesystem::path storePath(const std::filesystem::path& adr, const std::string& nam_papka) {
  return adr / nam_papka / "data.ini";
}

void DobObjav(const std::filesystem::path& adr, const std::string& text, const std::string& nam_papka) {
  const auto path = storePath(adr, nam_papka);
  auto lines = readStore(path);
  lines.push_back(text);
  writeLinesAtomic(path, lines);
}

void DelRedaktNews(const std::filesystem::path& adr, const std::string& login,
                   const std::string& password, const std::string& soobs,
                   const std::string& nam_papka, int redakt) {
  const bool edit = redakt == 1;
  // For an edit the key ends after the fifth separator; for a delete the whole of soobs is the
  // key.
  const size_t keyEnd = edit ? afterKey(soobs) : soobs.size();
  if (soobs.empty() || keyEnd == std::string::npos) return;
  const auto path = storePath(adr, nam_papka);
  if (!std::filesystem::exists(path)) return;

  const std::string key = soobs.substr(0, keyEnd);
  const std::string newText = soobs.substr(keyEnd);
  const std::string hexLogin = StrToHex(login);
  const std::string hexPassword = StrToHex(password);
  std::vector<std::string> kept;
  for (const auto& line : readStore(path)) {
    if (!isAuthorsRecord(line, key, hexLogin, hexPassword)) {
      kept.push_back(line);
    } else if (edit) {
      // The record is rebuilt as key, old field 6, new text and old field 8, so field 7 is
      // replaced by the text taken from soobs.
      kept.push_back(key + recordField(line, 6) + simv + newText + recordField(line, 8) + simv);
    }
  }
  // The store is rewritten even when no record matched.
  writeLinesAtomic(path, kept);
}

std::string StrToHex(const std::string& source) {
  std::string out;
  for (const char c : source) {
    std::string letters;
    char32_t code = codeOf(c);
    // Letters are prepended from the lowest hex digit upward, and the loop runs until at least two
    // exist; for example, 0x5 gives table[0] then table[5], and 0x41 gives table[4] then table[1].
    do {
      letters.insert(letters.begin(), kScrambleLetters[code & 0xF]);
      code >>= 4;
    } while (code != 0 || letters.size() < 2);
    out += letters;
  }
  return out;
}

std::string HexToStr(const std::string& hex) {
  std::vector<int> digits;
  for (const char c : hex) {
    const int digit = digitOfLetter(c);
    if (digit >= 0) digits.push_back(digit);
  }
  std::string out;
  // Each pair of table indices forms one byte value, high digit first; for example, indices 4 and
  // 1 give 0x41.
  for (size_t i = 0; i + 1 < digits.size(); i += 2) out += characterOf(static_cast<unsigned>(digits[i] * 16 + digits[i + 1]));
  return out;
}

}  // namespace tervala
