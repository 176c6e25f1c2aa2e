#pragma once
#include <filesystem>
#include <string>

namespace tervala {

// The announcement ("news") and note ("zametki") stores: adr/<folder>/data.ini,
// one record per line, eight fields each ended by `simv`, windows-1251, CR LF.
// A store ends at its first empty line; every rewrite drops what followed it.
//
// The stores keep no state in memory. The caller holds the server-wide lock
// (ServerState::mutex) around every call, so that a read-modify-write is never
// interleaved with another one. Failures are FileError exceptions; a rewrite
// goes through writeFileAtomic, so a failed write leaves the old file.

inline constexpr const char* kNewsFolder = "news";
inline constexpr const char* kNotesFolder = "zametki";

std::filesystem::path storePath(const std::filesystem::path& adr, const std::string& nam_papka);

// Appends `text`, a complete record line, as the newest record.
void DobObjav(const std::filesystem::path& adr, const std::string& text, const std::string& nam_papka);

// Deletes (redakt 0) or edits (redakt 1) the author's records that begin with
// the key in `soobs`. For a delete `soobs` is the key; for an edit it is the
// key (fields 1 to 5 with their separators) followed by the new text part.
// A delete with an empty key, or an edit whose `soobs` holds fewer than five
// separators, is ignored: it would otherwise match every record of the author.
void DelRedaktNews(const std::filesystem::path& adr, const std::string& login,
                   const std::string& password, const std::string& soobs,
                   const std::string& nam_papka, int redakt);

// The reversible scrambling of the author's login and password in a record:
// every character's code in upper-case hexadecimal (at least two digits),
// each digit replaced by its letter of a fixed table.
std::string StrToHex(const std::string& source);
// Letters outside the table are dropped; digit pairs become characters and a
// last unpaired digit is ignored.
std::string HexToStr(const std::string& hex);

// The table: the letter of hexadecimal digit i is kScrambleLetters[i].
inline constexpr char kScrambleLetters[] = "qwertyuiopasdfgh";

}  // namespace tervala
