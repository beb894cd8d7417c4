#include "src/core/capture/frame_encoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>

namespace brivan::capture {
namespace {

constexpr int kSubsampling = TJSAMP_420;

}  // namespace

FrameEncoder::FrameEncoder() : handle_(tjInitCompress()) {}

FrameEncoder::~FrameEncoder() {
  if (scratch_) tjFree(scratch_);
  if (handle_) tjDestroy(static_cast<tjhandle>(handle_));
}

QByteArray FrameEncoder::encode(const platform::ImageView &image) {
  if (!handle_ || !image.data || image.width < 1 || image.height < 1 || image.width > 65535 || image.height > 65535 ||
      image.stride < image.width * 4) {
    return {};
  }
  const int w = int(image.width);
  const int h = int(image.height);
  // Worst-case size, so the compressor never reallocates behind our back.
  const unsigned long needed = tjBufSize(w, h, kSubsampling);
  if (needed == static_cast<unsigned long>(-1)) return {};
  if (needed > scratchSize_) {
    if (scratch_) tjFree(scratch_);
    scratch_ = tjAlloc(int(needed));
    scratchSize_ = scratch_ ? needed : 0;
    if (!scratch_) return {};
  }
  // The compressor reads the RGB bytes of each pixel in place and skips the
  // fourth byte, which is the same as encoding an RGB copy without the alpha.
  const int format = image.layout == platform::PixelLayout::Bgrx ? TJPF_BGRX : TJPF_RGBX;
  unsigned char *out = scratch_;
  unsigned long size = scratchSize_;
  if (tjCompress2(static_cast<tjhandle>(handle_), image.data, w, int(image.stride), h, format, &out, &size, kSubsampling,
                  kJpegQuality, TJFLAG_NOREALLOC) != 0) {
    return {};
  }
  // The library writes JFIF 1.01; this stream is declared 1.02. The marker
  // layout is fixed: SOI, APP0, length, "JFIF\0", major, minor.
  static const unsigned char kJfifStart[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01};
  if (size < 20 || std::memcmp(out, kJfifStart, sizeof kJfifStart) != 0) return {};
  out[12] = 0x02;
  if (out[size - 2] != 0xFF || out[size - 1] != 0xD9) return {};
  QByteArray jpeg;
  jpeg.reserve(std::max<qsizetype>(kJpegInitialCapacity, qsizetype(size)));
  jpeg.append(reinterpret_cast<const char *>(out), qsizetype(size));
  return jpeg;
}

QByteArray encode_frame_jpeg(const platform::ImageView &image) {
  FrameEncoder encoder;
  return encoder.encode(image);
}

}  // namespace brivan::capture
