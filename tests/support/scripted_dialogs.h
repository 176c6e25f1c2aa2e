#pragma once
#include <deque>
#include <string>
#include <vector>

#include "common/dialogs.h"

namespace tervala::testing {

// Records every message box, in UTF-8, and answers questions from a script.
class ScriptedDialogs final : public Dialogs {
 public:
  struct Shown {
    std::string kind;  // "inform", "ask" or "error"
    std::string text;  // UTF-8
  };

  void inform(const std::string& text) override;
  bool ask(const std::string& text) override;
  void error(const std::string& text) override;

  // Answers for the next questions, in order; a question without an answer fails the test.
  void answer(bool yes) { answers_.push_back(yes); }
  const std::vector<Shown>& shown() const { return shown_; }
  std::vector<std::string> texts() const;
  void reset() { shown_.clear(); answers_.clear(); }

 private:
  std::vector<Shown> shown_;
  std::deque<bool> answers_;
};

}  // namespace tervala::testing
