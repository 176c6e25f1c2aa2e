/*
 * Creates the server's data folders under the data folder and writes their error.ini pages. These
 * are the empty pages of notes and news, and a fixed HTML placeholder for the timetable and menu.
 * Each write goes through writeFileAtomic, and any failure surfaces as FileError.
 */
#include "shell/data_folders.h"

#include <system_error>
#include <vector>

#include "common/cp1251.h"
#include "common/file_io.h"

namespace tervala {
namespace {

using namespace literals;

void createFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The is_directory check also catches a path that exists but is not a folder, which may come
  // with no error code; the message covers both cases.
  if (error || !std::filesystem::is_directory(folder))
    throw FileError("Cannot create folder \"" + folder.string() + "\": " +
                    (error ? error.message() : "a file of that name is in the way"));
}

}  // namespace

std::string placeholderPage() {
  // The lines are UTF-8 source text; only the Cyrillic line is converted to windows-1251, through
  // the _cp literal.
  const std::vector<std::string> lines = {
      "<!DOCTYPE html>",
      "<html>",
      "<head>",
      "<style>",
      "  html { overflow:  hidden; }",
      "  div { height:  2000px; }",
      "    .test1 {font-weight: bold;",
      "           color: #0061B0;",
      "           text-align: center;",
      "           text-shadow: 1px 1px 3px #666666,",
      "                       -1px -1px 3px #FFFFFF;}",
      ".shadowtext {",
      "color: #0061B0;",
      "text-shadow: 2px 4px 3px rgba(0,97,176,0.3);",
      "text-align: center;",
      "}",
      "</style>",
      "</head>",
      "<body>",
      "<p class=\"shadowtext\"><b>Скоро!<br>На всех экранах смартфонов!</b></p><br>"_cp,
      " </body>",
      "</html>",
  };
  // joinLines supplies the line breaks between the listed lines.
  return joinLines(lines);
}

void createDataFolders(const std::filesystem::path& adr) {
  // create_directories also makes any missing parent folders of `adr`.
  for (const char* folder : {"zametki", "news", "menu", "raspisanie"}) createFolder(adr / folder);
}

void writeEmptyErrorPages(const std::filesystem::path& adr) {
  // Writing empty content truncates any existing page.
  writeFileAtomic(adr / "zametki" / "error.ini", "");
  writeFileAtomic(adr / "news" / "error.ini", "");
}

void writePlaceholderPages(const std::filesystem::path& adr) {
  // Built once and written unchanged to both folders.
  const std::string page = placeholderPage();
  writeFileAtomic(adr / "raspisanie" / "error.ini", page);
  writeFileAtomic(adr / "menu" / "error.ini", page);
}

void createBellFolder(const std::filesystem::path& adr) { createFolder(adr / "zvonok"); }

}  // namespace tervala
