/*
 * Parses a Basic Authorization value. The scheme is matched without regard to case, the spaces
 * around the token are trimmed, and the token is base64-decoded and split at its first colon.
 */
#include "web/basic_auth.h"

#include <boost/beast/core/detail/base64.hpp>
#include <cctype>
#include <string>

namespace tervala {
namespace {

bool startsWithBasic(std::string_view value) {
  constexpr std::string_view kScheme = "basic ";
  if (value.size() < kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(value[i])) != kScheme[i]) return false;
  return true;
}

}  // namespace

std::optional<BasicCredentials> parseBasicAuthorization(std::string_view value) {
  if (!startsWithBasic(value)) return std::nullopt;
  // 6 is the length of "basic ".
  value.remove_prefix(6);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);

  namespace base64 = boost::beast::detail::base64;
  std::string decoded(base64::decoded_size(value.size()), '\0');
  // Decoding stops at the first character outside base64; `read` says how far it got.
  const auto [written, read] = base64::decode(decoded.data(), value.data(), value.size());
  // Only padding may follow what was decoded.
  if (value.substr(read).find_first_not_of('=') != std::string_view::npos) return std::nullopt;
  decoded.resize(written);

  const size_t colon = decoded.find(':');
  if (colon == std::string::npos) return std::nullopt;
  // The split is at the first colon, so "a:b:c" gives user "a" and password "b:c".
  return BasicCredentials{decoded.substr(0, colon), decoded.substr(colon + 1)};
}

}  // namespace tervala
