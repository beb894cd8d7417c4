#pragma once

#include "src/core/platform_types.h"
#include "src/core/platform_window.h"

#include <optional>

namespace brivan {

struct LogicalSize {
  double width;
  double height;
};

inline constexpr LogicalSize kStartMinSize{420, 350};
inline constexpr LogicalSize kMediumMinSize{960, 600};

// The small sign-in window: 30 % of the monitor's width within 480..900, its
// height width / 1.35 within 380..700 and at most 45 % of the monitor's height.
// 600 x 450 without a monitor.
LogicalSize startWindowSize(const std::optional<platform::Monitor> &monitor);

// The normal window: 75 % of the monitor within 960..2400 by 600..1600;
// 1200 x 800 without a monitor.
LogicalSize mediumWindowSize(const std::optional<platform::Monitor> &monitor);

// The "medium" steps: unmaximize, minimum 960 x 600, resizable, the medium
// size, centre, show, focus. Every step runs; failures are ignored.
void applyMediumMode(platform::Window &window, const std::optional<platform::Monitor> &monitor);

}  // namespace brivan
