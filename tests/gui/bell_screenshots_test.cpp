// Renders the bell editor's tab and the rename dialog as an administrator
// sees them. With TERVALA_SCREENSHOTS set to a folder, the dialog's picture is
// written there (the tab's picture comes from scripts/screenshots.sh).
#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QSet>

#include "bell_screen_fixture.h"
#include "gui/main_window.h"

namespace tervala::testing {
namespace {

// Whether a picture holds more than a few colours, i.e. something was drawn.
bool drawn(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
  }
  return colours.size() > 8;
}

void keep(const QPixmap& picture, const char* name) {
  const QByteArray folder = qgetenv("TERVALA_SCREENSHOTS");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(picture.save(QString::fromUtf8(folder) + "/" + name, "PNG")) << name;
  }
}

TEST_F(BellScreenTest, ScreenshotsOfTheTabAndTheRenameDialog) {
  writeList({"Основная", "Сокращённая", "Субботняя"});
  writeBlankScheme("Основная");
  writeBlankScheme("Сокращённая");
  writeBlankScheme("Субботняя");
  writeBytes(dir_ / "raspisanie/kab.ini", utf8ToCp1251("101/102/103/201/202/Спортзал/Актовый зал/\r\n"));
  classrooms_.startUp();
  bells_.startUp();
  BellEditorScreen* screen = nullptr;
  TForm1::Pages pages;
  pages.bells = [&] { return screen_ = screen = new BellEditorScreen(bells_, classrooms_); };
  auto window = std::make_unique<TForm1>(state_, dialogs_, pages, TForm1::Actions{});
  screen->followTabSwitches(window->pageControl());
  window->pageControl()->setCurrentIndex(1);
  window->show();
  processQueued();

  choose(1, 1, "8");
  choose(1, 2, "30");
  for (int row = 1; row <= 6; ++row) {
    choose(row, 5, "45");
    choose(row, 6, row == 2 || row == 3 ? "20" : "10");
  }
  choose(7, 5, "45");

  const QPixmap tab = window->grab();
  EXPECT_EQ(tab.size(), window->size());
  EXPECT_TRUE(drawn(tab.toImage()));

  screen->sListView2()->setCurrentItem(screen->sListView2()->topLevelItem(2));
  item(screen->PopupMenu3(), QStringLiteral("Переименовать"))->trigger();
  processQueued();
  TForm4* dialog = screen->Form4();
  ASSERT_TRUE(dialog->isVisible());
  type(dialog->Edit1(), QStringLiteral("Праздничная"));
  const QPixmap rename = dialog->grab();
  EXPECT_EQ(rename.size(), dialog->size());
  EXPECT_TRUE(drawn(rename.toImage()));
  keep(rename, "rename_dialog.png");
  dialog->reject();
}

}  // namespace
}  // namespace tervala::testing
