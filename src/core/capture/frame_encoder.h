#pragma once

#include "src/core/capture/platform_screen_capture.h"

#include <QByteArray>

namespace brivan::capture {

inline constexpr int kJpegQuality = 85;
inline constexpr qsizetype kJpegInitialCapacity = 200000;

// Baseline JPEG of a capture: quality 85, chroma at half the resolution each
// way (4:2:0, the cheapest to decode, and what the video encoder keeps of the
// picture anyway), the standard tables, JFIF 1.02 with aspect-ratio density
// 1 x 1; the alpha byte dropped. Keeps its compressor and scratch buffer from
// frame to frame.
class FrameEncoder final {
 public:
  FrameEncoder();
  ~FrameEncoder();
  FrameEncoder(const FrameEncoder &) = delete;
  FrameEncoder &operator=(const FrameEncoder &) = delete;

  // One complete JPEG file; empty when the image cannot be encoded (no
  // pixels, or a side outside 1 .. 65,535).
  QByteArray encode(const platform::ImageView &image);

 private:
  void *handle_ = nullptr;
  unsigned char *scratch_ = nullptr;
  unsigned long scratchSize_ = 0;
};

// One-shot form of FrameEncoder::encode.
QByteArray encode_frame_jpeg(const platform::ImageView &image);

}  // namespace brivan::capture
