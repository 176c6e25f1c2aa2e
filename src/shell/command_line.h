#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace tervala {

struct CommandLine {
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  std::string error;  // non-empty when the arguments are not understood
};

CommandLine parseCommandLine(int argc, const char* const* argv);
// The folder of the running program file.
std::filesystem::path programFolder();

}  // namespace tervala
