/*
 * Matches incoming commands against the protocol's fixed rows. The register functions plug
 * handlers into those rows. makeCommandTable builds the table the services use, with the connect
 * command registered.
 */
#include "protocol/command_table.h"

#include <stdexcept>

#include "protocol/connect_command.h"

namespace tervala {

CommandTable::CommandTable() {
  // The row order is the dispatch order, and find stops at the first match.
  for (const char* key : {"gamee", "zameV", "newsV", "newsD", "zameD", "newsR", "zameR", "newsS",
                          "zameS", "conec", "publlDisp", "pubdeDisp", "publlStol", "pubdeStol"}) {
    rows_.emplace_back(key, nullptr);
  }
}

void CommandTable::handle(const std::string& key, CommandHandler handler) {
  for (auto& [rowKey, rowHandler] : rows_) {
    if (rowKey == key) {
      rowHandler = std::move(handler);
      return;
    }
  }
  throw std::invalid_argument("no command row \"" + key + "\"");
}

const CommandHandler* CommandTable::find(const std::string& command, const std::string& role) const {
  for (const auto& [key, handler] : rows_) {
    // A five-letter key is compared with the command alone. Any other key is compared with command
    // plus role, so "publl" with role "Disp" matches "publlDisp".
    const bool matches = key.size() == 5 ? key == command : key == command + role;
    // The first matching row decides even when it has no handler; later rows are not tried.
    if (matches) return handler ? &handler : nullptr;
  }
  return nullptr;
}

CommandTable makeCommandTable() {
  CommandTable table;
  registerConnectCommand(table);
  return table;
}

}  // namespace tervala
