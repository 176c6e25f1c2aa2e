/*
 * Maps weekday numbers 1..7 to Russian full, short and menu names, converting the UTF-8 literals
 * to windows-1251 on each call.
 */
#include "bells/weekdays.h"

#include <array>

#include "common/cp1251.h"

namespace tervala {
namespace {

using namespace tervala::literals;

std::string pick(const std::array<const char*, 7>& names, int den) {
  // The range check keeps names[den - 1] inside the array; den 1 picks index 0.
  if (den < 1 || den > 7) return {};
  return utf8ToCp1251(names[den - 1]);
}

}  // namespace

std::string DenNed(int den) {
  return pick({"Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье"}, den);
}

std::string weekdayShortName(int den) { return pick({"пн", "вт", "ср", "чт", "пт", "сб", "вс"}, den); }

std::string weekdayMenuName(int den) {
  return pick({"понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье"}, den);
}

}  // namespace tervala
