#pragma once
#include <initializer_list>
#include <string>

#include "shell/calendar_document.h"

namespace tervala::testing {

constexpr CharStyle kPlain{};
constexpr CharStyle kBold{true, false, false};
constexpr CharStyle kItalic{false, true, false};
constexpr CharStyle kUnderline{false, false, true};
constexpr CharStyle kBoldItalic{true, true, false};
constexpr CharStyle kAllStyles{true, true, true};

struct Run {
  std::u32string text;
  CharStyle style;
};

// A document from styled runs ("\r" breaks paragraphs) and the numbers of the
// paragraphs that are centred.
inline CalendarDocument makeDoc(std::initializer_list<Run> runs, std::initializer_list<std::size_t> centred = {}) {
  CalendarDocument doc;
  for (const auto& run : runs) doc.appendText(run.text, run.style);
  for (std::size_t paragraph : centred) doc.setAlignment(paragraph, Alignment::Centre);
  return doc;
}

}  // namespace tervala::testing
