/*
 * Implements `Dialogs` by recording each call's kind and text converted to UTF-8. `ask` takes
 * queued answers front first. A question with no answer left records a non-fatal test failure and
 * answers no.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"

namespace tervala::testing {

void ScriptedDialogs::inform(const std::string& text) { shown_.push_back({"inform", cp1251ToUtf8(text)}); }

bool ScriptedDialogs::ask(const std::string& text) {
  shown_.push_back({"ask", cp1251ToUtf8(text)});
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected question: " << cp1251ToUtf8(text);
    return false;
  }
  const bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

void ScriptedDialogs::error(const std::string& text) { shown_.push_back({"error", cp1251ToUtf8(text)}); }

std::vector<std::string> ScriptedDialogs::texts() const {
  std::vector<std::string> out;
  for (const auto& s : shown_) out.push_back(s.text);
  return out;
}

}  // namespace tervala::testing
