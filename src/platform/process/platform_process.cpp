#include "src/platform/framework/platform_app.h"
#include "src/platform/framework/platform_args.h"
#include "src/platform/framework/platform_facilities.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <spawn.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace brivan::platform {
namespace {

// The command line of the process a restart starts, kept until the very end.
std::vector<std::string> &restartCommand() {
  static std::vector<std::string> command;
  return command;
}

// Runs at the end of the process, after the windows, the web profile and the
// single-instance claim are gone, so the new process starts as the first
// instance with its storage free.
void spawnRestart() {
  std::vector<std::string> &command = restartCommand();
  if (command.empty()) return;
  std::vector<char *> argv;
  for (std::string &part : command) argv.push_back(part.data());
  argv.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  (void)posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
}

class ProcessFacility final : public Facility {
 public:
  [[nodiscard]] QString id() const override { return QStringLiteral("process"); }

  void handle(const QString &command, CommandCall &call) override {
    if (command == QLatin1String("exit")) return exit(call);
    if (command == QLatin1String("restart")) return restart(call);
    Facility::handle(command, call);
  }

  void setup(App &app) override { app_ = &app; }

 private:
  void exit(CommandCall &call) {
    qint32 code = 0;
    // The code is optional: left out or null, the process ends with 0.
    const QJsonValue given = call.args.value(QStringLiteral("code"));
    if (!given.isNull() && !given.isUndefined()) {
      const auto value = int32Arg(call, QStringLiteral("exit"), QStringLiteral("code"));
      if (!value) return;
      code = *value;
    }
    call.resolve(QJsonValue());
    App *app = app_;
    QTimer::singleShot(0, &app->qt(), [app, code] { app->exit(code); });
  }

  void restart(CommandCall &call) {
    if (!arrangeRestart()) return call.reject(QStringLiteral("the restart could not be arranged"));
    call.resolve(QJsonValue());
    App *app = app_;
    QTimer::singleShot(0, &app->qt(), [app] { app->exit(0); });
  }

  App *app_ = nullptr;
};

}  // namespace

bool arrangeRestart() {
  if (!restartCommand().empty()) return true;
  std::vector<std::string> command{QCoreApplication::applicationFilePath().toStdString()};
  for (const QString &argument : QCoreApplication::arguments().mid(1)) command.push_back(argument.toStdString());
  restartCommand() = std::move(command);
  if (std::atexit(&spawnRestart) != 0) {
    restartCommand().clear();
    return false;
  }
  return true;
}

std::unique_ptr<Facility> makeProcessFacility() {
  return std::make_unique<ProcessFacility>();
}

}  // namespace brivan::platform
