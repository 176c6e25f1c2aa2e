#pragma once
#include <QPlainTextEdit>

#include "common/log.h"

namespace tervala {

// The read-only log view `sMemo1`: shows the log's lines and follows its
// appends and clearings. The log decides; the view only mirrors it.
class LogView final : public QPlainTextEdit, private LogObserver {
 public:
  explicit LogView(QWidget* parent = nullptr);
  ~LogView() override;

  // Shows the lines the log holds now and follows it from here on.
  void bind(Log& log);

 private:
  void lineAppended(const std::string& line) override;
  void cleared() override;

  Log* log_ = nullptr;
};

}  // namespace tervala
