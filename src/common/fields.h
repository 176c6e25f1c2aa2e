#pragma once
#include <string>

namespace tervala {

// Separator of protocol payload fields and terminator of store record fields.
inline constexpr char simv = '\x0b';

// Cuts the text before the first `separator` off `work` and returns it; `work`
// keeps what follows the separator. Without a separator the field is empty and
// `work` stays as it was.
std::string cutField(std::string& work, char separator);

}  // namespace tervala
