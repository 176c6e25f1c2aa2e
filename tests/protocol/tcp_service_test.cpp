/*
 * Tests the TCP service's line framing, dispatch, failure handling and lifecycle, using the real
 * command table plus probe handlers added in SetUp. A line begins with a five-letter command and a
 * four-letter role code, and the table matches on the command alone or on the command and the
 * role. "newsV" records in seen the split it received. ask writes raw bytes and reads a known
 * number of reply bytes. A request that gets no reply is followed by "conecZvon", whose fixed
 * reply shows that nothing came before it.
 */
#include "protocol/tcp_service.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/server_state.h"
#include "protocol/command_table.h"
#include "protocol/network_pool.h"
#include "support/line_client.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace literals;
using testing::LineClient;
using testing::TempDir;
using testing::writeBytes;

const std::string kInfo1 = "2.1$7001$7002$tel$site$mail$vk$";
const std::string kInfo2 = "web$pw$616263$0$";
// An accountless connect puts "0$" between the two info parts.
const std::string kZvonReply = "conec" + kInfo1 + "0$" + kInfo2;

// The real service on a loopback port chosen by the system, with the real
// command table plus two probes: "newsV" echoes what the handler received
// (as UTF-8) and "newsD" fails in the middle of a request.
class TcpServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string pupil = "Ученик"_cp;
    const std::string yes = "Да"_cp;
    const std::string no = "Нет"_cp;
    // The first row has flag 0 and the same login and password as the second, and ConecVariants
    // expects it to be skipped.
    writeBytes(dir / "users.ini",
               "Blocked$0$5A$" + pupil + "$ann$pw$" + yes + "$" + no + "$" + yes + "$\r\n" +
               "Ann$1$5A$" + pupil + "$ann$pw$" + yes + "$" + no + "$" + no + "$\r\n" +
               "Bob$1$5A$" + pupil + "$bob$pw2$" + yes + "$" + no + "$" + yes + "$\r\n" +
               "Tom$1$$" + "Учитель"_cp + "$tom$pw3$" + yes + "$" + yes + "$" + yes + "$\r\n");
    state.users.LoadUser(dir.path());
    state.connectInfo.set({kInfo1, kInfo2});
    state.cl = 0;
    commands.handle("newsV", [this](RequestContext& request) {
      seen = request.command + "|" + request.role + "|" + request.payload;
      // soob sends the payload back, so the reply to "newsV" is exactly its payload.
      request.soob(request.payload);
    });
    // This handler throws before giving any reply; zameD replies first and then throws.
    commands.handle("newsD", [](RequestContext&) { throw std::runtime_error("failed"); });
    commands.handle("zameD", [](RequestContext& request) {
      request.soob("sent first");
      throw std::runtime_error("failed after the reply");
    });
    commands.handle("publlDisp", [](RequestContext& request) { request.soob("publlDisp"); });
    pool.start();
    port = service.start(0);
  }
  void TearDown() override {
    state.cl = 1;
    service.stop();
    pool.stop();
  }

  // No newline is added here, so each line carries its own "\n", and the reply size must be given.
  std::string ask(LineClient& client, const std::string& line, size_t replySize) {
    client.send(line);
    return client.read(replySize);
  }

  TempDir dir;
  ManualClock clock{{2025, 3, 31, 9, 4, 5}};
  Log log{clock};
  ServerState state{dir.path(), clock, log};
  CommandTable commands = makeCommandTable();
  std::string seen;
  NetworkPool pool{2};
  TcpService service{state, commands, pool.context()};
  uint16_t port = 0;
};

TEST_F(TcpServiceTest, ConecVariants) {
  const std::string noNotes = "conec" + kInfo1 + "0$" + kInfo2;
  const std::string notes = "conec" + kInfo1 + "1$" + kInfo2;
  struct Case {
    std::string line, reply;
  };
  const std::vector<Case> cases = {
      {"conecZvon\n", noNotes},
      {"conecZvonanything;at;all;\n", noNotes},
      {"conecUcheann;pw;\n", noNotes},    // the blocked twin with notes is skipped
      {"conecUchebob;pw2;\n", notes},
      {"conecUchetom;pw3;\n", "error"},   // a teacher under the pupil's code
      {"conecUhittom;pw3;\n", notes},
      {"conecUchebob\n", "error"},        // no ";": empty login and password
      {"conecUchebob;pw2\n", "error"},    // password without its ";"
      {"conecUche\n", "error"},
      {"conec\n", "error"},
  };
  LineClient client(port);
  // All cases share one connection, so an "error" reply does not close it.
  for (const auto& c : cases) EXPECT_EQ(ask(client, c.line, c.reply.size()), c.reply) << c.line;
}

