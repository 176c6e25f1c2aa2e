#pragma once
#include <filesystem>

namespace tervala {

class TForm1;

// Shows each tab in turn and saves the window's picture as
// <folder>/<n>-<tab>.png. False when a picture cannot be written.
bool saveScreenshots(TForm1& window, const std::filesystem::path& folder);

}  // namespace tervala
