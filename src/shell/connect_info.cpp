/*
 * Builds the two "$"-terminated parts of the connect reply from the settings and the organisation
 * name. The organisation name is read from a UTF-8 file and turned into windows-1251; CodOrg then
 * hex-encodes it into the second part.
 */
#include "shell/connect_info.h"

#include "common/cp1251.h"
#include "common/file_io.h"

namespace tervala {

std::string CodOrg(const std::string& organizac) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string code;
  code.reserve(organizac.size() * 2);
  for (const char c : organizac) {
    const auto byte = static_cast<unsigned char>(c);
    // High nibble first: byte 0xC0 gives "C0", and "AB" gives "4142".
    code += kDigits[byte >> 4];
    code += kDigits[byte & 0x0F];
  }
  return code;
}

ConnectInfo buildConnectInfo(const TSettings& s, const std::string& organizac,
                             const std::string& calendarOff) {
  ConnectInfo info;
  // The order of this list is the order of the seven fields in soob_connect1.
  for (const auto* field : {&s.client_version, &s.content_port, &s.file_server_port, &s.school_phone,
                            &s.school_site, &s.school_email, &s.school_vk}) {
    info.soob_connect1 += *field + "$";
  }
  info.soob_connect2 = s.content_login + "$" + s.content_password + "$" + CodOrg(organizac) + "$" +
                       (s.calendar_enabled ? std::string("1") : calendarOff) + "$";
  return info;
}

std::string readOrganizationName(const std::filesystem::path& adr) {
  const auto path = adr / kOrganizationFile;
  if (!std::filesystem::exists(path)) return {};
  const auto lines = readLines(path);
  if (lines.empty()) return {};
  std::string name = lines.front();
  // The BOM is removed before conversion so its bytes do not reach the windows-1251 name.
  if (name.starts_with("\xEF\xBB\xBF")) name.erase(0, 3);  // a BOM some editors add
  return utf8ToCp1251(name);
}

}  // namespace tervala
