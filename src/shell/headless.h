#pragma once
#include <filesystem>

namespace tervala {

// Runs the server without a window until SIGINT or SIGTERM; every log line is
// printed to stdout in UTF-8 as it is appended. Returns the exit status.
int runHeadless(const std::filesystem::path& dataFolder, const std::filesystem::path& programFolder);

}  // namespace tervala
