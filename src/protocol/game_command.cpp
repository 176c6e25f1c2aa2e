/*
 * Passes "gamee" requests to gameRequest. It reads the creation-logging setting for each request
 * and sends gameRequest's reply through the request's `soob`.
 */
#include "protocol/game_command.h"

#include "protocol/command_table.h"
#include "protocol/game_rooms.h"

namespace tervala {

void handleGamee(RequestContext& request) {
  const bool logCreation = request.state.settings.get()->log_game_creation;
  gameRequest(request.state, request.payload, logCreation,
              [&request](const std::string& text) { request.soob(text); });
}

void registerGameCommand(CommandTable& table) { table.handle("gamee", handleGamee); }

}  // namespace tervala
