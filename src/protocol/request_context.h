#pragma once
#include <cstdint>
#include <mutex>
#include <string>

#include "common/fields.h"
#include "common/server_state.h"

namespace tervala {

// What a command handler gets: the request split into its parts (windows-1251),
// the shared state, and `soob` for the one reply. The handler runs while the
// server-wide lock is held.
class RequestContext {
 public:
  RequestContext(ServerState& state, std::unique_lock<std::mutex>& lock, std::string command,
                 std::string role, std::string payload, std::string& reply)
      : command(std::move(command)), role(std::move(role)), payload(std::move(payload)),
        state(state), lock_(lock), reply_(reply) {}

  const std::string command;  // characters 1 to 5
  const std::string role;     // characters 6 to 9
  std::string payload;        // the working text that fields are cut from
  ServerState& state;

  // Cuts the next field off the payload (see cutField).
  std::string cut(char separator) { return cutField(payload, separator); }
  // Queues the reply: windows-1251 text, sent as UTF-8 with nothing appended.
  void soob(const std::string& text);
  // Looks the account up under this request's role code. May release the lock
  // while a password hash is checked, so read rows only after it returns.
  int32_t PoiskUser(const std::string& login, const std::string& pas);

 private:
  std::unique_lock<std::mutex>& lock_;
  std::string& reply_;
};

}  // namespace tervala
