#pragma once
#include <string>

namespace tervala {

// `DenNed`: the weekday name of 1 (Monday) .. 7 (Sunday); any other number
// gives the empty text.
std::string DenNed(int den);
// The label under weekday button `den`: "пн" .. "вс"; empty outside 1..7.
std::string weekdayShortName(int den);
// The copy menu item of weekday `den`: "понедельник" .. "воскресенье".
std::string weekdayMenuName(int den);

}  // namespace tervala
