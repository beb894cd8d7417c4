/*
 * Checks the start and medium window sizes worked out from a monitor's pixel size and scale,
 * including the fixed sizes used when there is no monitor.
 */
#include "src/core/window_sizes.h"

#include <gtest/gtest.h>

using brivan::LogicalSize;
using brivan::platform::Monitor;

namespace {

struct SizeCase {
  const char *name;
  std::optional<Monitor> monitor;
  LogicalSize expected;
};

// The tolerance covers expected values rounded to one decimal, such as 426.7 for 426.67.
void expectSize(const LogicalSize &actual, const LogicalSize &expected, const char *name) {
  EXPECT_NEAR(actual.width, expected.width, 0.05) << name;
  EXPECT_NEAR(actual.height, expected.height, 0.05) << name;
}

}  // namespace

// The rows fit a width of 30 % of the scaled monitor, held within 480 and 900, and a height of
// width / 1.35, at most 45 % of the scaled height. At scale 1.5, 1920x1080 counts as 1280x720: 384
// rises to 480, and 355.6 drops to 324.
TEST(StartWindowSize, FromThePrimaryMonitor) {
  const SizeCase cases[] = {
      {"1920x1080 at 1", Monitor{1920, 1080, 1.0}, {576, 426.7}},
      {"1920x1080 at 1.5", Monitor{1920, 1080, 1.5}, {480, 324}},
      {"3840x2160 at 1", Monitor{3840, 2160, 1.0}, {900, 666.7}},
      {"1366x768 at 1: 45 % of the height wins", Monitor{1366, 768, 1.0}, {480, 345.6}},
      {"no monitor", std::nullopt, {600, 450}},
  };
  for (const auto &c : cases) expectSize(brivan::startWindowSize(c.monitor), c.expected, c.name);
}

// Each side is 75 % of the scaled monitor, bounded separately, so the proportions may change:
// 1366x768 gives 1024.5 by 576, and only the height rises to 600.
TEST(MediumWindowSize, FromThePrimaryMonitor) {
  const SizeCase cases[] = {
      {"1920x1080 at 1", Monitor{1920, 1080, 1.0}, {1440, 810}},
      {"2560x1440 at 1.25", Monitor{2560, 1440, 1.25}, {1536, 864}},
      {"3840x2160 at 1.5", Monitor{3840, 2160, 1.5}, {1920, 1080}},
      {"3840x2160 at 1: both upper bounds", Monitor{3840, 2160, 1.0}, {2400, 1600}},
      {"1366x768 at 1: width keeps its fraction", Monitor{1366, 768, 1.0}, {1024.5, 600}},
      {"1920x1080 at 1.5: both lower bounds", Monitor{1920, 1080, 1.5}, {960, 600}},
      {"no monitor", std::nullopt, {1200, 800}},
  };
  for (const auto &c : cases) expectSize(brivan::mediumWindowSize(c.monitor), c.expected, c.name);
}
