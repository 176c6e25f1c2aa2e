#pragma once

namespace tervala {

class CommandTable;
class RequestContext;

// Announcement ("news...") and note ("zame...") commands of the line protocol.
void handleZameV(RequestContext& request);
void handleNewsV(RequestContext& request);
// "newsS" / "zameS": add an item; no reply.
void handleBoardAdd(RequestContext& request, bool news);
// "newsD", "zameD", "newsR", "zameR": delete or edit own items; no reply.
void handleBoardChange(RequestContext& request, bool news, bool edit);

void registerBoardCommands(CommandTable& table);

}  // namespace tervala
