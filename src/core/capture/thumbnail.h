#pragma once

#include "src/core/capture/platform_screen_capture.h"

#include <QImage>
#include <QString>

namespace brivan::capture {

inline constexpr quint32 kThumbnailMaxWidth = 240;

// The size a capture of width x height is scaled to: unchanged up to 240 px
// wide, else 240 wide and h * 240 / w high, truncated.
QSize thumbnailSize(quint32 width, quint32 height);

// RGBA copy of `image` resized to `width` x `height` with a triangle
// (bilinear) filter. Opaque where the source has no alpha.
QImage resizeBilinear(const platform::ImageView &image, quint32 width, quint32 height);

// "data:image/png;base64,..." of the image scaled to at most 240 px wide;
// "" when it cannot be encoded.
QString make_thumbnail(const platform::ImageView &image);

}  // namespace brivan::capture
