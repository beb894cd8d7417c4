#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace brivan::platform {

// Byte order of one 32-bit pixel in memory.
enum class PixelLayout {
  Bgrx,  // blue, green, red, unused (an X server's 24-bit visual on a little-endian machine)
  Rgba,  // red, green, blue, alpha
};

// Pixels owned by someone else; valid until that owner's next grab.
struct ImageView {
  const uchar *data = nullptr;
  quint32 width = 0;
  quint32 height = 0;
  quint32 stride = 0;  // bytes from one row to the next
  PixelLayout layout = PixelLayout::Rgba;
};

struct CaptureMonitor {
  std::optional<QString> name;   // nullopt when it cannot be read
  std::optional<quint32> width;  // of the current display mode
  std::optional<quint32> height;
  qint32 x = 0;  // position on the desktop, for grabbing
  qint32 y = 0;
};

// A rectangle in physical pixels, edges exclusive at right and bottom.
struct FrameRect {
  qint64 left = 0;
  qint64 top = 0;
  qint64 right = 0;
  qint64 bottom = 0;
};

struct CaptureWindow {
  quint64 handle = 0;
  std::optional<QString> title;    // nullopt when it cannot be read
  std::optional<FrameRect> frame;  // the visible frame; nullopt when it cannot be read
  bool minimized = false;
};

// Lists and grabs the monitors and top-level windows of the desktop. One
// object per thread; grabs reuse their buffers, so a view stays valid only
// until the next grab on the same object.
class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;

  // nullopt when the list cannot be read.
  virtual std::optional<std::vector<CaptureMonitor>> listMonitors() = 0;
  virtual std::optional<std::vector<CaptureWindow>> listWindows() = 0;

  // Full-resolution pixels; nullopt when the grab fails.
  virtual std::optional<ImageView> grabMonitor(const CaptureMonitor &monitor) = 0;
  virtual std::optional<ImageView> grabWindow(const CaptureWindow &window) = 0;
};

// The desktop's capture; one that lists nothing where there is no desktop to capture.
std::unique_ptr<ScreenCapture> makeScreenCapture();

}  // namespace brivan::platform
