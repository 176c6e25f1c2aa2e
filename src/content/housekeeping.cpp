#include "content/housekeeping.h"

#include <mutex>

#include "protocol/game_rooms.h"

namespace tervala {
namespace {

// The pass belongs to the second 0:05:00. A tick may come a little late or
// skip a second, so the first tick within three seconds of it counts; the
// date of the last pass keeps it to one pass a day.
bool isPassMoment(const LocalDateTime& now) {
  return now.hour == 0 && now.minute == 5 && now.second < 3;
}

}  // namespace

Housekeeping::Housekeeping(ServerState& state, OptionsSource options)
    : state_(state), options_(std::move(options)) {}

Housekeeping::~Housekeeping() {
  stop();
  waitForPass();
}

void Housekeeping::setActiveRoomsView(TextSink view) { activeRoomsView_ = std::move(view); }

void Housekeeping::setErrorReport(TextSink report) { errorReport_ = std::move(report); }

void Housekeeping::start(EventLoop& loop) {
  if (timer_) return;
  loop_ = &loop;
  timer_ = loop.startTimer(std::chrono::milliseconds(1000), [this] { Timer2Timer(); });
}

void Housekeeping::stop() {
  if (!timer_) return;
  loop_->stopTimer(*timer_);
  timer_.reset();
}

void Housekeeping::Timer2Timer() {
  if (!timer_) return;
  int active = 0;
  {
    std::lock_guard lock(state_.mutex);
    active = gameExpiryPass(state_);
  }
  if (activeRoomsView_) activeRoomsView_(activeRoomsCaption(active));

  const LocalDateTime now = state_.clock.now();
  const Date today = dateOf(now);
  if (!isPassMoment(now) || lastPassDate_ == today) return;
  lastPassDate_ = today;
  if (passRunning_) return;  // never two passes at once; this day's is skipped
  startPass(today);
}

void Housekeeping::startPass(Date today) {
  if (worker_.joinable()) worker_.join();  // the previous pass has ended
  passRunning_ = true;
  EventLoop* loop = loop_;
  TextSink report = errorReport_;
  worker_ = std::thread([this, today, loop, report] {
    runRetentionPass(state_, options_, today, [loop, report](const std::string& text) {
      if (report) loop->post([report, text] { report(text); });
    });
    passRunning_ = false;
  });
}

void Housekeeping::waitForPass() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace tervala
