#pragma once

#include "src/core/capture/platform_screen_capture.h"

#include <QtGlobal>

#include <vector>

namespace brivan::capture {

struct FrameSize {
  quint32 width = 0;
  quint32 height = 0;
  friend bool operator==(const FrameSize &, const FrameSize &) = default;
};

// The size a capture is sent at when the page draws it onto a canvas of
// `limit` (stretched to the whole canvas): each side shrunk to the canvas's,
// never enlarged, so the page decodes no more pixels than it shows. A limit
// side of 0 leaves that side alone.
FrameSize sentFrameSize(quint32 width, quint32 height, FrameSize limit);

// Shrinks captures to a given size with a triangle filter that is widened by
// the shrink factor, so that every source pixel counts and thin text stays
// legible. Its filter taps and buffers are kept from frame to frame while the
// sizes stay the same.
class FrameScaler final {
 public:
  // The image itself when it already has `size`; else a copy of that size,
  // opaque, in the RGBA layout, valid until the next call. An empty view when
  // either size has no pixels.
  platform::ImageView scale(const platform::ImageView &image, FrameSize size);

  struct Tap {
    quint32 first = 0;  // first source index
    quint32 count = 0;  // taps from `first`
    quint32 weight = 0;  // index of the first weight
  };

 private:
  struct Axis {
    quint32 source = 0;
    quint32 target = 0;
    std::vector<Tap> taps;
    std::vector<quint16> weights;  // 14-bit fixed point, each tap's sum 1 << 14
  };
  static void prepare(Axis &axis, quint32 source, quint32 target);

  Axis x_;
  Axis y_;
  std::vector<quint32> rows_;  // the horizontal pass: target width x source height, 4 channels
  std::vector<uchar> out_;
};

}  // namespace brivan::capture
