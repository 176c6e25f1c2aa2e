#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "shell/calendar_document.h"

namespace tervala {

// A calendar file that is not Rich Text Format we can read; the message says
// what is wrong and where.
class RtfError : public FileError {
 public:
  using FileError::FileError;
};

// The document as Rich Text Format: windows-1251 (\ansicpg1251, \'hh) with
// \uN for characters outside it, \b \i \ul runs, one \par per break plus the
// closing \par of the last paragraph, and \pard\qc for centred paragraphs.
std::string writeCalendarRtf(const CalendarDocument& doc);

// Reads what writeCalendarRtf writes and what common Windows editors write:
// \'hh in the document's code page (windows-1251 unless \ansicpg says
// otherwise), \uN with its \ucN fallback skipped, \par \line \tab, \pard
// \qc \ql, \b \i \ul and their off forms, \plain, groups, and skipped
// destinations (font and colour tables, stylesheet, info, pictures, \* groups).
// Breaks come back as kParagraphBreak; \line breaks too, in the same
// alignment as the paragraph around them. The \par closing the last
// paragraph adds no break. Throws RtfError.
CalendarDocument readCalendarRtf(std::string_view rtf);

// "kalendgraf.rtf" on disk; both throw FileError (RtfError for content we
// cannot read), naming the file.
void saveCalendarRtf(const std::filesystem::path& path, const CalendarDocument& doc);
CalendarDocument loadCalendarRtf(const std::filesystem::path& path);

}  // namespace tervala
