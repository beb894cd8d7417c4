/*
 * Tests screen capture from listing sources to delivering JPEG frames, with an in-memory desktop
 * and sink in place of real ones. Thumbnails, scaling and encoding are checked alone on generated
 * pixels; the capture loop runs on a thread of its own against FakeCapture, and the tests read
 * what RecordingSink received. A run takes a generation from beginHandOver, calls resumeCapture,
 * starts the loop and ends with a stop and a join. The running state is shared by the whole
 * process, so tests stop what they start, and the test that stops the threads for good comes last.
 */
#include "src/core/capture/capture_control.h"
#include "src/core/capture/capture_loop.h"
#include "src/core/capture/capture_sources.h"
#include "src/core/capture/capture_threads.h"
#include "src/core/capture/frame_encoder.h"
#include "src/core/capture/frame_scaler.h"
#include "src/core/capture/thumbnail.h"
#include "src/core/host_flags.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace brivan;
using platform::ImageView;
using platform::PixelLayout;

namespace {

// A test pattern of the given size: a horizontal and a vertical ramp.
struct Picture {
  std::vector<uchar> pixels;
  // Points into pixels, so a copied Picture would still view the buffer of the original.
  ImageView view;
  Picture(quint32 w, quint32 h, PixelLayout layout = PixelLayout::Bgrx) : pixels(std::size_t(w) * h * 4) {
    for (quint32 y = 0; y < h; ++y) {
      for (quint32 x = 0; x < w; ++x) {
        uchar *p = &pixels[(std::size_t(y) * w + x) * 4];
        // Runs from 0 in the first column to 255 in the last: for w = 1920, x = 1919 gives 1919 *
        // 255 / 1919 = 255. The divisor is at least 1, so a picture one pixel wide does not divide
        // by zero.
        p[0] = uchar(x * 255 / std::max(1u, w - 1));
        p[1] = uchar(y * 255 / std::max(1u, h - 1));
        p[2] = 0x80;
        // Neither 0 nor 255, so a kept alpha byte can be told from one that was forced to opaque
        // or cleared.
        p[3] = 0x11;
      }
    }
    view = ImageView{pixels.data(), w, h, w * 4, layout};
  }
};

// Gives a null image for a wrong prefix, for invalid base64 (the abort option then yields an empty
// array) and for bytes that are not a PNG, so callers need a single check.
QImage decodeDataUrl(const QString &url) {
  const QString prefix = QStringLiteral("data:image/png;base64,");
  if (!url.startsWith(prefix)) return {};
  const QByteArray png =
      QByteArray::fromBase64(url.mid(prefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return QImage::fromData(png, "PNG");
}

// The segments of a JPEG file up to its scan, by marker.
struct JpegSegments {
  std::vector<std::pair<uchar, QByteArray>> list;
  bool endsWithEoi = false;
  // An absent marker gives an empty body, which the size assertions in the encoder test catch
  // before any byte is indexed.
  QByteArray first(uchar marker) const {
    for (const auto &[m, body] : list) {
      if (m == marker) return body;
    }
    return {};
  }
  int count(uchar marker) const {
    int n = 0;
    for (const auto &s : list) n += s.first == marker;
    return n;
  }
};

JpegSegments parseJpeg(const QByteArray &jpeg) {
  JpegSegments out;
  const auto *d = reinterpret_cast<const uchar *>(jpeg.constData());
  // Without the start-of-image marker the result stays empty and endsWithEoi stays false, so the
  // checks fail instead of reading garbage.
  if (jpeg.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return out;
  qsizetype i = 2;
  while (i + 4 <= jpeg.size() && d[i] == 0xFF) {
    const uchar marker = d[i + 1];
    // The two length bytes count themselves but not the marker. A body of 14 bytes therefore has
    // length 16: it is cut out as length - 2 from i + 4, and the next marker lies 2 + 16 = 18
    // bytes after this one.
    const int length = (d[i + 2] << 8) | d[i + 3];
    out.list.emplace_back(marker, jpeg.mid(i + 4, length - 2));
    // 0xDA opens the scan, which is followed by entropy-coded data without a length field, so
    // walking by segments has to end here.
    if (marker == 0xDA) break;
    i += 2 + length;
  }
  out.endsWithEoi = uchar(jpeg.at(jpeg.size() - 2)) == 0xFF && uchar(jpeg.at(jpeg.size() - 1)) == 0xD9;
  return out;
}

}  // namespace

TEST(Thumbnail, SizeAtMost240Wide) {
  struct Case {
    quint32 w, h;
    int tw, th;
  };
  // Widths above 240 become 240 and the height follows in proportion, rounded down: 768 * 240 /
  // 1366 = 134.9 gives 134, and 100 * 240 / 241 = 99.6 gives 99. Narrower pictures keep their size
  // however tall they are. For 3840 x 1 the height comes out as 0.
  const Case cases[] = {{1920, 1080, 240, 135}, {1366, 768, 240, 134}, {200, 900, 200, 900}, {240, 50, 240, 50},
                        {241, 100, 240, 99},    {3840, 1, 240, 0},     {100, 100, 100, 100}};
  for (const Case &c : cases) {
    EXPECT_EQ(capture::thumbnailSize(c.w, c.h), QSize(c.tw, c.th)) << c.w << "x" << c.h;
  }
  for (const Case &c : cases) {
    if (c.w * c.h > 1920 * 1080) continue;
    Picture picture(c.w, c.h);
    const QString url = capture::make_thumbnail(picture.view);
    // A thumbnail without any height is reported as an empty string, not as a data URL of an empty
    // image.
    if (c.th == 0) {
      EXPECT_EQ(url, QString());
      continue;
    }
    const QImage image = decodeDataUrl(url);
    ASSERT_FALSE(image.isNull()) << c.w << "x" << c.h;
    EXPECT_EQ(image.size(), QSize(c.tw, c.th));
    EXPECT_TRUE(image.hasAlphaChannel());
  }
}

TEST(Thumbnail, BilinearKeepsColoursAndOpacity) {
  // A uniform picture stays uniform; the X layout's unused byte becomes opaque.
  std::vector<uchar> bgrx(1920 * 1080 * 4);
  for (std::size_t i = 0; i < bgrx.size(); i += 4) {
    bgrx[i] = 10;       // blue
    bgrx[i + 1] = 20;   // green
    bgrx[i + 2] = 200;  // red
    bgrx[i + 3] = 0;    // unused
  }
  // Both sides shrink by exactly 8 (1920 / 240 and 1080 / 135), so output pixels line up with
  // whole blocks of the source.
  const QImage scaled =
      capture::resizeBilinear(ImageView{bgrx.data(), 1920, 1080, 1920 * 4, PixelLayout::Bgrx}, 240, 135);
  ASSERT_EQ(scaled.size(), QSize(240, 135));
  for (const QPoint p : {QPoint(0, 0), QPoint(239, 134), QPoint(120, 60)}) {
    EXPECT_EQ(scaled.pixelColor(p), QColor(200, 20, 10, 255));
  }
  // A ramp stays a ramp: the filter averages, it does not pick.
  Picture ramp(1920, 1080, PixelLayout::Rgba);
  const QImage r = capture::resizeBilinear(ramp.view, 240, 135);
  EXPECT_LT(r.pixelColor(0, 0).red(), 5);
  EXPECT_GT(r.pixelColor(239, 0).red(), 250);
  // Output column 120 is centred between source columns 963 and 964, where the ramp is 963 * 255 /
  // 1919 = 127. Row 67 in the next check falls between source rows 539 and 540 and also gives 127.
  EXPECT_NEAR(r.pixelColor(120, 0).red(), 128, 3);
  EXPECT_NEAR(r.pixelColor(0, 67).green(), 128, 3);
  // With an alpha layout the source's own 0x11 has to survive, unlike the unused byte of the Bgrx
  // picture above, which becomes 255.
  EXPECT_EQ(r.pixelColor(10, 10).alpha(), 0x11);
}

TEST(FrameEncoder, BaselineJpegOfTheFullSizeWithHalvedChroma) {
  struct Case {
    quint32 w, h;
    PixelLayout layout;
  };
  // With luma sampled 2 x 2, a coding unit covers 16 x 16 pixels. 1 x 1 and 101 x 37 do not fill
  // their last units, so they show that padding does not leak into the size written in the header.
  const Case cases[] = {{1920, 1080, PixelLayout::Bgrx},
                        {640, 480, PixelLayout::Rgba},
                        {1, 1, PixelLayout::Bgrx},
                        {101, 37, PixelLayout::Rgba}};
  // The standard's example tables, scaled for quality 85: (entry * 30 + 50) / 100, at least 1.
  const int luminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                             14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                             18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                             49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
  int chrominance[64];
  // The chrominance table is 99 everywhere except in its top left 4 x 4 corner, which is filled in
  // below.
  std::fill(std::begin(chrominance), std::end(chrominance), 99);
  const int chromaTop[4][4] = {{17, 18, 24, 47}, {18, 21, 26, 66}, {24, 26, 56, 99}, {47, 66, 99, 99}};
  for (int r = 0; r < 4; ++r) {
    for (int col = 0; col < 4; ++col) chrominance[r * 8 + col] = chromaTop[r][col];
  }
  for (const Case &c : cases) {
    Picture picture(c.w, c.h, c.layout);
    const QByteArray jpeg = capture::encode_frame_jpeg(picture.view);
    ASSERT_FALSE(jpeg.isEmpty());
    const JpegSegments s = parseJpeg(jpeg);
    EXPECT_TRUE(s.endsWithEoi);
    // JFIF 1.02, aspect-ratio units, density 1 x 1, no thumbnail.
    const QByteArray app0 = s.first(0xE0);
    ASSERT_EQ(app0.size(), 14);
    EXPECT_EQ(app0.left(5), QByteArray("JFIF\0", 5));
    EXPECT_EQ(app0.mid(5), QByteArray("\x01\x02\x00\x00\x01\x00\x01\x00\x00", 9));
    // Baseline, 8 bits, full size, three components: luma at 2 x 2, chroma at 1 x 1 (4:2:0).
    EXPECT_EQ(s.count(0xC0), 1);
    EXPECT_EQ(s.count(0xC2), 0);
    const QByteArray sof = s.first(0xC0);
    // 15 bytes are one for the precision, two each for height and width, one for the component
    // count and three for each of three components. Height comes before width.
    ASSERT_EQ(sof.size(), 15);
    EXPECT_EQ(uchar(sof[0]), 8);
    EXPECT_EQ((uchar(sof[1]) << 8) | uchar(sof[2]), int(c.h));
    EXPECT_EQ((uchar(sof[3]) << 8) | uchar(sof[4]), int(c.w));
    EXPECT_EQ(uchar(sof[5]), 3);
    // The middle byte of each component's three holds the sampling factors, horizontal in the high
    // half and vertical in the low half: 0x22 is 2 x 2.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(uchar(sof[6 + 3 * k + 1]), k == 0 ? 0x22 : 0x11) << "component " << k;
    // Two 8-bit quantisation tables, in zig-zag order in the file.
    QByteArray tables;
    // The bodies are joined because a JPEG may put both tables in one segment or in two; the
    // checks below accept either.
    for (const auto &[m, body] : s.list) {
      if (m == 0xDB) tables += body;
    }
    // 65 is one byte for precision and table number followed by 64 entries.
    ASSERT_EQ(tables.size(), 2 * 65);
    static const int zigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                   12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                   35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                   58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    EXPECT_EQ(uchar(tables[0]), 0x00);
    for (int k = 0; k < 64; ++k) {
      // Entry k in the file is entry zigzag[k] in row order. For k = 2 that is index 8, value 12,
      // so (12 * 30 + 50) / 100 = 4 after integer division.
      EXPECT_EQ(uchar(tables[1 + k]), (luminance[zigzag[k]] * 30 + 50) / 100) << k;
    }
    EXPECT_EQ(uchar(tables[65]), 0x01);
    for (int k = 0; k < 64; ++k) {
      EXPECT_EQ(uchar(tables[66 + k]), (chrominance[zigzag[k]] * 30 + 50) / 100) << k;
    }
    // The four standard Huffman tables: their lengths give the total size.
    int dhtBytes = 0;
    for (const auto &[m, body] : s.list) {
      if (m == 0xC4) dhtBytes += int(body.size());
    }
    // A table has 1 byte for its class and number, 16 code counts and then its symbols: 12 for a
    // DC table and 162 for an AC table. Two of each make 58 + 358 = 416 bytes, whether they share
    // a segment or not.
    EXPECT_EQ(dhtBytes, (1 + 16 + 12) * 2 + (1 + 16 + 162) * 2);
    const QImage decoded = QImage::fromData(jpeg, "JPEG");
    EXPECT_EQ(decoded.size(), QSize(int(c.w), int(c.h)));
  }
}

TEST(FrameEncoder, ColoursSurviveWithoutAlphaBlending) {
  // Red in both layouts, alpha 0: encoded as red, not as black.
  std::vector<uchar> bgrx{0, 0, 255, 0};
  std::vector<uchar> rgba{255, 0, 0, 0};
  for (const ImageView &v :
       {ImageView{bgrx.data(), 1, 1, 4, PixelLayout::Bgrx}, ImageView{rgba.data(), 1, 1, 4, PixelLayout::Rgba}}) {
    const QImage decoded = QImage::fromData(capture::encode_frame_jpeg(v), "JPEG");
    ASSERT_FALSE(decoded.isNull());
    // JPEG is lossy, so the colour is bounded instead of compared exactly.
    EXPECT_GT(decoded.pixelColor(0, 0).red(), 240);
    EXPECT_LT(decoded.pixelColor(0, 0).green(), 15);
  }
}

TEST(FrameScaler, SentSizeShrinksEachSideToTheCanvasAndNeverGrows) {
  struct Case {
    quint32 w, h;
    capture::FrameSize limit, sent;
  };
  const Case cases[] = {
      {1920, 1080, {1920, 1080}, {1920, 1080}},  // the canvas's own size: unchanged
      {2560, 1440, {1920, 1080}, {1920, 1080}},  // a larger screen: the canvas's size
      {3840, 2160, {1280, 720}, {1280, 720}},
      {800, 600, {1920, 1080}, {800, 600}},     // a small window is not enlarged
      {1920, 1200, {1920, 1080}, {1920, 1080}},  // one side too tall: that side only
      {3000, 500, {1920, 1080}, {1920, 500}},
      {2560, 1440, {0, 0}, {2560, 1440}},  // no canvas named
      {2560, 1440, {1280, 0}, {1280, 1440}},
  };
  for (const Case &c : cases) {
    // The sides are limited independently, so the proportions may change: 3000 x 500 against 1920
    // x 1080 becomes 1920 x 500. A limit of 0 leaves its side alone, as in the row where 1280 x 0
    // gives 1280 x 1440.
    EXPECT_EQ(capture::sentFrameSize(c.w, c.h, c.limit), c.sent) << c.w << "x" << c.h;
  }
}

TEST(FrameScaler, ShrinksToTheSizeAskedKeepingColours) {
  struct Case {
    quint32 w, h;
    capture::FrameSize to;
    PixelLayout layout;
  };
  const Case cases[] = {{2560, 1440, {1920, 1080}, PixelLayout::Bgrx},
                        {640, 480, {320, 240}, PixelLayout::Rgba},
                        {999, 333, {100, 333}, PixelLayout::Bgrx},
                        {7, 5, {1, 1}, PixelLayout::Rgba}};
  // One scaler serves rows of different source sizes, target sizes and layouts, so anything left
  // over from an earlier row would show up in the next.
  capture::FrameScaler scaler;
  for (const Case &c : cases) {
    // A flat colour stays exactly that colour, whatever the filter's weights; the alpha is dropped.
    std::vector<uchar> px(std::size_t(c.w) * c.h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
      // The flat colour is red 200, green 120, blue 30 in both layouts. Since the output is
      // expected as Rgba, the same four checks fit all the rows, and swapped channels would give
      // 30 where 200 is due.
      px[i + 0] = c.layout == PixelLayout::Bgrx ? 30 : 200;
      px[i + 1] = 120;
      px[i + 2] = c.layout == PixelLayout::Bgrx ? 200 : 30;
      px[i + 3] = 0;
    }
    const ImageView out = scaler.scale(ImageView{px.data(), c.w, c.h, c.w * 4, c.layout}, c.to);
    ASSERT_NE(out.data, nullptr);
    EXPECT_EQ(out.width, c.to.width);
    EXPECT_EQ(out.height, c.to.height);
    EXPECT_EQ(out.stride, c.to.width * 4);
    EXPECT_EQ(out.layout, PixelLayout::Rgba);
    // The stride was checked to be exactly width * 4, so the output has no padding and can be
    // walked as one run of bytes.
    for (std::size_t i = 0; i < std::size_t(out.width) * out.height * 4; i += 4) {
      ASSERT_EQ(out.data[i + 0], 200) << c.w << " " << i;
      ASSERT_EQ(out.data[i + 1], 120);
      ASSERT_EQ(out.data[i + 2], 30);
      ASSERT_EQ(out.data[i + 3], 255);
    }
  }
}

TEST(FrameScaler, HalvingAveragesEveryPixelAndTheSameSizeIsNotCopied) {
  // Black and white columns, halved: every source pixel counts, so the result is an even grey,
  // not one of the two colours.
  const quint32 w = 64, h = 8;
  std::vector<uchar> px(std::size_t(w) * h * 4);
  for (quint32 y = 0; y < h; ++y) {
    for (quint32 x = 0; x < w; ++x) std::fill_n(&px[(std::size_t(y) * w + x) * 4], 4, uchar(x % 2 ? 255 : 0));
  }
  const ImageView source{px.data(), w, h, w * 4, PixelLayout::Bgrx};
  capture::FrameScaler scaler;
  const ImageView half = scaler.scale(source, {w / 2, h / 2});
  ASSERT_NE(half.data, nullptr);
  // The mean of 0 and 255 is 127.5, hence 128 with a tolerance of 2. The outermost columns are
  // left out because the filter has neighbours on one side only there.
  for (quint32 x = 1; x + 1 < half.width; ++x) EXPECT_NEAR(half.data[x * 4], 128, 2) << x;
  const ImageView same = scaler.scale(source, {w, h});
  // At equal size the view handed back is the caller's own memory in its original layout. Code
  // that uses the result must therefore accept either layout and keep the source alive as long as
  // the view.
  EXPECT_EQ(same.data, source.data);
  EXPECT_EQ(same.layout, PixelLayout::Bgrx);
  // A target side of 0 and an empty source both give a view without data, so callers have to test
  // data before they use the result.
  EXPECT_EQ(scaler.scale(source, {0, 4}).data, nullptr);
  EXPECT_EQ(scaler.scale(ImageView{}, {4, 4}).data, nullptr);
}

TEST(FrameEncoder, NothingForImagesItCannotEncode) {
  std::vector<uchar> px(4 * 4);
  // The rows are a missing buffer, a zero width, a zero height, a width too large for JPEG's
  // 16-bit size field and a stride of 4 where two pixels need 8. The buffer holds just 16 bytes,
  // so the 65536 row must be refused before its pixels are read.
  const ImageView cases[] = {{nullptr, 10, 10, 40, PixelLayout::Bgrx},
                             {px.data(), 0, 1, 4, PixelLayout::Bgrx},
                             {px.data(), 1, 0, 4, PixelLayout::Bgrx},
                             {px.data(), 65536, 1, 65536 * 4, PixelLayout::Bgrx},
                             {px.data(), 2, 1, 4, PixelLayout::Bgrx}};
  for (const ImageView &v : cases) EXPECT_TRUE(capture::encode_frame_jpeg(v).isEmpty()) << v.width << "x" << v.height;
}

namespace {

// A desktop made up for the tests.
class FakeCapture final : public platform::ScreenCapture {
 public:
  // No value means that listing failed, which is not the same as an empty list. Monitors and
  // windows start out this way, so a test fills in what it needs.
  std::optional<std::vector<platform::CaptureMonitor>> monitors;
  std::optional<std::vector<platform::CaptureWindow>> windows;
  // The offset keeps monitor positions apart from small window handles, so both kinds fit in one
  // list.
  std::vector<quint64> failingGrabs;  // window handles, or monitor x positions + 1000000
  std::vector<QString> grabbed;
  // Runs on the thread that grabs, after the attempt is recorded and before its result is chosen,
  // so a test can count grabs or hold one open.
  std::function<void()> onGrab;
  int listCalls = 0;
  Picture picture{64, 48};
  Picture empty{0, 0};

  std::optional<std::vector<platform::CaptureMonitor>> listMonitors() override {
    ++listCalls;
    return monitors;
  }
  std::optional<std::vector<platform::CaptureWindow>> listWindows() override {
    ++listCalls;
    return windows;
  }
  std::optional<ImageView> grabMonitor(const platform::CaptureMonitor &m) override {
    grabbed.push_back(QStringLiteral("screen@%1").arg(m.x));
    if (onGrab) onGrab();
    if (std::count(failingGrabs.begin(), failingGrabs.end(), quint64(m.x + 1000000))) return std::nullopt;
    // A monitor whose width or height could not be read counts as 0 here and so yields the empty
    // image.
    return imageOf(m.width.value_or(0), m.height.value_or(0));
  }
  std::optional<ImageView> grabWindow(const platform::CaptureWindow &w) override {
    grabbed.push_back(QStringLiteral("window %1").arg(w.handle));
    if (onGrab) onGrab();
    if (std::count(failingGrabs.begin(), failingGrabs.end(), w.handle)) return std::nullopt;
    // The frame is used without a check, so a window without one must be filtered out before it
    // gets here.
    return imageOf(quint32(w.frame->right - w.frame->left), quint32(w.frame->bottom - w.frame->top));
  }

 private:
  // Pictures handed out are kept as long as the desktop, because the views returned to the capture
  // code point into them.
  std::vector<std::unique_ptr<Picture>> pictures_;
  std::optional<ImageView> imageOf(quint32 w, quint32 h) {
    if (w == 0 || h == 0) return empty.view;
    pictures_.push_back(std::make_unique<Picture>(w, h));
    return pictures_.back()->view;
  }
};

platform::CaptureWindow window(quint64 handle, std::optional<QString> title, qint64 w, qint64 h,
                               bool minimized = false) {
  // The frame starts at 10, 20 instead of the origin, so code that took right and bottom for the
  // size would report 810 x 620 for an 800 x 600 window.
  return platform::CaptureWindow{handle, std::move(title), platform::FrameRect{10, 20, 10 + w, 20 + h}, minimized};
}

}  // namespace

TEST(CaptureSources, ScreensThenShareableWindows) {
  FakeCapture desktop;
  desktop.monitors = std::vector<platform::CaptureMonitor>{
      {QStringLiteral("DP-1"), 1920, 1080, 0, 0},
      {std::nullopt, 1366, 768, 1920, 0},       // no readable name
      {QString(), std::nullopt, 768, 3286, 0},  // empty name, unreadable mode
  };
  // 3286 is 1920 + 1366, the position of the third monitor. The other value is the handle of the
  // last window in the list.
  desktop.failingGrabs = {1000000 + 3286, 0x500000007ull};
  // Both sides must reach 100: 100 x 100 is listed, while 99 x 500 and 500 x 99 are not. Titles
  // containing "Brivan" are left out, but the match is case-sensitive, so "about brivan" stays.
  // Minimised windows and those without a title or a frame are dropped as well.
  desktop.windows = std::vector<platform::CaptureWindow>{
      window(0x100000001ull, QStringLiteral("Editor"), 800, 600),
      window(2, QStringLiteral("Brivan"), 800, 600),
      window(3, QStringLiteral("Chat – Brivan Beta"), 800, 600),
      window(4, QStringLiteral("about brivan"), 100, 100),
      window(5, QStringLiteral("narrow"), 99, 500),
      window(6, QStringLiteral("short"), 500, 99),
      window(7, QStringLiteral("minimised"), 800, 600, true),
      window(8, QString(), 800, 600),
      window(9, std::nullopt, 800, 600),
      platform::CaptureWindow{10, QStringLiteral("no frame"), std::nullopt, false},
      window(0x500000007ull, QStringLiteral("grab fails"), 300, 200),
  };
  const std::vector<capture::CaptureSource> sources = capture::get_capture_sources(desktop);
  struct Expected {
    quint32 id;
    const char *name;
    const char *type;
    quint32 w, h;
    int thumbW;  // 0: empty thumbnail
  };
  // A screen's id is its place in the list and a window's is the low 32 bits of its handle, so
  // 0x100000001 becomes 1. Screen 1 and window 1 both occur here, which is why an id means nothing
  // without its type. A missing or empty screen name becomes "Ekran" with the place counted from
  // 1. A failed grab empties the thumbnail but keeps the source.
  const Expected expected[] = {
      {0, "DP-1", "screen", 1920, 1080, 240},       {1, "Ekran 2", "screen", 1366, 768, 240},
      {2, "Ekran 3", "screen", 0, 768, 0},          {1, "Editor", "window", 800, 600, 240},
      {4, "about brivan", "window", 100, 100, 100}, {7, "grab fails", "window", 300, 200, 0},
  };
  ASSERT_EQ(sources.size(), std::size(expected));
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const capture::CaptureSource &s = sources[i];
    const Expected &e = expected[i];
    EXPECT_EQ(s.id, e.id) << i;
    EXPECT_EQ(s.name.toStdString(), e.name);
    EXPECT_EQ(s.sourceType.toStdString(), e.type);
    EXPECT_EQ(s.width, e.w) << e.name;
    EXPECT_EQ(s.height, e.h) << e.name;
    if (e.thumbW == 0) {
      EXPECT_EQ(s.thumbnail, QString()) << e.name;
    } else {
      EXPECT_EQ(decodeDataUrl(s.thumbnail).width(), e.thumbW) << e.name;
    }
  }
  // Windows left out are never captured.
  EXPECT_EQ(desktop.grabbed, (std::vector<QString>{"screen@0", "screen@1920", "screen@3286", "window 4294967297",
                                                   "window 4", "window 21474836487"}));
  // Keys in the record's own order, compared as text.
  const QString json = capture::jsonText({sources.front()});
  const QString head =
      QStringLiteral(R"([{"id":0,"name":"%1","sourceType":"screen","thumbnail":")").arg(sources.front().name);
  // The long base64 thumbnail lies between the two compared ends, so the text is checked from the
  // front and from the back.
  EXPECT_TRUE(json.startsWith(head)) << json.left(120).toStdString();
  EXPECT_TRUE(json.endsWith(QStringLiteral(R"(","width":1920,"height":1080}])"))) << json.right(60).toStdString();
}

TEST(CaptureSources, EachHalfFailsAlone) {
  FakeCapture desktop;
  // The monitors are left without a value, so the screen half fails while the window half still
  // has to deliver.
  desktop.windows = std::vector<platform::CaptureWindow>{window(1, QStringLiteral("Only window"), 400, 300)};
  auto sources = capture::get_capture_sources(desktop);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].sourceType, QStringLiteral("window"));

