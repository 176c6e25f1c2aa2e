#pragma once
#include <filesystem>
#include <string>

namespace tervala {

// The page "error.ini" of the timetable and menu folders: what a client gets
// for a date that is not published. 22 lines, windows-1251, CR LF.
std::string placeholderPage();

// Creates the folders zametki, news, menu and raspisanie under `adr` when
// missing. Throws FileError.
void createDataFolders(const std::filesystem::path& adr);
// Empties (or creates) zametki/error.ini and news/error.ini. Throws FileError.
void writeEmptyErrorPages(const std::filesystem::path& adr);
// Rewrites raspisanie/error.ini and menu/error.ini with the placeholder page,
// at every start. Throws FileError.
void writePlaceholderPages(const std::filesystem::path& adr);
// Creates the bell folder zvonok. Throws FileError.
void createBellFolder(const std::filesystem::path& adr);

}  // namespace tervala
