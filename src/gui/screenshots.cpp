#include "gui/screenshots.h"

#include <QCoreApplication>
#include <QPixmap>
#include <cstdio>

#include "gui/main_window.h"

namespace tervala {

bool saveScreenshots(TForm1& window, const std::filesystem::path& folder) {
  static const char* const kNames[] = {"server", "bells", "users", "settings"};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  window.show();
  bool ok = true;
  for (int i = 0; i < window.pageControl()->count() && i < 4; ++i) {
    window.pageControl()->setCurrentIndex(i);
    QCoreApplication::processEvents();
    const auto file = folder / (std::to_string(i + 1) + "-" + kNames[i] + ".png");
    if (!window.grab().save(QString::fromStdString(file.string()), "PNG")) {
      std::fprintf(stderr, "tervala-server: cannot write %s\n", file.c_str());
      ok = false;
    }
  }
  window.pageControl()->setCurrentIndex(0);
  return ok;
}

}  // namespace tervala
