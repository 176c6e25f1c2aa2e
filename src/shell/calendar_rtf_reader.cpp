/*
 * Parses RTF bytes into a CalendarDocument in one pass. step() sends each byte to group,
 * control-word or text handling. '{' pushes a copy of the current GroupState and '}' restores it,
 * so styles, centring and skipping stay local to a group. Characters collect in chars_ alongside
 * one alignment per paragraph in alignments_; a paragraph's alignment is filled in only when it
 * ends, from the centring then in force. When the outermost group closes, assemble() drops a
 * closing \par and builds the document.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/calendar_rtf.h"
#include "shell/code_points.h"

namespace tervala {
namespace {

// What a group carries; '{' saves it and '}' brings it back.
struct GroupState {
  CharStyle style;
  bool centred = false;
  long fallbackLength = 1;  // \ucN
  bool skip = false;        // inside a destination we do not show
};

struct ControlWord {
  std::string name;
  bool hasParam = false;
  long param = 0;
};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A group that names one of these is ignored up to its closing brace, because the skip flag lives
// in the group state.
bool isSkippedDestination(const std::string& word) {
  static const std::array<const char*, 24> kWords = {
      "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl",
      "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst",
      "filetbl", "revtbl", "listtable", "listoverridetable", "rsidtbl", "xe", "tc", "txe"};
  return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

bool isUnderlineOn(const std::string& word) {
  static const std::array<const char*, 17> kWords = {
      "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
      "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"};
  return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

const std::unordered_map<std::string, char32_t>& specialChars() {
  static const std::unordered_map<std::string, char32_t> kChars = {
      {"tab", U'\t'},       {"cell", U'\t'},       {"emdash", 0x2014},   {"endash", 0x2013},
      {"lquote", 0x2018},   {"rquote", 0x2019},    {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
      {"bullet", 0x2022},   {"emspace", 0x2003},   {"enspace", 0x2002},  {"qmspace", 0x2005}};
  return kChars;
}

class RtfReader {
 public:
  explicit RtfReader(std::string_view in) : in_(in) {}

  CalendarDocument read() {
    skipLeadingSpace();
    if (in_.substr(pos_, 5) != "{\\rtf")
      throw RtfError("not a Rich Text Format document (it does not begin with {\\rtf)");
    while (!finished_) step();
    checkTrailing();
    return assemble();
  }

 private:
  void step() {
    if (pos_ >= in_.size())
      throw RtfError("unbalanced braces: the document ends with " + std::to_string(stack_.size()) +
                     " group(s) still open");
    const char c = in_[pos_++];
    switch (c) {
      case '{': openGroup(); break;
      case '}': closeGroup(); break;
      case '\\': control(); break;
      // Raw CR and LF in the source are line wrapping, not text.
      case '\r':
      case '\n': break;
      default: text(fromByte(static_cast<unsigned char>(c)));
    }
  }

  void openGroup() {
    stack_.push_back(state_);
    fallbackLeft_ = 0;
  }

  void closeGroup() {
    fallbackLeft_ = 0;
    // The stack holds one entry inside the outermost group, since read() checked that the input
    // begins with '{'; closing it settles the alignment of the paragraphs still open and ends the
    // loop.
    if (stack_.size() == 1) {
      endParagraphs();
      finished_ = true;
    }
    state_ = stack_.back();
    stack_.pop_back();
  }

  void control() {
    if (pos_ >= in_.size()) return;  // step() reports the open groups
    const char c = in_[pos_];
    if (isLetter(c)) return word(readWord());
    ++pos_;
    switch (c) {
      case '\'': return text(fromByte(readHexByte()));
      case '\\':
      case '{':
      case '}': return text(static_cast<unsigned char>(c));
      case '~': return text(0x00A0);
      case '_': return text(U'-');
      // Marks the rest of the group as a destination to skip.
      case '*': state_.skip = true; return;
      case '\r':
      case '\n': return paragraphEnd();
      default: return consumeFallback();  // \- \: \| and the like show nothing
    }
  }

  // "\b0 x" gives name b and param 0 and leaves x next, the single space being the delimiter; '-'
  // counts as a sign only before a digit; digits stop growing at INT_MAX, so long runs cannot
  // overflow.
  ControlWord readWord() {
    ControlWord w;
    while (pos_ < in_.size() && isLetter(in_[pos_])) w.name += in_[pos_++];
    const bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1]);
    if (negative) ++pos_;
    long long value = 0;
    while (pos_ < in_.size() && isDigit(in_[pos_])) {
      w.hasParam = true;
      value = std::min<long long>(value * 10 + (in_[pos_++] - '0'), INT_MAX);
    }
    w.param = static_cast<long>(negative ? -value : value);
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    return w;
  }

  unsigned char readHexByte() {
    const int high = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
    const int low = pos_ + 1 < in_.size() ? hexValue(in_[pos_ + 1]) : -1;
    if (high < 0 || low < 0)
      throw RtfError("a \\' escape without two hexadecimal digits at byte " + std::to_string(pos_));
    pos_ += 2;
    return static_cast<unsigned char>(high * 16 + low);
  }

  void word(const ControlWord& w) {
    // \bin is handled before the skip test so its binary bytes are jumped over even inside a
    // skipped group.
    if (w.name == "bin") return skipBinary(w.param);
    // The destination word sets skip before the test, so the word itself and the rest of its group
    // are ignored.
    if (isSkippedDestination(w.name)) state_.skip = true;
    if (state_.skip) return;
    // While fallback characters are owed, a control word counts as one of them.
    if (fallbackLeft_ > 0) return consumeFallback();
    // \b and \b1 turn bold on, \b0 turns it off.
    const bool on = !w.hasParam || w.param != 0;
    if (w.name == "ansicpg") codePage_ = w.param;
    else if (w.name == "uc") state_.fallbackLength = std::max(0L, w.param);
    else if (w.name == "u" && w.hasParam) unicode(w.param);
    else if (w.name == "par" || w.name == "page" || w.name == "sect" || w.name == "row") paragraphEnd();
    else if (w.name == "line") lineBreak();
    else if (w.name == "pard") state_.centred = false;
    else if (w.name == "qc") state_.centred = true;
    else if (w.name == "ql" || w.name == "qr" || w.name == "qj" || w.name == "qd") state_.centred = false;
    else if (w.name == "plain") state_.style = {};
    else if (w.name == "b") state_.style.bold = on;
    else if (w.name == "i") state_.style.italic = on;
    else if (w.name == "ulnone") state_.style.underline = false;
    else if (isUnderlineOn(w.name)) state_.style.underline = on;
    else if (auto it = specialChars().find(w.name); it != specialChars().end()) text(it->second);
  }

  void skipBinary(long length) {
    if (length < 0 || static_cast<std::size_t>(length) > in_.size() - pos_)
      throw RtfError("binary data runs past the end of the document");
    pos_ += static_cast<std::size_t>(length);
  }

  // \uN: a signed 16-bit unit, then \ucN fallback characters we do not show.
  void unicode(long param) {
    const auto unit = static_cast<char32_t>(static_cast<uint16_t>(param));
    fallbackLeft_ = 0;
    if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_ != 0) {
      const char32_t code = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
      highSurrogate_ = 0;
      put(code);
    } else if (unit >= 0xD800 && unit <= 0xDBFF) {
      flushSurrogate();
      highSurrogate_ = unit;
    } else {
      put(unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    // The count is set after the character is placed, so the characters that follow are swallowed
    // as fallback.
    fallbackLeft_ = state_.fallbackLength;
  }

  void consumeFallback() {
    if (fallbackLeft_ > 0) --fallbackLeft_;
  }

  void text(char32_t code) {
    if (state_.skip) return;
    if (fallbackLeft_ > 0) return consumeFallback();
    put(code);
  }

  // A pending high surrogate is flushed first, so a lone one shows as U+FFFD before this
  // character; any shown character means the last \par was not the final one.
  void put(char32_t code) {
    flushSurrogate();
    chars_.push_back({code, state_.style});
    lastBreakIsPar_ = false;
  }

  // A high surrogate with no low one after it stands for nothing we can show.
  void flushSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    chars_.push_back({0xFFFD, state_.style});
    lastBreakIsPar_ = false;
  }

  void lineBreak() {
    // Only an entry is added here; endParagraphs writes its alignment later, so both sides of a
    // \line share one.
    put(kParagraphBreak);
    alignments_.push_back(Alignment::Left);
  }

  void paragraphEnd() {
    if (state_.skip) return;
    // The entry lineBreak adds is removed before the fill and added back after, so only paragraphs
    // ending here take the current centring. With \qc a\line b\par: alignments_ goes from [L] to
    // [L,L] at \line, [C,C] after the fill, then [C,C,L] with pendingFrom_ = 2.
    lineBreak();
    alignments_.pop_back();
    endParagraphs();
    alignments_.push_back(Alignment::Left);
    lastBreakIsPar_ = true;
  }

  // The paragraph properties in force at a paragraph's end are its own.
  void endParagraphs() {
    const Alignment a = state_.centred ? Alignment::Centre : Alignment::Left;
    std::fill(alignments_.begin() + static_cast<std::ptrdiff_t>(pendingFrom_), alignments_.end(), a);
    pendingFrom_ = alignments_.size();
  }

  void skipLeadingSpace() {
    while (pos_ < in_.size() && std::string_view(" \t\r\n").find(in_[pos_]) != std::string_view::npos) ++pos_;
  }

  // Editors may leave blanks or a NUL after the last brace; nothing else.
  void checkTrailing() const {
    for (std::size_t p = pos_; p < in_.size(); ++p) {
      const char c = in_[p];
      if (c == '}') throw RtfError("unbalanced braces: a '}' at byte " + std::to_string(p) + " closes no group");
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0')
        throw RtfError("text after the end of the document at byte " + std::to_string(p));
    }
  }

  // The \par that closes the last paragraph is that paragraph's end, not a break.
  CalendarDocument assemble() {
    flushSurrogate();
    // The last \par left a break and an empty paragraph after it; both are dropped, so the trace
    // above ends as a, break, b with alignments [C,C].
    if (lastBreakIsPar_) {
      chars_.pop_back();
      alignments_.pop_back();
    }
    CalendarDocument doc;
    std::size_t paragraph = 0;
    // The new document starts with one paragraph, so only breaks add the rest, each taking the
    // next alignment.
    doc.setAlignment(0, alignments_[0]);
    for (const auto& c : chars_) {
      const bool isBreak = isParagraphBreak(c.code);
      doc.append(c.code, c.style, isBreak ? alignments_[++paragraph] : Alignment::Left);
    }
    return doc;
  }

  // Only windows-1251 is mapped; under any other \ansicpg a byte is used as its own code point.
  char32_t fromByte(unsigned char byte) const { return codePage_ == 1251 ? fromCp1251Byte(byte) : byte; }

  std::string_view in_;
  std::size_t pos_ = 0;
  bool finished_ = false;
  GroupState state_;
  std::vector<GroupState> stack_;
  long fallbackLeft_ = 0;
  char32_t highSurrogate_ = 0;
  long codePage_ = 1251;
  std::vector<CalendarChar> chars_;
  std::vector<Alignment> alignments_{Alignment::Left};
  // Index of the first paragraph whose alignment is not yet settled.
  std::size_t pendingFrom_ = 0;
  // Set by paragraphEnd and cleared by any placed character, so it is true only when nothing was
  // placed after the last \par.
  bool lastBreakIsPar_ = false;
};

}  // namespace

CalendarDocument readCalendarRtf(std::string_view rtf) { return RtfReader(rtf).read(); }

void saveCalendarRtf(const std::filesystem::path& path, const CalendarDocument& doc) {
  writeFileAtomic(path, writeCalendarRtf(doc));
}

CalendarDocument loadCalendarRtf(const std::filesystem::path& path) {
  const std::string bytes = readFile(path);
  try {
    // Only RtfError is caught, to prefix the file's path; errors from readFile pass through
    // unchanged.
    return readCalendarRtf(bytes);
  } catch (const RtfError& e) {
    throw RtfError(path.string() + ": " + e.what());
  }
}

}  // namespace tervala
