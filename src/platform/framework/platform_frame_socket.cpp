#include "src/platform/framework/platform_frame_socket.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include <sodium.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

namespace brivan::platform {
namespace {

using namespace std::chrono_literals;

// How long a capture waits for the page to open its channel.
constexpr auto kBindWait = 3s;
// Frames a channel may have on the way to its page: sent, but not yet
// acknowledged by the page, which answers each frame with a message of its own
// (a capture's page once the frame is drawn or dropped). Enough to keep the
// page's decoders busy while the next frames are grabbed and written; a reader
// that falls behind holds the capture until it catches up, so a frame that
// would arrive late is never grabbed, and the page gets a fresh one instead.
constexpr int kFramesOnTheWay = 4;

class Server;

// How sinks reach the socket thread. Cleared before the server goes, so a
// capture thread that outlives the socket posts into nothing.
struct Link {
  std::mutex m;
  Server *server = nullptr;

  template <typename F>
  void post(F work);
};

// Shared between one capture thread and the socket thread.
class SocketSink final : public capture::FrameSink {
 public:
  SocketSink(std::shared_ptr<Link> link, int channelId, std::uint64_t sinkId)
      : link_(std::move(link)), channelId_(channelId), sinkId_(sinkId) {}
  ~SocketSink() override;

  bool waitWritable(const std::function<bool()> &wanted) override {
    std::unique_lock lock(m_);
    const auto bindBy = std::chrono::steady_clock::now() + kBindWait;
    while (!closed_ && !(bound_ && unacknowledged_ < kFramesOnTheWay)) {
      if (!wanted()) return false;
      const auto now = std::chrono::steady_clock::now();
      // A page that never opens its channel ends the capture; a page that is
      // only slow to read keeps it waiting for as long as it is wanted.
      if (!bound_ && now >= bindBy) return false;
      cv_.wait_until(lock, bound_ ? now + 50ms : std::min(bindBy, now + 50ms));
    }
    return !closed_;
  }

  bool send(const QByteArray &message) override;

  // Socket thread: the channel has a connection, new or fresh after a
  // reload, with nothing of this capture on its way yet.
  void bind() {
    {
      std::lock_guard lock(m_);
      bound_ = true;
      unacknowledged_ = 0;
    }
    cv_.notify_all();
  }
  void markClosed() {
    {
      std::lock_guard lock(m_);
      closed_ = true;
    }
    cv_.notify_all();
  }
  // The page took one frame.
  void acknowledged() {
    {
      std::lock_guard lock(m_);
      unacknowledged_ = std::max(0, unacknowledged_ - 1);
    }
    cv_.notify_all();
  }

  [[nodiscard]] int channelId() const { return channelId_; }
  [[nodiscard]] std::uint64_t sinkId() const { return sinkId_; }

 private:
  const std::shared_ptr<Link> link_;
  const int channelId_;
  const std::uint64_t sinkId_;
  std::mutex m_;
  std::condition_variable cv_;
  bool bound_ = false;
  bool closed_ = false;
  int unacknowledged_ = 0;  // frames sent that the page has not acknowledged
};

// Lives on the socket thread; every member is touched only there, apart from
// the immutable url and token.
class Server final : public QObject {
 public:
  Server(QString token) : token_(std::move(token)) {}
  // A capture still waiting for its page learns that the page can no longer come.
  ~Server() override {
    for (auto &entry : channels_) {
      if (auto sink = entry.second.sink.lock()) sink->markClosed();
    }
  }

  bool listen() {
    server_ = new QWebSocketServer(QStringLiteral("brivan-frames"), QWebSocketServer::NonSecureMode, this);
    server_->setMaxPendingConnections(16);
    if (!server_->listen(QHostAddress::LocalHost, 0)) return false;
    port_ = server_->serverPort();
    connect(server_, &QWebSocketServer::newConnection, this, &Server::accept);
    return true;
  }

  [[nodiscard]] quint16 port() const { return port_; }

  // Socket thread: a capture's sink wants its channel.
  void attach(const std::shared_ptr<SocketSink> &sink) {
    Channel &ch = channels_[sink->channelId()];
    if (auto old = ch.sink.lock()) old->markClosed();
    ch.sink = sink;
    ch.sinkId = sink->sinkId();
    if (ch.socket) sink->bind();
  }

  // Socket thread: a sink is gone; its channel closes with it unless a newer
  // capture has taken the channel over.
  void detach(int channelId, std::uint64_t sinkId) {
    const auto it = channels_.find(channelId);
    if (it == channels_.end() || it->second.sinkId != sinkId) return;
    const QPointer<QWebSocket> socket = it->second.socket;
    channels_.erase(it);
    if (socket) socket->close();
  }

  // Socket thread.
  void write(int channelId, std::uint64_t sinkId, const QByteArray &message) {
    const auto it = channels_.find(channelId);
    auto sink = it == channels_.end() ? nullptr : it->second.sink.lock();
    if (!sink || it->second.sinkId != sinkId) return;
    if (!it->second.socket) return sink->acknowledged();
    it->second.socket->sendBinaryMessage(message);
  }