  desktop.windows.reset();
  desktop.monitors = std::vector<platform::CaptureMonitor>{{QString(), 800, 600, 0, 0}};
  sources = capture::get_capture_sources(desktop);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].name, QStringLiteral("Ekran 1"));

  desktop.monitors.reset();
  EXPECT_TRUE(capture::get_capture_sources(desktop).empty());
}

namespace {

// Collects what a capture thread sends.
class RecordingSink final : public capture::FrameSink {
 public:
  // Guards the frames and the flags while a capture thread runs. Settings made before the thread
  // starts need no lock.
  std::mutex m;
  std::condition_variable cv;
  std::vector<QByteArray> frames;
  int failAfter = -1;  // sends that succeed before one fails
  bool writable = true;
  bool behind = false;   // the receiver cannot take a frame yet: the capture waits
  bool waiting = false;  // a capture is waiting for it

  // False tells the capture to give up, either because it is no longer wanted or because the
  // receiver is gone; true lets it go on to grab. The wait is cut into 5 ms steps because stopping
  // a capture does not notify this condition variable, so wanted() has to be asked again.
  bool waitWritable(const std::function<bool()> &wanted) override {
    std::unique_lock lock(m);
    while (behind) {
      waiting = true;
      cv.notify_all();
      if (!wanted()) return false;
      cv.wait_for(lock, std::chrono::milliseconds(5));
    }
    waiting = false;
    return writable;
  }
  bool send(const QByteArray &message) override {
    std::lock_guard lock(m);
    // The limit is tested before the frame is stored, so a failed send is not counted: with
    // failAfter = 2 the third send fails and two frames remain.
    if (failAfter >= 0 && int(frames.size()) >= failAfter) return false;
    frames.push_back(message);
    cv.notify_all();
    return true;
  }
  // Blocks until `n` frames have arrived (no deadline: a hang is a failure of its own).
  void waitFor(std::size_t n) {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return frames.size() >= n; });
  }
  std::size_t count() {
    std::lock_guard lock(m);
    return frames.size();
  }
};

