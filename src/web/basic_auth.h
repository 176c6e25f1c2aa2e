#pragma once
#include <optional>
#include <string_view>

#include "web/content_handler.h"

namespace tervala {

// The credentials of an "Authorization: Basic ..." header value, or nothing
// when the value is of another scheme or not valid base64 with a ":".
std::optional<BasicCredentials> parseBasicAuthorization(std::string_view value);

}  // namespace tervala
