#pragma once

namespace tervala {

class CommandTable;
class RequestContext;

// "gamee": the game rooms; any role code, no account.
void handleGamee(RequestContext& request);
void registerGameCommand(CommandTable& table);

}  // namespace tervala
