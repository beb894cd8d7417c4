/*
 * Turns a captured image into a small PNG held in a data URL. make_thumbnail picks the target
 * size, then either copies the pixels at their own size or resizes them, and encodes the result.
 * The resize is separable: triangleTaps works out the weights for each axis once, one pass
 * squeezes rows and a second squeezes columns. Both pixel paths end in RGBA8888 images that own
 * their memory, so nothing refers to the grabbed view afterwards. Failures travel as null images
 * and come out as an empty string.
 */
#include "src/core/capture/thumbnail.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brivan::capture {
namespace {

struct Tap {
  int first = 0;               // first source index
  std::vector<float> weights;  // one per source index from `first`
};

// Triangle filter taps for one axis, the filter widened by the scale factor
// when shrinking so that every source pixel contributes.
std::vector<Tap> triangleTaps(quint32 source, quint32 target) {
  // Shrinking 480 to 240 gives a ratio and a support of 2. Target pixel 1 has its centre at 3.0
  // and covers sources 1 to 4 with raw weights 0.25, 0.75, 0.75, 0.25, which become 0.125, 0.375,
  // 0.375, 0.125. When enlarging, the support stays at one source pixel.
  std::vector<Tap> taps(target);
  const double ratio = double(source) / double(target);
  const double scale = std::max(ratio, 1.0);
  const double support = scale;  // the triangle's radius is one pixel, scaled
  for (quint32 i = 0; i < target; ++i) {
    const double centre = (i + 0.5) * ratio;
    const int lo = std::max(0, int(std::floor(centre - support)));
    const int hi = std::min(int(source), int(std::ceil(centre + support)));
    Tap &tap = taps[i];
    tap.first = lo;
    double sum = 0;
    for (int s = lo; s < hi; ++s) {
      // Distances run between pixel centres, hence the 0.5. The floor and ceil above can take in a
      // pixel just outside the triangle, and the max gives it weight 0 instead of a negative one.
      const double w = std::max(0.0, 1.0 - std::fabs((s + 0.5 - centre) / scale));
      tap.weights.push_back(float(w));
      sum += w;
    }
    // Falls back to the source pixel under the centre, so the division below never has a zero sum.
    if (sum <= 0) {
      tap.weights.assign(1, 1.0f);
      tap.first = std::clamp(int(centre), 0, int(source) - 1);
      sum = 1;
    }
    // At the image's edges part of the triangle is cut off; dividing by the actual sum keeps the
    // borders as bright as the rest.
    for (float &w : tap.weights) w = float(w / sum);
  }
  return taps;
}

// Channel offsets of red, green, blue and alpha in the source layout; alpha -1
// when the layout carries none.
struct Channels {
  int r, g, b, a;
};

// Red sits at byte 2 of a Bgrx pixel and at byte 0 of an Rgba one. Callers must test `a` for -1
// before using it as an offset.
Channels channelsOf(platform::PixelLayout layout) {
  return layout == platform::PixelLayout::Bgrx ? Channels{2, 1, 0, -1} : Channels{0, 1, 2, 3};
}

}  // namespace

QSize thumbnailSize(quint32 width, quint32 height) {
  if (width <= kThumbnailMaxWidth) return QSize(int(width), int(height));
  // 1920x1080 gives 1080 * 240 / 1920 = 135. A very flat capture can truncate to 0: 10000x20 gives
  // 0.48, and resizeBilinear answers that height with a null image.
  const double h = std::clamp(double(height) * kThumbnailMaxWidth / double(width), 0.0, 4294967295.0);
  return QSize(int(kThumbnailMaxWidth), int(std::min<double>(std::trunc(h), 2147483647.0)));
}

QImage resizeBilinear(const platform::ImageView &image, quint32 width, quint32 height) {
  if (!image.data || image.width == 0 || image.height == 0 || width == 0 || height == 0) return {};
  QImage out(int(width), int(height), QImage::Format_RGBA8888);
  if (out.isNull()) return {};
  const Channels ch = channelsOf(image.layout);

  // Horizontal pass into float rows of RGBA, then vertical pass into `out`.
  const std::vector<Tap> xt = triangleTaps(image.width, width);
  const std::vector<Tap> yt = triangleTaps(image.height, height);
  // One row per source row, already at the target width. Staying in float here means that rounding
  // happens once, at the end of the vertical pass. The std::size_t casts keep the products out of
  // 32-bit arithmetic.
  std::vector<float> rows(std::size_t(width) * image.height * 4);
  for (quint32 y = 0; y < image.height; ++y) {
    const uchar *src = image.data + std::size_t(y) * image.stride;
    float *dst = rows.data() + std::size_t(y) * width * 4;
    for (quint32 x = 0; x < width; ++x) {
      const Tap &t = xt[x];
      float r = 0, g = 0, b = 0, a = 0;
      const uchar *p = src + std::size_t(t.first) * 4;
      for (std::size_t k = 0; k < t.weights.size(); ++k, p += 4) {
        const float w = t.weights[k];
        r += w * p[ch.r];
        g += w * p[ch.g];
        b += w * p[ch.b];
        a += w * (ch.a < 0 ? 255.0f : float(p[ch.a]));
      }
      dst[x * 4 + 0] = r;
      dst[x * 4 + 1] = g;
      dst[x * 4 + 2] = b;
      dst[x * 4 + 3] = a;
    }
  }
  // Rounds to nearest and absorbs the small float errors that could push a sum past 0 or 255.
  const auto clampByte = [](float v) { return uchar(std::clamp(std::lround(v), 0L, 255L)); };
  for (quint32 y = 0; y < height; ++y) {
    const Tap &t = yt[y];
    uchar *dst = out.scanLine(int(y));
    // The vertical weights are the same for all four channels, so the row is handled as width * 4
    // independent values.
    for (quint32 x = 0; x < width * 4; ++x) {
      float v = 0;
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        v += t.weights[k] * rows[(std::size_t(t.first) + k) * width * 4 + x];
      }
      dst[x] = clampByte(v);
    }
  }
  return out;
}

namespace {

// Needed even without resizing, because the source may be Bgrx and its rows may be padded to
// `stride`. It does not check the view; make_thumbnail has already refused empty ones.
QImage rgbaCopy(const platform::ImageView &image) {
  QImage out(int(image.width), int(image.height), QImage::Format_RGBA8888);
  if (out.isNull()) return {};
  const Channels ch = channelsOf(image.layout);
  for (quint32 y = 0; y < image.height; ++y) {
    const uchar *src = image.data + std::size_t(y) * image.stride;
    uchar *dst = out.scanLine(int(y));
    for (quint32 x = 0; x < image.width; ++x, src += 4, dst += 4) {
      dst[0] = src[ch.r];
      dst[1] = src[ch.g];
      dst[2] = src[ch.b];
      dst[3] = ch.a < 0 ? 255 : src[ch.a];
    }
  }
  return out;
}

}  // namespace

QString make_thumbnail(const platform::ImageView &image) {
  if (!image.data || image.width == 0 || image.height == 0) return {};
  const QSize size = thumbnailSize(image.width, image.height);
  const QImage scaled = size.width() == int(image.width) && size.height() == int(image.height)
                            ? rgbaCopy(image)
                            : resizeBilinear(image, quint32(size.width()), quint32(size.height()));
  if (scaled.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!scaled.save(&buffer, "PNG") || png.isEmpty()) return {};
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

}  // namespace brivan::capture
