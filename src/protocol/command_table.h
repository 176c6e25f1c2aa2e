#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/request_context.h"

namespace tervala {

using CommandHandler = std::function<void(RequestContext&)>;

// The dispatch table of the line protocol. Its rows are fixed and tested in
// order; a key of five letters matches the command, a key of nine matches the
// command followed by the role code ("publlDisp"). A row without a handler,
// like a command outside the table, is ignored: no reply, nothing logged.
// A handler that throws closes the connection without a reply.
class CommandTable {
 public:
  // Every row of the protocol, in dispatch order, none handled yet.
  CommandTable();

  // Plugs `handler` into the row of `key`; throws std::invalid_argument for a
  // key that is not a row of the table.
  void handle(const std::string& key, CommandHandler handler);
  // The handler of the first row that matches, or nullptr.
  const CommandHandler* find(const std::string& command, const std::string& role) const;

 private:
  std::vector<std::pair<std::string, CommandHandler>> rows_;
};

// The table with every command this server implements registered.
CommandTable makeCommandTable();

}  // namespace tervala
