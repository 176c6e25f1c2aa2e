/*
 * Builds the downloadable menu page for one date from its numbered part files. Menu_Create starts
 * from the fixed HTML head plus the heading text. It then appends each existing part from 1 to
 * kMenuPagePartCount in number order, with each part's lines joined up to its end marker and
 * followed by two breaks. Missing numbers are skipped, and the page is written atomically only
 * when at least one part was found.
 */
#include "content/menu_page.h"

#include "common/file_io.h"

namespace tervala {

namespace {

// The part's lines run together, up to its "~end~" line or its end.
std::string partContent(const std::filesystem::path& part) {
  std::string content;
  for (const auto& line : readLines(part)) {
    // Lines after the end marker are ignored; a part without the marker contributes every line.
    if (line == kMenuPartEnd) break;
    // Lines are joined with no line break between them, so a part's text becomes one run.
    content += line;
  }
  return content;
}

}  // namespace

std::filesystem::path menuPagePath(const std::filesystem::path& adr, const std::string& dat) {
  return adr / "menu" / (dat + ".ini");
}

std::filesystem::path menuPartPath(const std::filesystem::path& adr, const std::string& dat,
                                   const std::string& number) {
  return adr / "menu" / dat / (number + ".ini");
}

const std::string& menuPageHead() {
  // Built once on first use and shared by all calls. It ends inside an open <p><b>, so the caller
  // must append the heading and close both tags.
  static const std::string head =
      "<!DOCTYPE html>\r\n"
      "<html>\r\n"
      "<head>\r\n"
      "<style>\r\n"
      ".cwdtable {font-size:12px;color:#333333;width:100%;border-width: 1px;border-color: #729ea5;"
      "border-collapse: collapse;}\r\n"
      ".cwdtable th {font-size:12px;background:#0076d2;border-width: 1px;padding: 8px;border-style: solid;"
      "border-color: #729ea5;color:#ffffff;}\r\n"
      ".cwdtable tr {background:#ffffff;}\r\n"
      ".cwdtable td {font-size:12px;border-width: 1px;padding: 8px;border-style: solid;border-color: #0076d2;}\r\n"
      ".cwdtable th,.cwdtable td{text-align:center}\r\n"
      "#tip5 {font-size: 15px;\r\n"
      "text-align: center;\r\n"
      "font-weight: bold;}\r\n"
      "#tip6 {font-size: 30px;\r\n"
      "text-align: center;\r\n"
      "font-weight: bold;}\r\n"
      ".shadowtext {\r\n"
      "color: #0061B0;\r\n"
      "font-size: 14px;\r\n"
      "text-shadow: 2px 4px 3px rgba(0,97,176,0.3);\r\n"
      "text-align: center;\r\n"
      "}\r\n"
      "</style>\r\n"
      "</head>\r\n"
      "<body>\r\n"
      "<p class=\"shadowtext\"><b>";
  return head;
}

void Menu_Create(const std::filesystem::path& adr, const std::string& uchregden, const std::string& dat) {
  std::string page = menuPageHead() + uchregden + "</b></p>\r\n";
  int found = 0;
  for (int n = 1; n <= kMenuPagePartCount; ++n) {
    const auto part = menuPartPath(adr, dat, std::to_string(n));
    // A missing number leaves no gap marker; part 3 alone yields a page with just that part.
    if (!std::filesystem::exists(part)) continue;
    ++found;
    page += partContent(part) + "<br><br>\r\n";
  }
  // Returning before any write leaves an existing page file exactly as it was.
  if (found == 0) return;
  page += "</body></html>\r\n";
  writeFileAtomic(menuPagePath(adr, dat), page);
}

}  // namespace tervala