// Longer than any test may run: a thread that returns from a sleep this long was woken.
constexpr std::chrono::milliseconds kADay = std::chrono::hours(24);

// One capture run with its sink and thread. A thread that was started must be joined before this
// object goes, since destroying a joinable std::thread ends the process. The desktop is held by
// reference and has to outlive the thread too.
struct Capture {
  std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
  std::thread thread;
  void start(FakeCapture &desktop, const char *type, quint32 id, std::chrono::milliseconds interval,
             capture::FrameSize limit = {}) {
    // The generation is taken here and not on the new thread, so a later beginHandOver outdates
    // this run however late its thread gets going.
    const std::uint64_t generation = capture::beginHandOver();
    capture::resumeCapture();
    capture::CaptureJob job{QString::fromUtf8(type), id, interval, sink, generation, limit};
    thread = std::thread([job, &desktop] { capture::run_capture_loop(job, desktop); });
  }
  void join() {
    if (thread.joinable()) thread.join();
  }
};

}  // namespace

TEST(CaptureLoop, FrameIntervals) {
  struct Case {
    quint32 fps;
    long ms;
  };
  // The interval is 1000 / fps in whole milliseconds with fps held between 1 and 60: 30 gives 33,
  // and 59 gives 16.9, cut to 16. The lower bound keeps 0 from dividing by zero, and the upper one
  // keeps 2000 from giving an interval of 0.
  const Case cases[] = {{0, 1000}, {1, 1000}, {2, 500},   {30, 33},   {59, 16},
                        {60, 16},  {61, 16},  {1000, 16}, {2000, 16}, {4294967295u, 16}};
  for (const Case &c : cases) EXPECT_EQ(capture::frameInterval(c.fps).count(), c.ms) << c.fps;
}

