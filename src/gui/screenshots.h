#pragma once
#include <filesystem>

namespace tervala {

class TForm1;
class TForm3;

// Shows each tab in turn and saves the window's picture as
// <folder>/<n>-<tab>.png, then opens the moderation window on the
// announcements and saves it as <folder>/5-moderation.png. False when a
// picture cannot be written.
bool saveScreenshots(TForm1& window, TForm3& moderation, const std::filesystem::path& folder);

}  // namespace tervala
