#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tervala {

// An I/O failure; the message names the file and reads well in a message box.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole file as bytes; throws FileError when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// The file's lines without their CR LF (a last line without LF counts).
std::vector<std::string> readLines(const std::filesystem::path& path);
// The lines before the first empty one.
std::vector<std::string> untilEmptyLine(std::vector<std::string> lines);
// Each line followed by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

// Replaces the file whole: a temporary file in the same folder is written,
// fsynced and renamed over the target, so a reader sees the old or the new
// content, never a part. Throws FileError.
void writeFileAtomic(const std::filesystem::path& path, const std::string& bytes);
void writeLinesAtomic(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tervala