TEST(CaptureLoop, SourcesThatCannotBeResolvedSendNothing) {
  FakeCapture desktop;
  desktop.monitors = std::vector<platform::CaptureMonitor>{{QStringLiteral("A"), 64, 48, 0, 0}};
  desktop.windows = std::vector<platform::CaptureWindow>{window(0x700000005ull, QStringLiteral("w"), 64, 48)};
  struct Case {
    const char *type;
    quint32 id;
  };
  // The monitor count, a window id that is a screen position, a type in the wrong case.
  const Case cases[] = {{"screen", 1}, {"window", 0}, {"Screen", 0}, {"screen ", 0}};
  for (const Case &c : cases) {
    Capture capture;
    capture.start(desktop, c.type, c.id, std::chrono::milliseconds(16));
    capture.join();  // ends by itself
    EXPECT_EQ(capture.sink->count(), 0u) << c.type << c.id;
  }
  // A list that cannot be read ends the run in the same way as an id that is not in it.
  desktop.monitors.reset();
  Capture noList;
  noList.start(desktop, "screen", 0, std::chrono::milliseconds(16));
  noList.join();
  EXPECT_EQ(noList.sink->count(), 0u);
  capture::stopCapture();
}

TEST(CaptureLoop, StreamsUntilStopped) {
  FakeCapture desktop;
  desktop.monitors =
      std::vector<platform::CaptureMonitor>{{QStringLiteral("A"), 1, 1, 0, 0}, {QStringLiteral("B"), 320, 200, 5, 0}};
  desktop.windows = std::vector<platform::CaptureWindow>{window(0x700000005ull, QStringLiteral("w"), 120, 90)};
  struct Case {
    const char *type;
    quint32 id;
    int w, h;
  };
  // Screen 1 is the second monitor, 320 x 200, and not the 1 x 1 one, so counting from 1 would
  // show in the size. Window 5 is found by the low 32 bits of 0x700000005.
  const Case cases[] = {{"screen", 1, 320, 200}, {"window", 5, 120, 90}};
  for (const Case &c : cases) {
    Capture capture;
    // An interval of a day: the first frame comes at once, before any wait, and the
    // join below returns only because the stop cuts the sleep short.
    capture.start(desktop, c.type, c.id, kADay);
    capture.sink->waitFor(1);
    capture::stopCapture();
    capture.join();
    ASSERT_EQ(capture.sink->count(), 1u);
    EXPECT_EQ(QImage::fromData(capture.sink->frames[0], "JPEG").size(), QSize(c.w, c.h));
  }
  // With the page's canvas named, a larger capture arrives at the canvas's size, a smaller one as it is.
  const Case limited[] = {{"screen", 1, 160, 100}, {"window", 5, 120, 90}};
  for (const Case &c : limited) {
    Capture capture;
    capture.start(desktop, c.type, c.id, kADay, {160, 100});
    capture.sink->waitFor(1);
    capture::stopCapture();
    capture.join();
    ASSERT_EQ(capture.sink->count(), 1u);
    EXPECT_EQ(QImage::fromData(capture.sink->frames[0], "JPEG").size(), QSize(c.w, c.h)) << c.type;
  }
  // The source is resolved once, not per frame.
  Capture fast;
  // The runs above have already listed the desktop, so the counter starts again here. It is read
  // after the join, when no other thread can still change it.
  desktop.listCalls = 0;
  fast.start(desktop, "window", 5, std::chrono::milliseconds(16));
  fast.sink->waitFor(3);
  capture::stopCapture();
  fast.join();
  EXPECT_EQ(desktop.listCalls, 1);
}

