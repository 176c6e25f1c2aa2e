#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tervala {

// Where the bell files live: `adr` / `dir_spis`. Scheme names are windows-1251
// in the core; on disk a scheme file is named by its UTF-8 form + ".ini".
class BellFiles {
 public:
  static constexpr const char* kDirSpis = "zvonok";
  static constexpr const char* kListName = "spisok";

  explicit BellFiles(std::filesystem::path adr) : folder_(std::move(adr) / kDirSpis) {}

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path listFile() const { return folder_ / (std::string(kListName) + ".ini"); }
  std::filesystem::path schemeFile(const std::string& name) const;

  // Why `name` cannot name a scheme file, as the message shown to the
  // administrator; nothing when it can. Checks the text only.
  static std::optional<std::string> nameProblem(const std::string& name);
  // Whether the file of `name` is the bell list's file (a file system that
  // ignores letter case maps "SPISOK" there too).
  bool namesListFile(const std::string& name) const;
  // Whether the file of `name` is already the file of another of `schemes`
  // (names differing only in case, on a file system that ignores case).
  bool fileTaken(const std::string& name, const std::vector<std::string>& schemes) const;

  // Whether both paths exist and are one file.
  static bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

 private:
  std::filesystem::path folder_;
};

}  // namespace tervala
