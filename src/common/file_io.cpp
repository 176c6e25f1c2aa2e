/*
 * Reads files whole or as CR LF lines, and replaces them atomically through a uniquely named
 * temporary file in the same folder. Every failure becomes a FileError, whose text describe builds
 * from an action, the quoted path and the errno text.
 */
#include "common/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tervala {
namespace {

std::string describe(const std::string& action, const std::filesystem::path& path, int error) {
  return action + " \"" + path.string() + "\": " + std::strerror(error);
}

void writeAll(int fd, const std::string& bytes, const std::filesystem::path& path) {
  size_t done = 0;
  // write may store fewer bytes than asked, so the loop resumes at the first unwritten byte; an
  // interrupted call is retried.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError(describe("Cannot write file", path, errno));
    done += static_cast<size_t>(n);
  }
}

std::filesystem::path temporaryName(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  auto name = path;
  // The process id plus a shared atomic counter keeps names distinct across processes and across
  // concurrent threads.
  name += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  return name;
}

}  // namespace

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(describe("Cannot open file", path, errno));
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw FileError(describe("Cannot read file", path, errno));
  return content.str();
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
  const std::string content = readFile(path);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    size_t stop = end;
    // Only a CR right before the LF is dropped. "a\r\nb" gives "a" and "b", "a\n\n" gives "a" and
    // "", and a final LF adds no empty line.
    if (stop > start && content[stop - 1] == '\r') --stop;
    lines.push_back(content.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> untilEmptyLine(std::vector<std::string> lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      lines.resize(i);
      break;
    }
  }
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

void writeFileAtomic(const std::filesystem::path& path, const std::string& bytes) {
  const auto temp = temporaryName(path);
  // O_EXCL makes creation fail instead of reusing a leftover file of the same name.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) throw FileError(describe("Cannot create file", path, errno));
  try {
    writeAll(fd, bytes, path);
    // fsync runs before the rename, so the data reaches the disk before the name points at it.
    if (::fsync(fd) != 0) throw FileError(describe("Cannot write file", path, errno));
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    // errno is saved first because unlink may overwrite it.
    const int error = errno;
    ::unlink(temp.c_str());
    throw FileError(describe("Cannot write file", path, error));
  }
}

void writeLinesAtomic(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  writeFileAtomic(path, joinLines(lines));
}

}  // namespace tervala
