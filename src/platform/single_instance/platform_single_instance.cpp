/*
 * Makes later launches hand their arguments to the instance already running. `setup` offers the
 * working directory and arguments to a guard as one encoded message, and the role that comes back
 * decides whether this process exits, runs on alone, or stays to decode messages from later
 * launches for the handler. `releaseSingleInstance` looks the facility up by its id and has the
 * guard give up its claim.
 */
#include "src/platform/single_instance/platform_single_instance.h"

#include "config/app_config.h"
#include "src/core/second_instance_message.h"
#include "src/platform/framework/platform_app.h"
#include "src/platform/framework/platform_facilities.h"
#include "src/platform/linux/single_instance_linux.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace brivan::platform {
namespace {

// The working directory as text; empty when it cannot be read or is not UTF-8.
QString workingDirectory() {
  QByteArray buffer(4096, '\0');
  // `getcwd` fails with ERANGE while the buffer is too small. Doubling from 4096 passes the size
  // check up to 1048576, so the largest buffer tried is 2097152 bytes; another error gives up at
  // once.
  while (::getcwd(buffer.data(), static_cast<size_t>(buffer.size())) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1 << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
  buffer.truncate(static_cast<qsizetype>(qstrlen(buffer.constData())));
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(buffer);
  return decoder.hasError() ? QString() : text;
}

class SingleInstanceFacility final : public Facility {
 public:
  explicit SingleInstanceFacility(SecondInstanceHandler handler) : handler_(std::move(handler)) {}
  [[nodiscard]] QString id() const override { return QStringLiteral("single-instance"); }

  void setup(App &app) override {
    guard_ = std::make_unique<linux_desktop::SingleInstanceGuard>(QString::fromLatin1(config::kIdentifier));
    const QByteArray message = second_instance::encode({workingDirectory(), QCoreApplication::arguments()});
    switch (guard_->claim(message)) {
      case linux_desktop::SingleInstanceGuard::Role::HandedOver:
        // The running instance has it; nothing of this start-up goes on.
        std::fflush(stdout);
        // `_Exit` runs no destructors or exit handlers and need not flush stdio, hence the flush
        // before it.
        std::_Exit(0);
      case linux_desktop::SingleInstanceGuard::Role::Alone:
        std::fprintf(stderr, "Brivan: no running instance could be reached; starting on its own\n");
        return;
      case linux_desktop::SingleInstanceGuard::Role::First:
        break;
    }
    // The guard is also the context object, so the connection ends with it.
    QObject::connect(guard_.get(), &linux_desktop::SingleInstanceGuard::received, guard_.get(),
                     [this, &app](const QByteArray &bytes) {
                       const second_instance::Handover handover = second_instance::decode(bytes);
                       if (handler_) handler_(app, handover.arguments, handover.workingDir);
                     });
  }

  void release() {
    if (guard_) guard_->release();
  }

 private:
  SecondInstanceHandler handler_;
  std::unique_ptr<linux_desktop::SingleInstanceGuard> guard_;
};

}  // namespace

std::unique_ptr<Facility> makeSingleInstanceFacility(SecondInstanceHandler handler) {
  return std::make_unique<SingleInstanceFacility>(std::move(handler));
}

void releaseSingleInstance(App &app) {
  // `dynamic_cast` of a null pointer gives null, so nothing happens when no such facility is
  // found.
  if (auto *facility = dynamic_cast<SingleInstanceFacility *>(app.facility(QStringLiteral("single-instance")))) {
    facility->release();
  }
}

}  // namespace brivan::platform
