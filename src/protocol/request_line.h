#pragma once
#include <string>

namespace tervala {

// A request line (windows-1251) in its three parts: characters 1 to 5, 6 to 9
// and the rest. A short line gives short or empty parts.
struct RequestLine {
  std::string command;
  std::string role;
  std::string payload;
};

RequestLine splitRequestLine(const std::string& text);

}  // namespace tervala
