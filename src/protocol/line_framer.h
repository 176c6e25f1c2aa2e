#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tervala {

// Cuts request lines out of the received bytes: a line ends with LF, a CR
// right before the LF is dropped, and a line of more than kMaxLine bytes
// (CR included) is refused.
class LineFramer {
 public:
  static constexpr size_t kMaxLine = 16384;
  enum class Result { Line, NeedMore, TooLong };

  void feed(std::string_view bytes) { buffer_.append(bytes); }
  Result next(std::string& line);
  bool empty() const { return buffer_.empty(); }
  // Returns the buffer's memory while nothing is pending (idle connections).
  void compact();

 private:
  std::string buffer_;
  size_t scanned_ = 0;  // bytes already known to hold no LF
};

}  // namespace tervala
