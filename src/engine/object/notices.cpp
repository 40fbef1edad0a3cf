/*
 * Shows queued texts one after another; an empty current_ means nothing is showing, which is why
 * empty texts are refused.
 */
#include "engine/object/notices.h"

#include <algorithm>

#include "engine/object/engine.h"
#include "engine/base/log.h"

namespace engine {

Notices& Notices::Get() { return Engine::Get().service<Notices>(); }

void Notices::Post(std::string text) {
  if (text.empty() || text == current_) return;
  // Only current and waiting texts count as duplicates; one that has finished showing can be
  // posted again.
  if (std::find(waiting_.begin(), waiting_.end(), text) != waiting_.end()) return;
  log::Info("Notice: {0}", text);
  posted_.push_back(text);
  if (current_.empty()) {
    current_ = std::move(text);
    shown_ = 0.0f;
  } else {
    waiting_.push_back(std::move(text));
  }
}

const std::string& Notices::Current() const { return current_; }

void Notices::LateFrame(float /*dt*/) { Advance(Time::unscaledDeltaTime()); }

void Notices::Advance(float seconds) {
  if (current_.empty()) return;
  shown_ += seconds;
  if (shown_ < kShowSeconds) return;
  // Time past the limit is dropped, so the next notice gets its full span.
  shown_ = 0.0f;
  if (waiting_.empty()) {
    current_.clear();
    return;
  }
  current_ = std::move(waiting_.front());
  waiting_.pop_front();
}

}  // namespace engine
