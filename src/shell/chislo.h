#pragma once
#include <cstdint>
#include <string>

namespace tervala {

// The integer a whole text denotes (an optional "-" and decimal digits), or 0
// when it is not one; empty text included.
int64_t chislo(const std::string& s);

}  // namespace tervala
