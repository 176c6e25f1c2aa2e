#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tervala {

// True when Qt can open a window here: a display is named, or a platform is chosen.
bool displayAvailable();

struct WindowOptions {
  std::filesystem::path dataFolder;
  std::filesystem::path programFolder;
  // Save a picture of each tab into this folder and end, instead of running.
  std::optional<std::filesystem::path> screenshotFolder;
  // Arguments not understood: printed, and the program ends.
  std::string error;
};

// Reads the options from the arguments Qt leaves over.
using WindowArguments = std::function<WindowOptions(int& argc, char** argv)>;

// The program with its window, from start-up to closing; `argc`/`argv` go to
// Qt first. Returns the exit status.
int runWindow(int& argc, char** argv, const WindowArguments& arguments);

}  // namespace tervala
