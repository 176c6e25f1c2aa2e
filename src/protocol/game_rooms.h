#pragma once
#include <functional>
#include <string>

#include "common/server_state.h"

namespace tervala {

// Writes one reply (windows-1251 text) on the connection being served.
using ReplyWriter = std::function<void(const std::string&)>;

// Serves one "gamee" request. `payload` is what follows the role code: game
// command (two characters), room code ";", and the command's data. Replies, at
// most one, go through `soob`. The caller holds state.mutex.
void gameRequest(ServerState& state, std::string payload, bool logGameCreation,
                 const ReplyWriter& soob);

// Minutes of the day of a time text "H:mm:ss"; seconds play no part.
int TimToMin(const std::string& time);

// Expiry check of room `n` (1 to 1000): frees it when either player has been
// silent for more than three minutes of the clock. Returns whether it was
// freed. The caller holds state.mutex.
bool GameKomnClear(ServerState& state, int n);

// The tick's game pass: counts the rooms in use and runs the expiry check on
// every room. A room freed by this pass still counts. The caller holds
// state.mutex.
int gameExpiryPass(ServerState& state);

// The status text of the active-room count: "3 игр активно".
std::string activeRoomsCaption(int count);

}  // namespace tervala
