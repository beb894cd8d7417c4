#pragma once

#include <QtGlobal>

#include <optional>

namespace brivan {

// What the host does when the process behind its page ends: the first time it
// loads the page again; when it ends again soon after, a reload would only
// loop, so the user is asked to restart the app.
class PageCrashes {
 public:
  enum class Action { Reload, AskRestart };

  // Within this many milliseconds of the last one, an end counts as a repeat.
  static constexpr qint64 kRepeatWindowMs = 60'000;

  // Records an end at `nowMs` (a monotonic clock) and answers what to do.
  Action ended(qint64 nowMs);

 private:
  std::optional<qint64> last_;
};

}  // namespace brivan