TEST_F(TcpServiceTest, ConecWithAHashedPasswordAndRememberedVerification) {
  {
    std::lock_guard guard(state.mutex);
    // Row 2 is Bob's, and field 5 is the password. The lock is held because the service reads the
    // users under state.mutex.
    state.users.MasLogIn.MLlogIn[2].MLlogIn[5] = hashPassword("pw2");
  }
  LineClient client(port);
  const std::string notes = "conec" + kInfo1 + "1$" + kInfo2;
  EXPECT_EQ(ask(client, "conecUchebob;wrong;\n", 5), "error");
  EXPECT_EQ(ask(client, "conecUchebob;pw2;\n", notes.size()), notes);
  EXPECT_EQ(ask(client, "conecUchebob;pw2;\n", notes.size()), notes);
}

TEST_F(TcpServiceTest, LineEndsAndSegments) {
  LineClient client(port);
  // The CRLF is removed, and the payload is everything after the four-letter role, ";a" here.
  EXPECT_EQ(ask(client, "newsVUche;a\r\n", 2), ";a");
  EXPECT_EQ(seen, "newsV|Uche|;a");
  EXPECT_EQ(ask(client, "newsVUche;b\n", 2), ";b");
  // Two lines in one segment: both replies back to back, nothing between them.
  EXPECT_EQ(ask(client, "newsVUchex\nnewsVUchey\n", 2), "xy");
  // A CR that does not end the line stays in it.
  EXPECT_EQ(ask(client, "newsVUchex\ry\n", 3), "x\ry");
}

TEST_F(TcpServiceTest, ShortRequestLinesSplitIntoShortParts) {
  LineClient client(port);
  client.send("newsV\n");
  client.send("conecZvon\n");
  EXPECT_EQ(client.read(kZvonReply.size()), kZvonReply);
  EXPECT_EQ(seen, "newsV||");
  client.send("newsVUc\n");
  client.send("conecZvon\n");
  client.read(kZvonReply.size());
  EXPECT_EQ(seen, "newsV|Uc|");
}

TEST_F(TcpServiceTest, LineLimitIsPerLine) {
  // "newsVUche" is 9 bytes, so the line without its LF is exactly 16384 bytes.
  const std::string payload(16384 - 9, 'p');
  {
    LineClient client(port);
    // A short line and a line of exactly 16384 bytes in one segment: both served.
    client.send("newsVUchez\nnewsVUche" + payload + "\n");
    EXPECT_EQ(client.read(1 + payload.size()), "z" + payload);
    // 16384 bytes with the CR counted: still served.
    client.send("newsVUche" + payload.substr(1) + "\r\n");
    EXPECT_EQ(client.read(payload.size() - 1), payload.substr(1));
    EXPECT_FALSE(client.closed());
  }
  {
    LineClient client(port);
    // One more byte makes 16385. The line before it is still served, and then the connection
    // closes.
    client.send("newsVUchez\nnewsVUche" + payload + "q\n");
    EXPECT_EQ(client.readUntilClosed(), "z");
    EXPECT_TRUE(client.closed());
  }
  {
    LineClient client(port);  // too long before any LF has arrived
    // The buffer passes the limit with no LF at all, so the connection closes with no reply.
    client.send("newsVUche" + payload + "qq");
    EXPECT_EQ(client.readUntilClosed(), "");
    EXPECT_TRUE(client.closed());
  }
}

TEST_F(TcpServiceTest, IgnoredCommandsLeaveTheConnectionUsable) {
  LineClient client(port);
  // Ignored here: an unknown command, publl and pubde under roles without a row, an empty line, a
  // game line with no payload, a four-letter command and an upper-case command.
  for (const std::string line : {"hello\n", "publlUche;x\n", "pubdeUhit;x\n", "\n", "gameeUche\n",
                                 "publDisp\n", "CONECZvon\n"}) {
    client.send(line);
  }
  client.send("conecZvon\n");
  EXPECT_EQ(client.read(kZvonReply.size()), kZvonReply) << "nothing came before the reply";
  EXPECT_EQ(ask(client, "publlDisp\n", 9), "publlDisp");
  log.drain();
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TcpServiceTest, CharacterOutsideWindows1251ArrivesAsQuestionMark) {
  LineClient client(port);
  const std::string expected = "Ж?x";
  // "中" is not in Windows-1251, so it reaches the handler as '?', and the reply goes back as
  // UTF-8.
  EXPECT_EQ(ask(client, "newsVUcheЖ中x\n", expected.size()), expected);
  EXPECT_EQ(seen, "newsV|Uche|" + "Ж"_cp + "?x");
}

