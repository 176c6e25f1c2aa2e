#pragma once
#include <string>
#include <string_view>

namespace tervala {

// Decodes "%XX" escapes into their bytes; a "%" not followed by two hex
// digits stays as it is, and "+" is not a blank in a path.
std::string percentDecode(std::string_view text);

// The path of a request target: everything before the first "?", decoded.
std::string targetPath(std::string_view target);

}  // namespace tervala
