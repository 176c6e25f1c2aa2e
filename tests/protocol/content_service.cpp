/*
 * Builds the shared ContentService fixture. SetUp creates a data folder with the four content
 * folders and a CP1251 users file, loads the accounts, turns all four change-log flags on, and
 * starts the pool and then the service on a port the system picks. TearDown undoes this in reverse
 * order. ask sends a fixed accountless connect after each command, so the reply to that connect
 * marks where the command's own output ends. file, exists and logLines read results back as UTF-8,
 * and records splits a store file into CRLF-ended records with fields separated by simv.
 */
#include "content_service.h"

namespace tervala::testing {

using namespace tervala::literals;

namespace {
// The connect reply without an account, with the connection info set below.
const std::string kSyncReply = "conecSYNC$0$MARK$";
}  // namespace

void ContentService::SetUp() {
  // create_directories also makes missing parents and does nothing for a folder that already
  // exists.
  for (const char* folder : {"news", "zametki", "raspisanie", "menu"}) std::filesystem::create_directories(dir / folder);
  const std::string users =
      "Петрова Анна$1$$Учитель$tom$pw3$Да$Да$Да$\r\n"
      "Лебедев Виктор$1$$Учитель$vic$pw4$Да$Нет$Нет$\r\n"
      "Носов Егор$1$$Учитель$ned$pw5$Нет$Да$Да$\r\n"
      "Иванов Иван$1$5А$Ученик$bob$pw2$Да$Нет$Да$\r\n"
      "Ким Ли$1$7Б$Ученик$kim$pw6$Да$Нет$Нет$\r\n"
      "Диспетчер Д$1$$Диспетчер$disp$dpw$Нет$Нет$Нет$\r\n"
      "Столовая С$1$$Столовая$stol$spw$Нет$Нет$Нет$\r\n";
  // The file is converted to CP1251 before writing, the same encoding that file and logLines
  // convert back from.
  writeBytes(dir / "users.ini", utf8ToCp1251(users));
  state.users.LoadUser(dir.path());
  setFlags(true);
  // These two parts make up kSyncReply: "conec" + "SYNC$" + "0$" + "MARK$".
  state.connectInfo.set({"SYNC$", "MARK$"});
  state.cl = 0;
  pool.start();
  // Port 0 lets the system choose a free port, and start returns the port it bound.
  port = service.start(0);
}

void ContentService::TearDown() {
  // The steps run in the reverse order of SetUp: state.cl first, then the service, then the pool.
  state.cl = 1;
  service.stop();
  pool.stop();
}

std::string ContentService::ask(LineClient& client, const std::string& utf8Line) {
  // Both lines go out in one write on the same connection, so the connect is answered only after
  // the command has been served.
  client.send(utf8Line + "\nconecZvon\n");
  std::string got;
  while (!got.ends_with(kSyncReply)) {
    // The loop reads one byte at a time until the tail matches kSyncReply. An empty read ends it,
    // and the text so far is returned with "<closed>" appended.
    const std::string more = client.read(1, std::chrono::seconds(120));
    if (more.empty()) return got + "<closed>";
    got += more;
  }
  // For example, "soobsX" followed by kSyncReply gives "soobsX", and a command with no reply gives
  // "".
  return got.substr(0, got.size() - kSyncReply.size());
}

std::vector<std::string> ContentService::logLines() {
  log.drain();
  std::vector<std::string> lines;
  for (const auto& line : log.lines()) lines.push_back(cp1251ToUtf8(line));
  return lines;
}

void ContentService::setFlags(bool on) {
  // A fresh TSettings replaces the previous settings as a whole, so every other field takes its
  // default value.
  TSettings settings;
  settings.log_announcement_changes = on;
  settings.log_note_changes = on;
  settings.log_timetable_changes = on;
  settings.log_menu_changes = on;
  state.settings.set(settings);
}

std::string ContentService::file(const std::string& relative) const {
  const auto path = dir / relative;
  // A directory or a missing path both give "".
  return std::filesystem::is_regular_file(path) ? cp1251ToUtf8(readBytes(path)) : "";
}

bool ContentService::exists(const std::string& relative) const { return std::filesystem::exists(dir / relative); }

// Example: "a"+V+"b"+V+"\r\nc" gives {{"a","b"},{"c"}}. The first line yields "a" and "b" and
// leaves nothing over. The second line has no separator, so its text becomes one field.
std::vector<std::vector<std::string>> records(const std::string& utf8Store) {
  std::vector<std::vector<std::string>> out;
  size_t start = 0;
  while (start < utf8Store.size()) {
    const size_t end = utf8Store.find("\r\n", start);
    // When no CRLF follows, end is npos, and substr takes the rest of the string.
    std::string line = utf8Store.substr(start, end - start);
    std::vector<std::string> fields;
    for (size_t pos; (pos = line.find(simv)) != std::string::npos; line.erase(0, pos + 1)) fields.push_back(line.substr(0, pos));
    // Text left after the last separator becomes one more field. An empty line gives an empty
    // record.
    if (!line.empty()) fields.push_back(line);
    out.push_back(fields);
    if (end == std::string::npos) break;
    // A CRLF at the very end leaves start equal to the size, so no empty trailing record is added.
    start = end + 2;
  }
  return out;
}

}  // namespace tervala::testing