TEST_F(TcpServiceTest, FailingHandlerClosesWithoutReply) {
  LineClient client(port);
  // The "conecZvon" queued after the failing request is never answered.
  client.send("newsDUche\nconecZvon\n");
  EXPECT_EQ(client.readUntilClosed(), "");
  EXPECT_TRUE(client.closed());
  LineClient other(port);
  EXPECT_EQ(ask(other, "conecZvon\n", kZvonReply.size()), kZvonReply);
}

TEST_F(TcpServiceTest, ReplyGivenBeforeAFailureIsSentThenTheConnectionCloses) {
  LineClient client(port);
  client.send("zameDUche\nconecZvon\n");
  // A reply given before the exception still goes out before the close.
  EXPECT_EQ(client.readUntilClosed(), "sent first");
  EXPECT_TRUE(client.closed());
}

TEST_F(TcpServiceTest, LogIsTrimmedBeforeTheRequestPastHundredLines) {
  LineClient client(port);
  // One hundred lines survive a request; at 101 lines the log is cleared before the next request
  // and holds only the clearing note.
  for (int i = 0; i < 100; ++i) log.append("line");
  log.drain();
  ask(client, "conecZvon\n", kZvonReply.size());
  log.drain();
  EXPECT_EQ(log.lines().size(), 100u);
  log.append("line 101");
  log.drain();
  ask(client, "conecZvon\n", kZvonReply.size());
  log.drain();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(cp1251ToUtf8(log.lines()[0]), "Очищено 31.03.2025 в 9:04:05");
}

TEST_F(TcpServiceTest, StopClosesConnectionsAndPortCanBeReused) {
  LineClient idle(port);
  LineClient busy(port);
  EXPECT_EQ(ask(busy, "conecZvon\n", kZvonReply.size()), kZvonReply);
  state.cl = 1;
  service.stop();
  EXPECT_FALSE(service.listening());
  idle.readUntilClosed();
  busy.readUntilClosed();
  EXPECT_TRUE(idle.closed());
  EXPECT_TRUE(busy.closed());
  // The LineClient constructor throws when the connection is refused.
  EXPECT_THROW(LineClient refused(port), std::runtime_error);
  state.cl = 0;
  // After stop, start binds the same port again.
  EXPECT_EQ(service.start(port), port);
  LineClient again(port);
  EXPECT_EQ(ask(again, "conecZvon\n", kZvonReply.size()), kZvonReply);
}

TEST_F(TcpServiceTest, PortInUseIsAnError) {
  TcpService second(state, commands, pool.context());
  // A second service on a port already in use throws, and it is not listening.
  EXPECT_THROW(second.start(port), boost::system::system_error);
  EXPECT_FALSE(second.listening());
}

TEST(CommandTableTest, RowsMatchByCommandOrByCommandAndRole) {
  CommandTable table;
  // A fresh table already has rows without handlers. handle throws for a key with no row, such as
  // a bare "publl".
  EXPECT_THROW(table.handle("publl", [](RequestContext&) {}), std::invalid_argument);
  EXPECT_EQ(table.find("conec", "Zvon"), nullptr) << "a row without handler is ignored";
  table.handle("conec", [](RequestContext&) {});
  table.handle("publlStol", [](RequestContext&) {});
  EXPECT_NE(table.find("conec", "Zvon"), nullptr);
  // The "conec" row matches any role, even an empty one.
  EXPECT_NE(table.find("conec", ""), nullptr);
  EXPECT_NE(table.find("publl", "Stol"), nullptr);
  EXPECT_EQ(table.find("publl", "Disp"), nullptr);
  EXPECT_EQ(table.find("publl", "Uche"), nullptr);
  // The split is always five letters and four, so "publ" plus "lSto" matches no row.
  EXPECT_EQ(table.find("publ", "lSto"), nullptr);
}

}  // namespace
}  // namespace tervala
