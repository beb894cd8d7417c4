#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace brivan::platform::linux_desktop {

// One instance per user. The first instance holds an advisory lock on
// "<identifier>-sim" and listens on the local socket "<identifier>-sic", both
// in a directory only the user can enter ($XDG_RUNTIME_DIR, else a private
// directory under the temporary directory). A later launch finds the lock taken
// and hands its message to the holder over the socket.
class SingleInstanceGuard final : public QObject {
  Q_OBJECT

 public:
  enum class Role {
    First,       // this process holds the lock (and, normally, the socket)
    HandedOver,  // another instance holds it and took the message
    Alone,       // no instance could be reached: run without the rule
  };

  explicit SingleInstanceGuard(QString identifier, QObject *parent = nullptr);
  ~SingleInstanceGuard() override;
  SingleInstanceGuard(const SingleInstanceGuard &) = delete;
  SingleInstanceGuard &operator=(const SingleInstanceGuard &) = delete;

  // Takes the lock, or hands `message` to the instance holding it. Every wait
  // is bounded, so a hung first instance cannot hold this launch for long.
  Role claim(const QByteArray &message);

  // Gives up the lock and the socket, so that a new process can take them.
  void release();

  // The directory the lock and the socket live in; empty when no directory
  // that only this user can use was found.
  [[nodiscard]] static QString privateRuntimeDir();

 signals:
  // A complete message from a peer of the same user (without its NUL).
  void received(const QByteArray &message);

 private:
  bool tryLock();
  void listen();
  bool sendTo(const QByteArray &message);
  void accept();

  QString identifier_;
  QString dir_;
  int lockFd_ = -1;
  QLocalServer *server_ = nullptr;
};

}  // namespace brivan::platform::linux_desktop
