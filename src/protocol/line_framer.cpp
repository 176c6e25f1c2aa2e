/*
 * Cuts LF-ended lines from the framer's buffer. It remembers how far it searched, so each byte is
 * scanned for LF once across calls.
 */
#include "protocol/line_framer.h"

namespace tervala {

LineFramer::Result LineFramer::next(std::string& line) {
  // The search resumes at `scanned_`, so a long partial line is not rescanned on every feed.
  const size_t end = buffer_.find('\n', scanned_);
  if (end == std::string::npos) {
    scanned_ = buffer_.size();
    return buffer_.size() > kMaxLine ? Result::TooLong : Result::NeedMore;
  }
  // `end` is the line length with any CR. For example, 16385 bytes before the LF is refused even
  // if the last is CR.
  if (end > kMaxLine) return Result::TooLong;
  const size_t stop = end > 0 && buffer_[end - 1] == '\r' ? end - 1 : end;
  line.assign(buffer_, 0, stop);
  buffer_.erase(0, end + 1);
  scanned_ = 0;
  return Result::Line;
}

void LineFramer::compact() {
  // Swapping with an empty string gives back the capacity, which clear() would keep.
  if (buffer_.empty()) std::string().swap(buffer_);
}

}  // namespace tervala
