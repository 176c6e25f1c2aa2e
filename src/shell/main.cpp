#include <iostream>

#include "shell/command_line.h"
#include "shell/headless.h"

int main(int argc, char** argv) {
  const auto line = tervala::parseCommandLine(argc, argv);
  if (!line.error.empty()) {
    std::cerr << "tervala-server: " << line.error << "\nusage: tervala-server --headless [--data-dir DIR]\n";
    return 2;
  }
  if (!line.headless) {
    std::cerr << "tervala-server: the window is not available in this build yet; "
                 "run the server with --headless [--data-dir DIR]\n";
    return 1;
  }
  const auto program = tervala::programFolder();
  const auto data = std::filesystem::absolute(line.dataDir.value_or(program));
  return tervala::runHeadless(data, program);
}
