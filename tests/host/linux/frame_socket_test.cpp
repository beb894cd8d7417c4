// The loopback frame socket, with real WebSocket clients.
#include "src/platform/framework/platform_frame_socket.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace brivan;

namespace {

// One page-side connection.
struct Client {
  QWebSocket socket;
  QList<QByteArray> frames;
  bool connected = false;
  bool closed = false;
  bool acknowledging = true;  // answers each frame, as the page does

  Client(const QUrl &url, const QString &origin) : socket(origin) {
    QObject::connect(&socket, &QWebSocket::connected, [this] { connected = true; });
    QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray &m) {
      frames << m;
      if (acknowledging) socket.sendTextMessage(QStringLiteral("1"));
    });
    socket.open(url);
  }

  // Runs the event loop until `done`.
  template <typename F>
  void until(F done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
};

QUrl channelUrl(const platform::FrameSocket &s, const QString &token, int channel, const QString &path = "/frames") {
  QUrl url(s.url());
  url.setPath(path);
  QUrlQuery q;
  q.addQueryItem("token", token);
  q.addQueryItem("channel", QString::number(channel));
  url.setQuery(q);
  return url;
}

// Frames a channel may have unacknowledged on their way to its page.
constexpr int kOnTheWay = 4;

// Whether a capture could send now; the socket's own thread does the binding.
bool writable(capture::FrameSink &sink) {
  return sink.waitWritable([] { return true; });
}

}  // namespace

TEST(FrameSocket, ListensOnLoopbackWithARandomToken) {
  auto a = platform::startFrameSocket();
  auto b = platform::startFrameSocket();
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->url().startsWith("ws://127.0.0.1:")) << a->url().toStdString();
  EXPECT_TRUE(a->url().endsWith("/frames"));
  EXPECT_EQ(a->token().size(), 64);
  EXPECT_NE(a->token(), b->token());
}

TEST(FrameSocket, OnlyTheAppsOwnPageWithTheTokenIsServed) {
  auto server = platform::startFrameSocket();
  ASSERT_TRUE(server);
  const QString origin = QString::fromLatin1(platform::kFrameSocketOrigin);
  struct Case {
    const char *what;
    QUrl url;
    QString origin;
  };
  const Case refused[] = {
      {"wrong token", channelUrl(*server, QString(64, 'a'), 1), origin},
      {"no token", channelUrl(*server, "", 1), origin},
      {"other origin", channelUrl(*server, server->token(), 1), "http://localhost"},
      {"no origin", channelUrl(*server, server->token(), 1), ""},
      {"other path", channelUrl(*server, server->token(), 1, "/other"), origin},
      {"channel 0", channelUrl(*server, server->token(), 0), origin},
  };
  for (const Case &c : refused) {
    Client client(c.url, c.origin);
    client.until([&] { return client.closed; });
    EXPECT_TRUE(client.frames.isEmpty()) << c.what;
  }
  // Refused connections took nothing: the real page's channel 1 still works.
  auto sink = server->openSink(1);
  Client page(channelUrl(*server, server->token(), 1), origin);
  page.until([&] { return page.connected; });
  ASSERT_TRUE(writable(*sink));
  const QByteArray frame("\xFF\xD8 frame \xFF\xD9", 11);
  ASSERT_TRUE(sink->send(frame));
  page.until([&] { return !page.frames.isEmpty(); });
  EXPECT_EQ(page.frames, QList<QByteArray>{frame});
}

TEST(FrameSocket, EachCaptureOwnsItsChannelAndClosesIt) {
  auto server = platform::startFrameSocket();
  ASSERT_TRUE(server);
  const QString origin = QString::fromLatin1(platform::kFrameSocketOrigin);
  // The page connects before the capture asks for the channel.
  Client page(channelUrl(*server, server->token(), 3), origin);
  page.until([&] { return page.connected; });
  auto first = server->openSink(3);
  ASSERT_TRUE(writable(*first));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(first->send(QByteArray(200000 + i, char(i))));
  page.until([&] { return page.frames.size() == 3; });
  for (int i = 0; i < 3; ++i) EXPECT_EQ(page.frames[i].size(), 200000 + i);

  // A later capture on the same channel takes it over; the earlier sink is shut.
  auto second = server->openSink(3);
  ASSERT_TRUE(writable(*second));
  EXPECT_FALSE(first->send(QByteArray("old")));
  first.reset();  // the earlier capture ending does not close the channel it lost
  ASSERT_TRUE(second->send(QByteArray("new")));
  page.until([&] { return page.frames.size() == 4; });
  EXPECT_EQ(page.frames.back(), QByteArray("new"));
  EXPECT_FALSE(page.closed);

  // The capture that owns the channel closes it when it ends.
  second.reset();
  page.until([&] { return page.closed; });
  EXPECT_EQ(page.frames.size(), 4);
}

