#include "shell/chislo.h"

#include <charconv>

namespace tervala {

int64_t chislo(const std::string& s) {
  const char* first = s.data();
  // A leading plus sign is still a number; "+-5" is not.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') ++first;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(first, s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return 0;
  return value;
}

}  // namespace tervala
