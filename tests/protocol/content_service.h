#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/fields.h"
#include "common/server_state.h"
#include "protocol/command_table.h"
#include "protocol/network_pool.h"
#include "protocol/tcp_service.h"
#include "support/line_client.h"
#include "support/temp_dir.h"

namespace tervala::testing {

// The real TCP service with the real command table on a loopback port, over a
// data folder with the content folders and these accounts (code, login,
// password):
//   Uhit tom/pw3   Петрова Анна, teacher: may view, add announcements and notes
//   Uhit vic/pw4   Лебедев Виктор, teacher: may view announcements only
//   Uhit ned/pw5   Носов Егор, teacher: may add but not view announcements
//   Uche bob/pw2   Иванов Иван, pupil of 5А: may add notes
//   Uche kim/pw6   Ким Ли, pupil of 7Б: may not add notes
//   Disp disp/dpw  dispatcher        Stol stol/spw  canteen
class ContentService : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sends `line` (UTF-8) and then a connect without account, whose reply is
  // fixed; returns everything before that reply, so a command without reply
  // gives "" and the request is certainly done when this returns.
  std::string ask(LineClient& client, const std::string& utf8Line);
  // The log lines (UTF-8) queued so far.
  std::vector<std::string> logLines();
  void setFlags(bool on);
  std::string file(const std::string& relative) const;  // as UTF-8; "" when missing
  bool exists(const std::string& relative) const;

  TempDir dir;
  ManualClock clock{{2026, 12, 15, 9, 15, 2}};
  Log log{clock};
  ServerState state{dir.path(), clock, log};
  CommandTable commands = makeCommandTable();
  NetworkPool pool{2};
  TcpService service{state, commands, pool.context()};
  uint16_t port = 0;
};

// A store file's records, each split into its fields (UTF-8). A record whose
// last field lacks its terminator keeps the rest as one more field.
std::vector<std::vector<std::string>> records(const std::string& utf8Store);

inline const std::string V(1, simv);

}  // namespace tervala::testing
