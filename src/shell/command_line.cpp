/*
 * Reads the server's command-line options and finds the folder of the running program.
 */
#include "shell/command_line.h"

namespace tervala {

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--data-dir" && i + 1 < argc) {
      line.dataDir = argv[++i];
    } else if (arg.starts_with("--data-dir=")) {
      // substr(11) skips the 11 characters of "--data-dir=".
      line.dataDir = arg.substr(11);
    } else {
      // The first unknown argument stops parsing, and the fields already set stay as they are.
      line.error = "unknown or incomplete argument: " + arg;
      return line;
    }
  }
  if (line.dataDir && line.dataDir->empty()) line.error = "--data-dir needs a folder";
  return line;
}

std::filesystem::path programFolder() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  // If /proc/self/exe cannot be read, the working directory is used instead.
  return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace tervala
