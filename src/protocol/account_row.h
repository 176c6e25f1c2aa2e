#pragma once
#include <string>

#include "protocol/request_context.h"

namespace tervala {

// The account's row for this login and password under the request's role
// code, or nullptr. Valid while the lock is held and until the next lookup.
inline const TMassLogIn* accountRow(RequestContext& request, const std::string& login, const std::string& pas) {
  const int32_t row = request.PoiskUser(login, pas);
  return row < 0 ? nullptr : &request.state.users.MasLogIn.MLlogIn[row];
}

}  // namespace tervala
