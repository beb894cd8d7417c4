#pragma once

#include <QImage>

namespace brivan::config {

// The 16 x 16 RGBA image of the window and the tray.
QImage defaultWindowIcon();

}  // namespace brivan::config
