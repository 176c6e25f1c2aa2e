#pragma once
#include <filesystem>
#include <string>

namespace tervala {

// A published menu is a folder of numbered parts, adr/menu/<dat>/<n>.ini
// (the part's text line, then "~end~"), and the page that clients download,
// adr/menu/<dat>.ini, composed from parts 1 to 10. The caller holds the
// server-wide lock so the page is never composed while its parts change.

inline constexpr int kMenuPagePartCount = 10;
inline constexpr const char* kMenuPartEnd = "~end~";

std::filesystem::path menuPagePath(const std::filesystem::path& adr, const std::string& dat);
std::filesystem::path menuPartPath(const std::filesystem::path& adr, const std::string& dat,
                                   const std::string& number);

// The fixed head of every menu page, up to the heading's opening tags.
const std::string& menuPageHead();

// Composes the page of `dat` from its parts 1 to 10 under the heading
// `uchregden`. With no part present nothing is written (a page deleted before
// the call stays deleted). Throws FileError.
void Menu_Create(const std::filesystem::path& adr, const std::string& uchregden, const std::string& dat);

}  // namespace tervala
