/*
 * Saves pictures of the main window's first four tabs and of the moderation window as PNG files,
 * reporting each failed write on stderr.
 */
#include "gui/screenshots.h"

#include <QCoreApplication>
#include <QPixmap>
#include <cstdio>

#include "gui/main_window.h"
#include "gui/moderation_window.h"

namespace tervala {
namespace {

bool savePicture(QWidget& widget, const std::filesystem::path& file) {
  // Lets pending layout and paint events run, so the grab shows the newly selected page.
  QCoreApplication::processEvents();
  if (widget.grab().save(QString::fromStdString(file.string()), "PNG")) return true;
  std::fprintf(stderr, "tervala-server: cannot write %s\n", file.c_str());
  return false;
}

}  // namespace

bool saveScreenshots(TForm1& window, TForm3& moderation, const std::filesystem::path& folder) {
  static const char* const kNames[] = {"server", "bells", "users", "settings"};
  std::error_code error;
  // A folder that cannot be created is not reported here; it shows up as failed saves.
  std::filesystem::create_directories(folder, error);
  window.show();
  bool ok = true;
  for (int i = 0; i < window.pageControl()->count() && i < 4; ++i) {
    window.pageControl()->setCurrentIndex(i);
    // savePicture is called first, so every tab is still saved after an earlier failure.
    ok = savePicture(window, folder / (std::to_string(i + 1) + "-" + kNames[i] + ".png")) && ok;
  }
  window.pageControl()->setCurrentIndex(0);
  moderation.openStore(ModeratedStore::kNews);
  ok = savePicture(moderation, folder / "5-moderation.png") && ok;
  moderation.close();
  return ok;
}

}  // namespace tervala
