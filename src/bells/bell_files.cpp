/*
 * Maps scheme names to their files in the bell folder and decides whether a name can be used for a
 * new file. `nameProblem` checks only the text. `namesListFile` and `fileTaken` ask the file
 * system whether two names reach the same file, which catches names that differ only in letter
 * case on a case-insensitive file system.
 */
#include "bells/bell_files.h"

#include "bells/bell_messages.h"
#include "common/cp1251.h"

namespace tervala {
namespace {

// A file name holds at most 255 bytes; the atomic writer adds a temporary
// suffix to the scheme's file name, so leave it room.
constexpr size_t kMaxFileNameBytes = 255 - 32;

}  // namespace

std::filesystem::path BellFiles::schemeFile(const std::string& name) const {
  // The name is converted from windows-1251 to UTF-8 for the disk, so "a" maps to folder /
  // "a.ini".
  return folder_ / (cp1251ToUtf8(name) + ".ini");
}

std::optional<std::string> BellFiles::nameProblem(const std::string& name) {
  for (const unsigned char ch : name) {
    // Rejects control bytes, DEL, both slashes and the colon; bytes 0x80 and above (windows-1251
    // letters) pass.
    if (ch < 0x20 || ch == 0x7f || ch == '/' || ch == '\\' || ch == ':') return bellmsg::badCharacters();
  }
  // Any pair of dots is refused, e.g. "a..b" as well as "..".
  if (name.find("..") != std::string::npos) return bellmsg::badCharacters();
  const std::string onDisk = cp1251ToUtf8(name);
  // A name whose UTF-8 form does not convert back to the same bytes is refused.
  if (utf8ToCp1251(onDisk) != name) return bellmsg::badCharacters();
  // The 4 bytes are ".ini", so the UTF-8 form may take at most 219 bytes, for example about 109
  // Cyrillic letters at two bytes each.
  if (onDisk.size() + 4 > kMaxFileNameBytes) return bellmsg::tooLong();
  return std::nullopt;
}

bool BellFiles::sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // With the error_code overload, a path that does not exist gives false instead of throwing.
  return std::filesystem::equivalent(a, b, error);
}

bool BellFiles::namesListFile(const std::string& name) const {
  // The exact name "spisok" is refused without asking the disk; other spellings only when both
  // files exist and are one file.
  return name == kListName || sameFile(schemeFile(name), listFile());
}

bool BellFiles::fileTaken(const std::string& name, const std::vector<std::string>& schemes) const {
  const auto file = schemeFile(name);
  for (const auto& scheme : schemes) {
    // An exact match with `name` is not counted; only a different name reaching the same file
    // counts.
    if (scheme != name && sameFile(file, schemeFile(scheme))) return true;
  }
  return false;
}

}  // namespace tervala
