/*
 * Plays a whole game between two clients through the real TCP service and command table on a
 * loopback port. Each line is "gamee", a four-letter field, and then the game payload. The tests
 * use "Uche", "Zvon" and "abcd" in that field and get the same game replies each time. ask sends
 * one line and reads exactly the number of reply bytes the test expects. A request with no reply
 * is sent with send alone and followed by a request that does reply.
 */
#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/server_state.h"
#include "protocol/command_table.h"
#include "protocol/network_pool.h"
#include "protocol/tcp_service.h"
#include "support/line_client.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::LineClient;
using testing::TempDir;

// Two clients play through a room of the real TCP service on loopback.
class GameServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TSettings settings;
    // With this flag on, the creation and start lines appear in the log checked at the end.
    settings.log_game_creation = true;
    state.settings.set(settings);
    state.cl = 0;
    pool.start();
    port = service.start(0);
  }
  void TearDown() override {
    // TearDown resets state.cl and then stops the service before the pool, the reverse of SetUp.
    state.cl = 1;
    service.stop();
    pool.stop();
  }

  static std::string ask(LineClient& client, const std::string& line, size_t replySize) {
    client.send(line + "\n");
    return client.read(replySize);
  }

  TempDir dir;
  ManualClock clock{{2025, 3, 31, 10, 0, 30}};
  Log log{clock};
  ServerState state{dir.path(), clock, log};
  CommandTable commands = makeCommandTable();
  NetworkPool pool{2};
  TcpService service{state, commands, pool.context()};
  uint16_t port = 0;
};

TEST_F(GameServiceTest, TwoClientsPlayThroughARoom) {
  LineClient creator(port), joiner(port);

  // 14 bytes is "gameegdem;" (10) plus a digit, ";", a digit and ";". Offsets 10 and 12 hold the
  // own number and the draw.
  const std::string created = ask(creator, "gameeUche00room7;", 14);
  ASSERT_EQ(created.substr(0, 10), "gameegdem;");
  const std::string own = created.substr(10, 1);
  const std::string draw = created.substr(12, 1);
  const std::string other = own == "1" ? "2" : "1";

  // A request without reply is followed by one with a reply on the same
  // connection: it was served by then, and wrote nothing.
  creator.send("gameeUche02room7;\n");  // nobody yet
  // 10 is the length of "gameeer01;".
  EXPECT_EQ(ask(creator, "gameeUche01nosuch;", 10), "gameeer01;");
  EXPECT_EQ(ask(joiner, "gameeZvon01room7;", 14), "gameegdem;" + other + ";" + draw + ";");
  EXPECT_EQ(ask(creator, "gameeUche02room7;", 11), "gameerasst;");

  creator.send("gameeUche05room7;" + own + ";e2e4;+\n");
  EXPECT_EQ(ask(creator, "gameeUche02room7;", 11), "gameerasst;");
  // The move text "e2e4;+" keeps its semicolon, and 15 = 9 + 6.
  EXPECT_EQ(ask(joiner, "gameeabcd06room7;" + other + ";", 15), "gameehod;e2e4;+");

  const std::string hello = "Привет";  // travels as UTF-8 both ways
  joiner.send("gameeUche03room7;" + other + ";" + hello + "\n");
  EXPECT_EQ(ask(joiner, "gameeUche02room7;", 11), "gameerasst;");
  // hello.size() counts UTF-8 bytes, which is what the reply carries.
  EXPECT_EQ(ask(creator, "gameeUche04room7;" + own + ";", 8 + hello.size()), "gameego;" + hello);

  // A third join on the full room is refused.
  EXPECT_EQ(ask(joiner, "gameeUche01room7;", 10), "gameeer01;");
  EXPECT_EQ(ask(joiner, "gameeUche06nosuch;1;", 10), "gameeer01;");

  log.drain();
  // Moves, messages and refusals add no log lines, so only the creation and start lines are
  // present.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(cp1251ToUtf8(log.lines()[0]), "[31.03.2025] 10:00:30: создана игра");
  EXPECT_EQ(cp1251ToUtf8(log.lines()[1]), "[31.03.2025] 10:00:30: начали играть");
}

}  // namespace
}  // namespace tervala
