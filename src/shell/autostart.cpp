#include "shell/autostart.h"

#include <cstdlib>
#include <system_error>

#include "common/file_io.h"

namespace tervala {
namespace {

// An absolute folder from the environment, or nothing.
std::filesystem::path envFolder(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

// One argument of Exec, always quoted: inside the quotes " ` $ \ take a
// backslash, and a literal % is written %%.
std::string quoteArgument(const std::string& arg) {
  std::string out = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

// A value of string type: backslash, newline, tab and CR are escaped.
std::string escapeValue(const std::string& value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::filesystem::path userAutostartDir() {
  if (auto config = envFolder("XDG_CONFIG_HOME"); !config.empty()) return config / "autostart";
  if (auto home = envFolder("HOME"); !home.empty()) return home / ".config" / "autostart";
  return {};
}

std::filesystem::path currentProgramFile() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

std::string autostartEntryName(const std::filesystem::path& programFile) {
  return programFile.filename().string() + ".desktop";
}

std::string autostartEntry(const std::filesystem::path& programFile, const std::filesystem::path& dataDir) {
  // The session starts us in the home folder, so both paths are made absolute.
  std::error_code ignored;
  const std::string program = std::filesystem::absolute(programFile, ignored).string();
  const std::string data = std::filesystem::absolute(dataDir, ignored).string();
  const std::string exec = quoteArgument(program) + " --data-dir " + quoteArgument(data);
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Tervala Server\n"
         "Comment=School information server\n"
         "Exec=" + escapeValue(exec) + "\n"
         "Path=" + escapeValue(data) + "\n"
         "Icon=tervala-server\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

void applyAutostart(bool on, const std::filesystem::path& programFile, const std::filesystem::path& dataDir,
                    const std::filesystem::path& autostartDir) noexcept {
  try {
    const std::string name = autostartEntryName(programFile);
    std::error_code ignored;
    if (!on) {
      if (!autostartDir.empty()) std::filesystem::remove(autostartDir / name, ignored);
      return;
    }
    try {
      writeFileAtomic(dataDir / name, autostartEntry(programFile, dataDir));
    } catch (const FileError&) {
      // As with a shortcut that cannot be made: the copy below still runs.
    }
    if (autostartDir.empty()) return;
    std::filesystem::create_directories(autostartDir, ignored);
    std::filesystem::copy_file(dataDir / name, autostartDir / name, std::filesystem::copy_options::none, ignored);
  } catch (...) {
    // Autostart never reports to the administrator.
  }
}

void applyAutostart(bool on, const std::filesystem::path& programFile, const std::filesystem::path& dataDir) noexcept {
  try {
    applyAutostart(on, programFile, dataDir, userAutostartDir());
  } catch (...) {
  }
}

}  // namespace tervala
