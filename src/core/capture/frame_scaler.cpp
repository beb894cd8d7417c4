/*
 * Resizes a captured picture to the size to be sent, using a triangle-shaped weighted average
 * whose reach grows as the picture shrinks. Each axis gets a table saying which source pixels feed
 * a target pixel and with what whole-number weights. The picture is then resized across into an
 * intermediate buffer and down into the output bytes. Tables and buffers live in the object, so
 * frames of an unchanged size reuse them.
 */
#include "src/core/capture/frame_scaler.h"

#include <algorithm>
#include <cmath>

namespace brivan::capture {
namespace {

constexpr int kWeightBits = 14;
// One is 16384, so even a full weight fits the quint16 of the tables.
constexpr quint32 kWeightOne = 1u << kWeightBits;

}  // namespace

FrameSize sentFrameSize(quint32 width, quint32 height, FrameSize limit) {
  // Each side is capped on its own and never enlarged: 1920 x 1080 with a limit of 1280 x 0 gives
  // 1280 x 1080.
  return {limit.width == 0 ? width : std::min(width, limit.width),
          limit.height == 0 ? height : std::min(height, limit.height)};
}

void FrameScaler::prepare(Axis &axis, quint32 source, quint32 target) {
  if (axis.source == source && axis.target == target) return;
  axis.source = source;
  axis.target = target;
  axis.taps.assign(target, {});
  axis.weights.clear();
  const double ratio = double(source) / double(target);
  // Shrinking widens the triangle to the ratio so that no source pixel is passed over; enlarging
  // keeps a reach of one pixel. From 4 to 2 pixels, target 0 has its centre at 1.0 and takes
  // sources 0 to 2 with raw weights 0.75, 0.75 and 0.25.
  const double scale = std::max(ratio, 1.0);
  std::vector<double> raw;
  for (quint32 i = 0; i < target; ++i) {
    const double centre = (i + 0.5) * ratio;
    const int lo = std::max(0, int(std::floor(centre - scale)));
    const int hi = std::min(int(source), int(std::ceil(centre + scale)));
    raw.clear();
    double sum = 0;
    for (int s = lo; s < hi; ++s) {
      const double w = std::max(0.0, 1.0 - std::fabs((s + 0.5 - centre) / scale));
      raw.push_back(w);
      sum += w;
    }
    Tap &tap = axis.taps[i];
    tap.weight = quint32(axis.weights.size());
    if (sum <= 0) {
      tap.first = quint32(std::clamp(int(centre), 0, int(source) - 1));
      tap.count = 1;
      axis.weights.push_back(quint16(kWeightOne));
      continue;
    }
    // Whole-number weights that add up to exactly one, the rounding put on
    // the largest, so a flat colour stays exactly that colour.
    tap.first = quint32(lo);
    tap.count = quint32(raw.size());
    quint32 total = 0;
    std::size_t largest = 0;
    for (std::size_t k = 0; k < raw.size(); ++k) {
      const auto w = quint32(std::lround(raw[k] / sum * kWeightOne));
      axis.weights.push_back(quint16(w));
      total += w;
      if (raw[k] > raw[largest]) largest = k;
    }
    quint16 &big = axis.weights[tap.weight + largest];
    // In that example the rounded weights 7022, 7022 and 2341 add up to 16385, so the first
    // becomes 7021 and the total is 16384.
    big = quint16(int(big) + int(kWeightOne) - int(total));
  }
}

platform::ImageView FrameScaler::scale(const platform::ImageView &image, FrameSize size) {
  if (!image.data || image.width == 0 || image.height == 0 || size.width == 0 || size.height == 0) return {};
  // At equal size the caller's own pixels go back uncopied, in their own layout, which may be
  // Bgrx; a resized picture is Rgba.
  if (image.width == size.width && image.height == size.height) return image;
  prepare(x_, image.width, size.width);
  prepare(y_, image.height, size.height);
  const bool bgrx = image.layout == platform::PixelLayout::Bgrx;
  const int r = bgrx ? 2 : 0;
  const int b = bgrx ? 0 : 2;

  // Horizontal pass into rows of the target width, in RGB order, 14 bits of
  // fraction kept; then the vertical pass into bytes.
  const std::size_t rowLength = std::size_t(size.width) * 4;
  rows_.resize(rowLength * image.height);
  for (quint32 y = 0; y < image.height; ++y) {
    const uchar *src = image.data + std::size_t(y) * image.stride;
    quint32 *dst = rows_.data() + std::size_t(y) * rowLength;
    for (const Tap &t : x_.taps) {
      quint32 cr = 0, cg = 0, cb = 0;
      const uchar *p = src + std::size_t(t.first) * 4;
      const quint16 *w = x_.weights.data() + t.weight;
      for (quint32 k = 0; k < t.count; ++k, p += 4) {
        cr += w[k] * p[r];
        cg += w[k] * p[1];
        cb += w[k] * p[b];
      }
      dst[0] = cr;
      dst[1] = cg;
      dst[2] = cb;
      dst += 4;
    }
  }
  out_.resize(rowLength * size.height);
  for (quint32 y = 0; y < size.height; ++y) {
    const Tap &t = y_.taps[y];
    const quint16 *w = y_.weights.data() + t.weight;
    uchar *dst = out_.data() + std::size_t(y) * rowLength;
    for (std::size_t x = 0; x < rowLength; x += 4) {
      // One pass yields at most 255 * 16384, which fits 32 bits; the second multiplies by up to
      // 16384 again and needs 64.
      quint64 cr = 0, cg = 0, cb = 0;
      const quint32 *p = rows_.data() + std::size_t(t.first) * rowLength + x;
      for (quint32 k = 0; k < t.count; ++k, p += rowLength) {
        cr += quint64(w[k]) * p[0];
        cg += quint64(w[k]) * p[1];
        cb += quint64(w[k]) * p[2];
      }
      // Both passes leave 28 fraction bits; adding half of one before the shift rounds to nearest
      // instead of down.
      constexpr quint64 half = quint64(1) << (2 * kWeightBits - 1);
      dst[x + 0] = uchar(std::min<quint64>(255, (cr + half) >> (2 * kWeightBits)));
      dst[x + 1] = uchar(std::min<quint64>(255, (cg + half) >> (2 * kWeightBits)));
      dst[x + 2] = uchar(std::min<quint64>(255, (cb + half) >> (2 * kWeightBits)));
      dst[x + 3] = 255;
    }
  }
  // The view points into out_, so it holds only until the next resize or the end of this object;
  // the capture loop encodes it before then.
  return platform::ImageView{out_.data(), size.width, size.height, size.width * 4, platform::PixelLayout::Rgba};
}

}  // namespace brivan::capture
