/*
 * Cuts a request line at fixed character positions; no separator is looked for.
 */
#include "protocol/request_line.h"

namespace tervala {

RequestLine splitRequestLine(const std::string& text) {
  RequestLine parts;
  parts.command = text.substr(0, 5);
  // For example, "publlDisp01.09" gives "publl", "Disp", "01.09". A 7-character line gives a
  // 2-character role and no payload.
  if (text.size() > 5) parts.role = text.substr(5, 4);
  if (text.size() > 9) parts.payload = text.substr(9);
  return parts;
}

}  // namespace tervala
