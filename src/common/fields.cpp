/*
 * Cuts one separator-terminated field off the front of a working string, consuming the separator
 * too.
 */
#include "common/fields.h"

namespace tervala {

std::string cutField(std::string& work, char separator) {
  const auto pos = work.find(separator);
  if (pos == std::string::npos) return {};
  std::string field = work.substr(0, pos);
  work.erase(0, pos + 1);
  return field;
}

}  // namespace tervala
