/*
 * Derives window sizes in logical pixels from the monitor's physical ones, with fixed sizes when
 * no monitor is known. applyMediumMode then puts the larger size on a window.
 */
#include "src/core/window_sizes.h"

#include <algorithm>

namespace brivan {
namespace {

LogicalSize logical(const platform::Monitor &m) {
  // A zero or negative scale counts as 1, which avoids dividing by zero.
  const double scale = m.scale > 0 ? m.scale : 1.0;
  return {m.width / scale, m.height / scale};
}

}  // namespace

LogicalSize startWindowSize(const std::optional<platform::Monitor> &monitor) {
  if (!monitor) return {600, 450};
  const LogicalSize screen = logical(*monitor);
  const double width = std::clamp(screen.width * 0.3, 480.0, 900.0);
  // A 1920 x 1080 monitor at scale 1 gives 576 wide and about 427 high. The 45 % cap comes last
  // and can go below 380: a screen 800 high gives at most 360.
  const double height = std::min(std::clamp(width / 1.35, 380.0, 700.0), screen.height * 0.45);
  return {width, height};
}

LogicalSize mediumWindowSize(const std::optional<platform::Monitor> &monitor) {
  if (!monitor) return {1200, 800};
  const LogicalSize screen = logical(*monitor);
  // The lower bounds hold even on a smaller monitor: a width of 1000 still gives 960, not 750.
  return {std::min(std::max(screen.width * 0.75, 960.0), 2400.0),
          std::min(std::max(screen.height * 0.75, 600.0), 1600.0)};
}

void applyMediumMode(platform::Window &window, const std::optional<platform::Monitor> &monitor) {
  (void)window.unmaximize();
  (void)window.setMinSize(kMediumMinSize.width, kMediumMinSize.height);
  (void)window.setResizable(true);
  // The size is set before centring, since the centred position depends on it.
  const LogicalSize size = mediumWindowSize(monitor);
  (void)window.setSize(size.width, size.height);
  (void)window.center();
  (void)window.show();
  (void)window.setFocus();
}

}  // namespace brivan
