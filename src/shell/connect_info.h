#pragma once
#include <filesystem>
#include <string>

#include "shell/settings.h"

namespace tervala {

// What the connect reply carries around its per-user notes flag. Held as an
// immutable snapshot (ServerState::connectInfo), replaced whole.
struct ConnectInfo {
  std::string soob_connect1;  // seven fields, each followed by "$"
  std::string soob_connect2;  // four fields, each followed by "$"
};

// The organisation name as two upper-case hex digits per windows-1251 byte.
std::string CodOrg(const std::string& organizac);

// `calendarOff` is the calendar flag text used when the calendar is off:
// "0" at start-up, empty after a save of the settings screen.
ConnectInfo buildConnectInfo(const TSettings& settings, const std::string& organizac,
                             const std::string& calendarOff);

// The organisation name lives in `adr`/organization.txt: its first line, in
// UTF-8. A missing file gives the empty name. Returns windows-1251.
inline constexpr char kOrganizationFile[] = "organization.txt";
std::string readOrganizationName(const std::filesystem::path& adr);

}  // namespace tervala
