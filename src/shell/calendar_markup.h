#pragma once
#include <filesystem>
#include <string>

#include "shell/calendar_document.h"

namespace tervala {

// The one-line markup the clients render: <b> <i> <u> runs, <c> for centred
// paragraphs, <br> for paragraph breaks, every other character unescaped.
// Runs open where a style begins and close where it ends; a missing neighbour
// (before the first or after the last character) counts as neither styled nor
// centred. Nothing closes and no <br> is produced at the first position.
std::u32string PreobrRichEdit(const CalendarDocument& doc);

// Rewrites "kalendgraf.ini": the markup in windows-1251 ("?" for a character
// it cannot hold) and CR LF. Throws FileError.
void writeCalendarIni(const std::filesystem::path& path, const CalendarDocument& doc);

}  // namespace tervala
