/*
 * Makes a uniquely named folder with `mkdtemp` and removes it with all its contents on
 * destruction. It also has binary whole-file write and read helpers that throw when the file
 * cannot be opened.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tervala::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tervala-test-XXXXXX").string();
  // `mkdtemp` replaces the X characters in place, so `pattern` then holds the created path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner permissions are restored first so a test that stripped the folder's rights does not
  // block removal; errors are ignored so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  out << bytes;
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace tervala::testing
