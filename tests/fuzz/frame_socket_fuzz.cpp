// The loopback frame socket, spoken to with raw bytes over TCP: the opening
// handshake and whatever frames follow it. Input: the client's bytes, in
// which "@TOKEN@" stands for this launch's token and "@PORT@" for the port
// (a fuzzer cannot guess the token; with the placeholder it can try
// everything around it). Each input gets a socket of its own, with captures
// waiting on channels 1 to 3.
//
// Rules: a capture's channel is taken only by a connection that gave the
// token, the app's origin and the path; a connection that did not never
// receives a message; a capture's message reaches its page as one binary
// frame holding exactly its bytes.
#include "src/platform/framework/platform_frame_socket.h"
#include "tests/fuzz/fuzz_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <array>
#include <memory>

using namespace brivan;

namespace {

constexpr int kChannels = 3;

// Runs the event loop until `done` or `ms` have passed.
template <typename F>
bool until(F done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QThread::usleep(200);
  }
  return true;
}

// A sink whose page has connected: it could send now.
bool bound(capture::FrameSink &sink) {
  return sink.waitWritable([] { return false; });
}

// One frame from the server, as the WebSocket framing lays it out.
struct Frame {
  bool fin = false;
  int opcode = 0;
  bool masked = false;
  QByteArray payload;
  qsizetype length = 0;  // bytes the frame took
};

std::optional<Frame> frameAt(const QByteArray &bytes, qsizetype at) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
  if (bytes.size() - at < 2) return std::nullopt;
  Frame f;
  f.fin = byte(0) & 0x80;
  f.opcode = byte(0) & 0x0F;
  f.masked = byte(1) & 0x80;
  quint64 length = byte(1) & 0x7F;
  qsizetype header = 2;
  if (length == 126 || length == 127) {
    const int n = length == 126 ? 2 : 8;
    if (bytes.size() - at < 2 + n) return std::nullopt;
    length = 0;
    for (int i = 0; i < n; ++i) length = (length << 8) | byte(2 + i);
    header += n;
  }
  if (f.masked) header += 4;
  if (static_cast<quint64>(bytes.size() - at - header) < length) return std::nullopt;
  f.payload = bytes.mid(at + header, static_cast<qsizetype>(length));
  f.length = header + static_cast<qsizetype>(length);
  return f;
}

// The channel the request line names, read here without the code under test.
std::optional<int> namedChannel(const QByteArray &stream) {
  // The line up to its "\n", blanks around it and between words aside.
  const QList<QByteArray> words = stream.left(stream.indexOf('\n')).simplified().split(' ');
  if (words.size() != 3) return std::nullopt;
  bool ok = false;
  const int channel = QUrlQuery(QUrl(QString::fromLatin1(words[1]))).queryItemValue("channel").toInt(&ok);
  if (!ok) return std::nullopt;
  return channel;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  static QCoreApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray input = brivan::fuzz::bytes(data, size);
  std::unique_ptr<platform::FrameSocket> server = platform::startFrameSocket();
  FUZZ_RULE(server != nullptr);
  const QUrl url(server->url());
  QByteArray stream = input;
  stream.replace("@TOKEN@", server->token().toLatin1());
  stream.replace("@PORT@", QByteArray::number(url.port()));

  std::array<std::shared_ptr<capture::FrameSink>, kChannels + 1> sinks;
  for (int channel = 1; channel <= kChannels; ++channel) sinks[channel] = server->openSink(channel);
  const auto boundChannel = [&sinks]() -> int {
    for (int channel = 1; channel <= kChannels; ++channel) {
      if (bound(*sinks[channel])) return channel;
    }
    return 0;
  };

  QTcpSocket client;
  QByteArray received;
  bool closed = false;
  QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
  QObject::connect(&client, &QTcpSocket::disconnected, [&] { closed = true; });
  client.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(url.port()));
  FUZZ_RULE(until([&] { return client.state() == QAbstractSocket::ConnectedState; }, 2000));
  client.write(stream);

  // Until the server has refused or taken the connection; a connection that
  // took a channel also gets the end of the handshake's answer.
  int taken = 0;
  const auto settled = [&] {
    if (!taken) taken = boundChannel();
    return closed || (taken && received.contains("\r\n\r\n"));
  };
  // Without the end of a request there is nothing the server could settle.
  if (!until(settled, stream.contains("\r\n\r\n") ? 40 : 5) && taken) until(settled, 2000);

  const qsizetype headersEnd = received.indexOf("\r\n\r\n");
  const bool upgraded = received.startsWith("HTTP/1.1 101") && headersEnd >= 0;
  if (taken) {
    FUZZ_RULE(input.contains("@TOKEN@"));
    FUZZ_RULE(stream.contains("app://localhost") && stream.contains("/frames"));
    FUZZ_RULE(namedChannel(stream) == taken);
    for (int channel = 1; channel <= kChannels; ++channel) FUZZ_RULE(channel == taken || !bound(*sinks[channel]));
  }

  // Only a connection that took a channel hears anything past the handshake:
  // at most the closing of the connection, an answer to its ping.
  if (upgraded && !taken) {
    for (qsizetype at = headersEnd + 4; at < received.size();) {
      const std::optional<Frame> frame = frameAt(received, at);
      if (!frame) break;
      FUZZ_RULE(frame->opcode == 0x8 || frame->opcode == 0xA);
      at += frame->length;
    }
  }

  // A message for a taken channel arrives whole, as one binary frame. Only
  // when the page sent nothing after its handshake: frames of its own may close it.
  const qsizetype requestEnd = stream.indexOf("\r\n\r\n");
  if (taken && upgraded && requestEnd + 4 == stream.size() && received.size() == headersEnd + 4) {
    static constexpr std::array<qsizetype, 7> kSizes = {0, 1, 125, 126, 65535, 65536, 200000};
    QByteArray message(kSizes[static_cast<std::size_t>(input.size()) % kSizes.size()], '\0');
    for (qsizetype i = 0; i < message.size(); ++i) message[i] = static_cast<char>(input[i % input.size()] ^ i);
    FUZZ_RULE(sinks[taken]->send(message));
    std::optional<Frame> frame;
    FUZZ_RULE(until([&] { return closed || (frame = frameAt(received, headersEnd + 4)).has_value(); }, 5000));
    FUZZ_RULE(frame.has_value());
    FUZZ_RULE(frame->fin && frame->opcode == 0x2 && !frame->masked);
    FUZZ_RULE(frame->payload == message);
    FUZZ_RULE(received.size() == headersEnd + 4 + frame->length);
  }

  client.abort();
  for (auto &sink : sinks) sink.reset();
  server.reset();
  return 0;
}
