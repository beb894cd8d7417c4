#include "src/core/page_crashes.h"

#include <gtest/gtest.h>

using Action = brivan::PageCrashes::Action;

TEST(PageCrashes, TheFirstEndReloadsAndARepeatSoonAfterAsksForARestart) {
  struct Step {
    qint64 at;
    Action expected;
  };
  const Step steps[] = {
      {5'000, Action::Reload},
      {20'000, Action::AskRestart},   // 15 s later
      {200'000, Action::Reload},      // long after the last
      {259'999, Action::AskRestart},  // just inside the window
      {319'999, Action::Reload},      // exactly the window after the last
  };
  brivan::PageCrashes crashes;
  for (const auto &step : steps) EXPECT_EQ(crashes.ended(step.at), step.expected) << step.at;
}
