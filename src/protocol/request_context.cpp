/*
 * Connects handlers to their connection: `soob` adds to the session's reply buffer, and PoiskUser
 * passes on the lock that the session holds.
 */
#include "protocol/request_context.h"

#include "common/cp1251.h"

namespace tervala {

// Successive calls append, each converted to UTF-8 on its own.
void RequestContext::soob(const std::string& text) { reply_ += cp1251ToUtf8(text); }

int32_t RequestContext::PoiskUser(const std::string& login, const std::string& pas) {
  return state.users.PoiskUser(login, pas, role, &lock_);
}

}  // namespace tervala
