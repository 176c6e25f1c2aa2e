#pragma once

namespace tervala {

class CommandTable;
class RequestContext;

// "conec": the connection info for an account, or for "Zvon" without one.
void handleConec(RequestContext& request);
void registerConnectCommand(CommandTable& table);

}  // namespace tervala