TEST(FrameSocket, APageThatLeavesEndsTheCapture) {
  auto server = platform::startFrameSocket();
  ASSERT_TRUE(server);
  auto sink = server->openSink(5);
  {
    Client page(channelUrl(*server, server->token(), 5), QString::fromLatin1(platform::kFrameSocketOrigin));
    page.until([&] { return page.connected; });
    ASSERT_TRUE(writable(*sink));
    page.socket.close();
    page.until([&] { return page.closed; });
  }
  // The socket's thread learns of it a moment later; from then on the
  // capture's sends fail, which ends it.
  while (sink->send(QByteArray("late"))) QThread::msleep(1);
  EXPECT_FALSE(writable(*sink));
}

TEST(FrameSocket, AReaderThatFallsBehindHoldsTheCaptureWithoutEndingIt) {
  auto server = platform::startFrameSocket();
  ASSERT_TRUE(server);
  auto sink = server->openSink(7);
  Client page(channelUrl(*server, server->token(), 7), QString::fromLatin1(platform::kFrameSocketOrigin));
  page.acknowledging = false;
  page.until([&] { return page.connected; });
  QList<QByteArray> sent;
  for (int i = 0; i < kOnTheWay; ++i) {
    ASSERT_TRUE(writable(*sink));
    sent << QByteArray::number(i);
    ASSERT_TRUE(sink->send(sent.back()));
  }
  page.until([&] { return page.frames.size() == kOnTheWay; });

  // All unacknowledged: the capture waits for the page instead of queueing
  // more, for longer than a page is given to open its channel.
  std::atomic<int> asked{0};
  std::atomic<bool> waited{false};
  std::atomic<bool> answer{false};
  std::thread capture([&] {
    answer = sink->waitWritable([&] { return ++asked > 0; });
    waited = true;
  });
  page.until([&] { return asked.load() >= 70; });  // checked every 50 ms: 3.5 s
  EXPECT_FALSE(waited.load());
  page.socket.sendTextMessage(QStringLiteral("1"));
  page.until([&] { return waited.load(); });
  capture.join();
  EXPECT_TRUE(answer.load());
  sent << QByteArray("newest");
  ASSERT_TRUE(sink->send(sent.back()));
  page.until([&] { return page.frames.size() == kOnTheWay + 1; });
  EXPECT_EQ(page.frames, sent);
  EXPECT_FALSE(page.closed);
}

TEST(FrameSocket, APageLoadedAfreshTakesTheChannelWithNothingOnItsWay) {
  auto server = platform::startFrameSocket();
  ASSERT_TRUE(server);
  const QString origin = QString::fromLatin1(platform::kFrameSocketOrigin);
  auto sink = server->openSink(2);
  Client before(channelUrl(*server, server->token(), 2), origin);
  before.acknowledging = false;
  before.until([&] { return before.connected; });
  for (int i = 0; i < kOnTheWay; ++i) {
    ASSERT_TRUE(writable(*sink));
    ASSERT_TRUE(sink->send(QByteArray::number(i)));
  }
  before.until([&] { return before.frames.size() == kOnTheWay; });
  EXPECT_FALSE(sink->waitWritable([] { return false; }));

  // The reloaded page's connection replaces the old one, which never answered.
  Client after(channelUrl(*server, server->token(), 2), origin);
  after.until([&] { return after.connected && before.closed; });
  ASSERT_TRUE(writable(*sink));
  ASSERT_TRUE(sink->send(QByteArray("c")));
  after.until([&] { return !after.frames.isEmpty(); });
  EXPECT_EQ(after.frames, QList<QByteArray>{"c"});
}

TEST(FrameSocket, ACaptureWaitingForItsPageEndsWithTheSocket) {
  auto server = platform::startFrameSocket();
  ASSERT_TRUE(server);
  auto sink = server->openSink(4);
  Client page(channelUrl(*server, server->token(), 4), QString::fromLatin1(platform::kFrameSocketOrigin));
  page.acknowledging = false;
  page.until([&] { return page.connected; });
  for (int i = 0; i < kOnTheWay; ++i) {
    ASSERT_TRUE(writable(*sink));
    ASSERT_TRUE(sink->send(QByteArray::number(i)));
  }
  std::atomic<bool> answer{true};
  std::thread capture([&] { answer = sink->waitWritable([] { return true; }); });
  server.reset();
  capture.join();
  EXPECT_FALSE(answer.load());
}

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