TEST(CaptureLoop, SkipsFailedAndEmptyFrames) {
  FakeCapture desktop;
  // Frames of size 0 x 0 (a window being destroyed) and failed grabs are skipped.
  desktop.windows = std::vector<platform::CaptureWindow>{window(1, QStringLiteral("gone"), 0, 0),
                                                         window(2, QStringLiteral("failing"), 200, 100)};
  desktop.failingGrabs = {2};
  for (quint32 id : {1u, 2u}) {
    Capture capture;
    std::mutex m;
    std::condition_variable cv;
    int grabs = 0;
    // No frame reaches the sink in this test, so progress is counted at the grab. Three grabs show
    // that the loop carries on after a bad one instead of ending.
    desktop.onGrab = [&] {
      std::lock_guard lock(m);
      ++grabs;
      cv.notify_all();
    };
    capture.start(desktop, "window", id, std::chrono::milliseconds(16));
    {
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return grabs >= 3; });
    }
    capture::stopCapture();
    capture.join();
    // The hook refers to locals of this round, so it is cleared before they go out of scope, and
    // after the join because the capture thread calls it.
    desktop.onGrab = nullptr;
    EXPECT_EQ(capture.sink->count(), 0u) << id;
  }
}

TEST(CaptureLoop, FailedSendEndsTheThread) {
  FakeCapture desktop;
  desktop.windows = std::vector<platform::CaptureWindow>{window(3, QStringLiteral("w"), 64, 48)};
  Capture capture;
  capture.sink->failAfter = 2;
  capture.start(desktop, "window", 3, std::chrono::milliseconds(16));
  capture.join();  // ends by itself, capture_running still set
  // The end of the thread leaves the flag as it was, so a set flag does not prove that a capture
  // is alive.
  EXPECT_TRUE(capture_running.load());
  EXPECT_EQ(capture.sink->count(), 2u);
  capture::stopCapture();

  Capture unwritable;
  // Here waitWritable itself returns false, so the run ends before its first send.
  unwritable.sink->writable = false;
  unwritable.start(desktop, "window", 3, std::chrono::milliseconds(16));
  unwritable.join();
  EXPECT_EQ(unwritable.sink->count(), 0u);
  capture::stopCapture();
}

