/*
 * Measures each end against the one just before it, repeat or not: ends at 0 s, 50 s and 100 s
 * give Reload, AskRestart, AskRestart.
 */
#include "src/core/page_crashes.h"

namespace brivan {

PageCrashes::Action PageCrashes::ended(qint64 nowMs) {
  const bool repeat = last_ && nowMs - *last_ < kRepeatWindowMs;
  last_ = nowMs;
  return repeat ? Action::AskRestart : Action::Reload;
}

}  // namespace brivan
