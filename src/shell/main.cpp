/*
 * Chooses between console mode and the window. "--headless" is checked before any parsing, and
 * without it a display must be available. In console mode the arguments are parsed here and errors
 * exit with status 2. In window mode Qt removes its own options first; the callback then removes
 * "--screenshot DIR" and parses the rest into WindowOptions, which carries any error to the window
 * instead.
 */
#include <cstring>
#include <iostream>
#include <optional>
#include <vector>

#include "gui/window_program.h"
#include "shell/command_line.h"
#include "shell/headless.h"

namespace {

// Takes "--screenshot DIR" out of the arguments (an option of the window only).
std::optional<std::filesystem::path> takeScreenshotOption(int& argc, char** argv) {
  std::optional<std::filesystem::path> folder;
  // argv is compacted in place: kept arguments are shifted down over the removed ones.
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      folder = argv[++i];
    } else {
      argv[out++] = argv[i];
    }
  }
  argc = out;
  // Restores the null terminator that argv has at argv[argc].
  argv[argc] = nullptr;
  return folder;
}

bool hasHeadless(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const char* const usage = "usage: tervala-server [--headless] [--data-dir DIR]\n";
  const bool headless = hasHeadless(argc, argv);
  // With no display and no "--headless", the program exits with status 1 before anything else is
  // set up.
  if (!headless && !tervala::displayAvailable()) {
    std::cerr << "tervala-server: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset);\n"
                 "run the server without a window: tervala-server --headless [--data-dir DIR]\n";
    return 1;
  }
  const auto program = tervala::programFolder();
  if (headless) {
    const auto line = tervala::parseCommandLine(argc, argv);
    if (!line.error.empty()) {
      std::cerr << "tervala-server: " << line.error << "\n" << usage;
      // Bad arguments in console mode give exit status 2 after the usage line.
      return 2;
    }
    // The data folder defaults to the program folder and is made absolute against the current
    // directory.
    return tervala::runHeadless(std::filesystem::absolute(line.dataDir.value_or(program)), program);
  }
  // Qt takes its own options (-platform, ...) out of the arguments first.
  return tervala::runWindow(argc, argv, [&](int& count, char** args) {
    tervala::WindowOptions options;
    // "--screenshot" must be removed first, since parseCommandLine would reject it as unknown.
    options.screenshotFolder = takeScreenshotOption(count, args);
    const auto line = tervala::parseCommandLine(count, args);
    if (!line.error.empty()) {
      // In window mode the error goes back through the options rather than being printed here.
      options.error = line.error + "\n" + usage;
      return options;
    }
    options.programFolder = program;
    options.dataFolder = std::filesystem::absolute(line.dataDir.value_or(program));
    return options;
  });
}