TEST(CaptureLoop, AReceiverThatIsBehindIsWaitedForBeforeTheGrab) {
  FakeCapture desktop;
  desktop.windows = std::vector<platform::CaptureWindow>{window(3, QStringLiteral("w"), 64, 48)};
  Capture capture;
  capture.sink->behind = true;
  capture.start(desktop, "window", 3, kADay);
  {
    std::unique_lock lock(capture.sink->m);
    // The flag is set under the same lock, so once it is seen the capture thread is inside
    // waitWritable. Anything it grabbed earlier would be visible, which makes the check of the
    // grabbed list below free of races.
    capture.sink->cv.wait(lock, [&] { return capture.sink->waiting; });
    // Nothing is grabbed while the receiver cannot take it: no frame grows stale in a queue.
    EXPECT_TRUE(desktop.grabbed.empty());
    capture.sink->behind = false;
  }
  capture.sink->cv.notify_all();
  capture.sink->waitFor(1);
  capture::stopCapture();
  capture.join();
  // The interval is a day, so a second grab could only come from a loop that ignores its wait.
  EXPECT_EQ(desktop.grabbed.size(), 1u);
  EXPECT_EQ(capture.sink->count(), 1u);

  // A receiver that never catches up holds the capture until it is stopped.
  Capture stalled;
  stalled.sink->behind = true;
  desktop.grabbed.clear();
  stalled.start(desktop, "window", 3, std::chrono::milliseconds(16));
  {
    std::unique_lock lock(stalled.sink->m);
    stalled.sink->cv.wait(lock, [&] { return stalled.sink->waiting; });
  }
  // The receiver stays behind, so the thread can leave its wait only when wanted() turns false
  // after this stop.
  capture::stopCapture();
  stalled.join();
  EXPECT_TRUE(desktop.grabbed.empty());
  EXPECT_EQ(stalled.sink->count(), 0u);
}

