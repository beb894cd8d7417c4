#include "src/platform/linux/single_instance_linux.h"

#include "src/core/second_instance_message.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace brivan::platform::linux_desktop {
namespace {

constexpr int kConnectAttempts = 20;  // the holder may still be opening its socket
constexpr int kConnectWaitMs = 250;
constexpr int kRetryPauseMs = 100;
constexpr int kWriteWaitMs = 2000;
constexpr int kAnswerWaitMs = 5000;     // the holder shows its window, then answers
constexpr int kPeerDeadlineMs = 10000;  // a peer that stalls is dropped

// A directory that is ours alone: a real directory (not a link), owned by this
// user, with no access for anyone else.
bool isPrivateDir(const QByteArray &path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The user id of the process at the other end of a local socket.
bool peerIsSameUser(qintptr fd) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == ::getuid();
}

}  // namespace

SingleInstanceGuard::SingleInstanceGuard(QString identifier, QObject *parent)
    : QObject(parent), identifier_(std::move(identifier)) {}

SingleInstanceGuard::~SingleInstanceGuard() {
  release();
}

QString SingleInstanceGuard::privateRuntimeDir() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.startsWith('/') && isPrivateDir(runtime)) return QString::fromLocal8Bit(runtime);

  // No usable runtime directory: a private one of our own under the temporary
  // directory. One that exists already must pass the same test.
  const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/brivan-" + QByteArray::number(::getuid());
  if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST) return {};
  return isPrivateDir(own) ? QString::fromLocal8Bit(own) : QString();
}

bool SingleInstanceGuard::tryLock() {
  if (lockFd_ >= 0) return true;
  const QByteArray path = QFile::encodeName(dir_ + QLatin1Char('/') + identifier_ + QStringLiteral("-sim"));
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  // The system drops the lock with the process, however it ends.
  lockFd_ = fd;
  return true;
}

void SingleInstanceGuard::listen() {
  const QString path = dir_ + QLatin1Char('/') + identifier_ + QStringLiteral("-sic");
  // Only the lock holder gets here, so a socket file left behind is stale.
  QLocalServer::removeServer(path);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) {
    delete server_;
    server_ = nullptr;
    return;
  }
  connect(server_, &QLocalServer::newConnection, this, &SingleInstanceGuard::accept);
}

void SingleInstanceGuard::accept() {
  while (QLocalSocket *peer = server_->nextPendingConnection()) {
    if (!peerIsSameUser(peer->socketDescriptor())) {
      peer->abort();
      peer->deleteLater();
      continue;
    }
    auto *reader = new second_instance::MessageReader();
    auto *deadline = new QTimer(peer);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, peer, &QLocalSocket::abort);
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    connect(peer, &QObject::destroyed, this, [reader] { delete reader; });
    connect(peer, &QLocalSocket::readyRead, this, [this, peer, reader, deadline] {
      if (reader->state() == second_instance::MessageReader::State::Complete) return;
      switch (reader->feed(peer->readAll())) {
        case second_instance::MessageReader::State::Waiting:
          return;
        case second_instance::MessageReader::State::TooLarge:
          peer->abort();
          return;
        case second_instance::MessageReader::State::Complete:
          break;
      }
      deadline->stop();
      emit received(reader->message());
      // The answer tells the sender it may end.
      peer->write("1");
      peer->flush();
      peer->disconnectFromServer();
    });
    deadline->start(kPeerDeadlineMs);
  }
}

bool SingleInstanceGuard::sendTo(const QByteArray &message) {
  QLocalSocket socket;
  socket.connectToServer(dir_ + QLatin1Char('/') + identifier_ + QStringLiteral("-sic"));
  if (!socket.waitForConnected(kConnectWaitMs)) return false;
  // Only a holder of our own user is told anything.
  if (!peerIsSameUser(socket.socketDescriptor())) return false;
  socket.write(message);
  QElapsedTimer writing;
  writing.start();
  while (socket.bytesToWrite() > 0 && writing.elapsed() < kWriteWaitMs) {
    if (!socket.waitForBytesWritten(kWriteWaitMs)) break;
  }
  if (socket.bytesToWrite() > 0) return false;
  // Wait for the holder to take it, but not for ever: a holder that never
  // answers has the message all the same.
  socket.waitForReadyRead(kAnswerWaitMs);
  socket.abort();
  return true;
}

SingleInstanceGuard::Role SingleInstanceGuard::claim(const QByteArray &message) {
  dir_ = privateRuntimeDir();
  if (dir_.isEmpty()) return Role::Alone;
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    if (tryLock()) {
      listen();
      return Role::First;
    }
    if (sendTo(message)) return Role::HandedOver;
    QThread::msleep(kRetryPauseMs);
  }
  return Role::Alone;
}

void SingleInstanceGuard::release() {
  if (server_) {
    server_->close();
    delete server_;
    server_ = nullptr;
  }
  if (lockFd_ >= 0) {
    ::close(lockFd_);
    lockFd_ = -1;
  }
}

}  // namespace brivan::platform::linux_desktop
