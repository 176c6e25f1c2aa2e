#pragma once
#include <string>

namespace tervala {

// Message boxes of the administration screens. Texts are windows-1251.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void inform(const std::string& text) = 0;
  // A Yes/No question titled "Внимание!"; true for Yes.
  virtual bool ask(const std::string& text) = 0;
  // An error's text shown to the administrator.
  virtual void error(const std::string& text) = 0;
};

}  // namespace tervala