TEST(CaptureLoop, ANewerCaptureSilencesTheOlderOne) {
  FakeCapture desktop;
  desktop.windows = std::vector<platform::CaptureWindow>{window(3, QStringLiteral("w"), 64, 48)};
  // The older thread is held inside its grab while the newer one starts: a
  // cycle longer than the hand-over. Once released, it must not send.
  std::mutex m;
  std::condition_variable cv;
  bool holding = false, release = false;
  // Holds the first grab until release is set and lets later ones through. Both flags are guarded
  // by the local mutex.
  desktop.onGrab = [&] {
    std::unique_lock lock(m);
    if (release) return;
    holding = true;
    cv.notify_all();
    cv.wait(lock, [&] { return release; });
  };
  Capture older;
  older.start(desktop, "window", 3, kADay);
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return holding; });
  }
  Capture newer;
  // The steps of Capture::start are written out so that the older thread can be released and
  // joined before the newer one starts.
  const std::uint64_t generation = capture::beginHandOver();
  // The shared running flag is set again from here on, so the older loop cannot learn from it that
  // it should end; only its outdated generation tells it.
  capture::resumeCapture();
  {
    std::lock_guard lock(m);
    release = true;
  }
  cv.notify_all();
  older.join();  // ends at once instead of sleeping out its day
  EXPECT_EQ(older.sink->count(), 0u);
  // No capture thread is alive at this point, so the hook can be changed without a lock.
  desktop.onGrab = nullptr;
  newer.thread = std::thread([&] {
    capture::run_capture_loop(capture::CaptureJob{"window", 3, kADay, newer.sink, generation, {}}, desktop);
  });
  newer.sink->waitFor(1);
  capture::stopCapture();
  newer.join();
  EXPECT_EQ(older.sink->count(), 0u);
  EXPECT_EQ(newer.sink->count(), 1u);
}

// Stopping the threads is for good, so this is the one test of them in the process.
TEST(CaptureThreads, TheQuitEndsASleepingThreadAndStartsNoOther) {
  FakeCapture desktop;
  desktop.windows = std::vector<platform::CaptureWindow>{window(3, QStringLiteral("w"), 64, 48)};
  auto sink = std::make_shared<RecordingSink>();
  const std::uint64_t generation = capture::beginHandOver();
  capture::resumeCapture();
  // The thread shares ownership of the sink but refers to the desktop on this stack, which is
  // sound because stopCaptureThreads returns only after the thread has ended.
  ASSERT_TRUE(capture::startCaptureThread([&desktop, sink, generation] {
    capture::run_capture_loop(capture::CaptureJob{"window", 3, kADay, sink, generation, {}}, desktop);
  }));
  sink->waitFor(1);  // the thread now sleeps out its day
  // Returns only once the thread has ended, which it does only when woken.
  capture::stopCaptureThreads();
  EXPECT_FALSE(capture_running.load());
  EXPECT_EQ(sink->count(), 1u);
  // After the shutdown a start is refused and reported as false, so a caller must not expect its
  // function to run.
  EXPECT_FALSE(capture::startCaptureThread([] {}));
}