 private:
  struct Channel {
    QPointer<QWebSocket> socket;
    std::weak_ptr<SocketSink> sink;
    std::uint64_t sinkId = 0;
  };

  void accept() {
    while (QWebSocket *socket = server_->nextPendingConnection()) {
      const QUrlQuery query(socket->requestUrl());
      bool ok = false;
      const int channelId = query.queryItemValue(QStringLiteral("channel")).toInt(&ok);
      const QByteArray given = query.queryItemValue(QStringLiteral("token")).toLatin1();
      const QByteArray expected = token_.toLatin1();
      const bool tokenOk = given.size() == expected.size() &&
                           sodium_memcmp(given.constData(), expected.constData(), std::size_t(expected.size())) == 0;
      if (!ok || channelId < 1 || !tokenOk || socket->origin() != QLatin1String(kFrameSocketOrigin) ||
          socket->requestUrl().path() != QLatin1String("/frames") || !socket->peerAddress().isLoopback()) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      // Owned by the server from here on, so a connection still open when the
      // socket shuts down goes with it.
      socket->setParent(this);
      Channel &ch = channels_[channelId];
      // A page loaded afresh counts its channels from 1 again: the newest
      // connection of an id is the live one.
      const QPointer<QWebSocket> previous = ch.socket;
      ch.socket = socket;
      connect(socket, &QWebSocket::disconnected, this, [this, channelId, socket] { dropped(channelId, socket); });
      // Whatever the page sends back on its channel acknowledges one frame.
      const auto acknowledge = [this, channelId, socket] {
        const auto it = channels_.find(channelId);
        if (it == channels_.end() || it->second.socket != socket) return;
        if (auto sink = it->second.sink.lock()) sink->acknowledged();
      };
      connect(socket, &QWebSocket::textMessageReceived, this, acknowledge);
      connect(socket, &QWebSocket::binaryMessageReceived, this, acknowledge);
      if (auto sink = ch.sink.lock()) sink->bind();
      if (previous && previous != socket) previous->close();
    }
  }

  void dropped(int channelId, QWebSocket *socket) {
    socket->deleteLater();
    const auto it = channels_.find(channelId);
    if (it == channels_.end() || it->second.socket != socket) return;
    if (auto sink = it->second.sink.lock()) sink->markClosed();
    channels_.erase(it);
  }

  const QString token_;
  QWebSocketServer *server_ = nullptr;
  quint16 port_ = 0;
  std::map<int, Channel> channels_;
};

template <typename F>
void Link::post(F work) {
  std::lock_guard lock(m);
  if (!server) return;
  Server *target = server;
  QMetaObject::invokeMethod(
      target, [target, work = std::move(work)]() mutable { work(*target); }, Qt::QueuedConnection);
}

SocketSink::~SocketSink() {
  link_->post([channelId = channelId_, sinkId = sinkId_](Server &server) { server.detach(channelId, sinkId); });
}

bool SocketSink::send(const QByteArray &message) {
  {
    std::lock_guard lock(m_);
    if (closed_ || !bound_) return false;
    ++unacknowledged_;
  }
  link_->post([channelId = channelId_, sinkId = sinkId_, message](Server &server) {
    server.write(channelId, sinkId, message);
  });
  return true;
}

QString randomToken() {
  if (sodium_init() < 0) return {};
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes).toHex());
}

class ThreadedFrameSocket final : public FrameSocket {
 public:
  ~ThreadedFrameSocket() override {
    {
      std::lock_guard lock(link_->m);
      link_->server = nullptr;
    }
    if (server_) {
      QMetaObject::invokeMethod(
          server_, [s = server_] { delete s; }, Qt::BlockingQueuedConnection);
    }
    thread_.quit();
    thread_.wait();
  }

  bool start() {
    token_ = randomToken();
    if (token_.isEmpty()) return false;
    thread_.setObjectName(QStringLiteral("brivan-frames"));
    thread_.start();
    bool listening = false;
    auto *server = new Server(token_);
    server->moveToThread(&thread_);
    QMetaObject::invokeMethod(
        server, [server, &listening] { listening = server->listen(); }, Qt::BlockingQueuedConnection);
    server_ = server;
    if (!listening) return false;
    std::lock_guard lock(link_->m);
    link_->server = server;
    url_ = QStringLiteral("ws://127.0.0.1:%1/frames").arg(server->port());
    return true;
  }

  [[nodiscard]] QString url() const override { return url_; }
  [[nodiscard]] QString token() const override { return token_; }

  std::shared_ptr<capture::FrameSink> openSink(int channelId) override {
    auto sink = std::make_shared<SocketSink>(link_, channelId, ++nextSink_);
    link_->post([sink](Server &server) { server.attach(sink); });
    return sink;
  }

 private:
  QThread thread_;
  Server *server_ = nullptr;
  std::shared_ptr<Link> link_ = std::make_shared<Link>();
  QString token_;
  QString url_;
  std::atomic<std::uint64_t> nextSink_{0};
};

}  // namespace

std::unique_ptr<FrameSocket> startFrameSocket() {
  auto socket = std::make_unique<ThreadedFrameSocket>();
  if (!socket->start()) return nullptr;
  return socket;
}

}  // namespace brivan::platform
